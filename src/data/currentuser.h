#pragma once
#include <QString>
#include <array>

// The logged-in user, filled by the login. Empty (Ref 0) until then.
struct TCurrentUser
{
    int Ref = 0;        // TBL_PERSONEL.REF; 0 while nobody is logged in
    int RolRef = 0;     // the role whose rights are added, 0 when none
    int GoruntuOlcek = 0;
    QString ID;
    QString Name;
    QString GrupKodu;
    QString SonTemaAdi;
    // LOGIN_STATE: 0 manager, 1 ordinary user. Nobody counts as a manager before the login says so.
    quint8 UserType = 1;
    quint8 AcilisEkrani = 0;
    bool ButtonText = false;
    bool EnterAsTab = false;
    std::array<QString, 2> Yetki; // YETKI1 and YETKI2, the positional right strings
    double GenelOnayLimit = 0;
    double GrupOnayLimit = 0;
    double KisiOnayLimit = 0;

    static constexpr quint8 Yonetici = 0;
    static constexpr quint8 NormalKullanici = 1;
    bool SifreYok = false; // logged in with an account that has no password
    bool IsManager() const { return UserType == Yonetici; }
};

// The one current user of the program.
extern TCurrentUser CurrentUser;
