#pragma once
#include "muhbaglanti.h"
#include "qondm.h"
#include "yetkikontrol.h"

#include <QHash>
#include <optional>

// Kinds of TBL_REGISTRY rows.
enum TRegistryTip { regtipGenelAyar = 0, regtipGridAyar = 1, regtipSonKullanilan = 102, regtipRaporFiltre = 103 };

// Value kinds of a general setting: 1 text, 2 to 5 integer.
enum TGenelAyarTur { gaMetin = 1, gaTamsayi = 2, gaSecim = 3, gaOnay = 4, gaRenk = 5 };

// The application data module: the table objects of the program, the general settings and the rules
// attached to tables.
class TDM : public TQonDM
{
public:
    TDM();
    ~TDM() override;

    TTable *Personel;
    TTable *Belge;
    TTable *Applog;
    TTable *Yetki;
    TTable *Sicil;
    TTable *Isyeri;
    TTable *Donem;
    TTable *Katsayi;
    TTable *Puantaj;

    // The accounting database (MySQL/MariaDB); opens on first use with the values of the parameter row.
    TMuhBaglanti MuhConnection{[this] { return MuhAyarOku(); }};
    // The accounting connection's values as the parameter row holds them now, the password deciphered.
    // Throws VemoError when the stored password does not decipher under this installation's pass phrase.
    TMuhBaglantiAyari MuhAyarOku();

    // A general setting (TBL_REGISTRY rows of kind 0) by upper-case name; null when not found.
    QVariant GenelAyarOku(const QString &name, int kind);
    void GenelAyarCacheTemizle() { m_genelAyar.reset(); }
    // The general-settings rows as the parameters screen lists them (by SIRA, then REF).
    struct GenelAyarSatiri
    {
        int Ref = 0;
        QString Kod;
        QVariant Sira;
        QVariant Deger; // DEGER_INT
    };
    QList<GenelAyarSatiri> GenelAyarSatirlari();
    // Stores a general-settings row (a new one when ref is not positive) and returns its key; the
    // setting reads the new value at once.
    int GenelAyarYaz(int ref, const QString &kod, const QVariant &sira, const QVariant &deger);
    void GenelAyarSil(int ref);

    // Loads the current parameters from TBL_PARAM and the general settings; creates the parameter
    // row of a new database. Runs on every opening of the connection. An error while copying ends
    // the loading silently and keeps what was copied. The build number is written after everything
    // is loaded; its failure is kept in SonBuildHatasi.
    void ParametreYukle();
    // Why the last ParametreYukle could not record the program's build number; empty when it could.
    QString SonBuildHatasi;
    // The key of the parameter row (the first one); the row a new database gets is made when the
    // table has none.
    int ParametreKaydiRef();
    bool ParametreKaydiVar() { return RecordCountBySql(*Param, QString()) > 0; }
    // The e-mail address written into the parameter row of a new database.
    static inline QString VarsayilanKurumEPosta = QStringLiteral("info@example.com");

    // The caption of the data module, part of the description of its deletion entries.
    static inline const QString Caption = QStringLiteral("Data Module");

    // Rights of the current user: a positional right; the menu rights of the main window's actions;
    // the screen rights of the actions of the screen whose class name is given.
    bool Yetkili(int code, bool IgnoreManager = false) const;
    void MenuYetkiYukle(QList<TYetkiEylem> &actions);
    // Whether the current user's menu rights leave the main window's action of that name available.
    bool MenuYetkili(const QString &actionName);
    void FormYetkiYukle(const QString &formClassName, QList<TYetkiEylem> &actions);

protected:
    void AfterConnect() override;
    void KayitGuncellemeLogu(const QString &table, const QVariant &key, const QString &changes,
                             const QDateTime &start) override;
    void KayitSilmeLogu(const QString &table, const QVariant &key, const QString &values) override;

private:
    int parametreKaydiOlustur(); // the row a new database gets; returns its key
    void parametreKopyala(const TQuery &q);
    void sonBuildKaydet(const TQuery &q);
    void kazancKesintiYukle(const TQuery &q);
    QString loginMenu(int tip, int ref);
    void RptDsgnBeforePost(TQuery &q);

    struct GenelAyar
    {
        QVariant Int;
        QVariant Float;
        QVariant Str;
    };
    std::optional<QHash<QString, GenelAyar>> m_genelAyar;
};

// The one application data module, set while it exists.
extern TDM *DM;
