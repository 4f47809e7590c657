/*
 * Does the login's work against TBL_PERSONEL through TDM. LoginHazirla runs before the dialog: it
 * unlocks or creates the MANAGER account and picks a user code to pre-fill. GirisKontrol checks
 * the typed code and password and, on success, loads the row into the global CurrentUser; a
 * clear-text password found there is rewritten as a hash. SifresizYonetici and
 * SifresizYoneticiKaydi read CurrentUser, so they belong after a successful GirisKontrol.
 */
#include "login.h"

#include "core/passwordhash.h"
#include "core/turkishcase.h"
#include "data/applogger.h"
#include "data/currentparam.h"
#include "data/currentuser.h"
#include "data/dm.h"

namespace {

const QString kManager = QString::fromLatin1(ManagerLoginId);
const QString kMayLogIn = QStringLiteral("LOGIN_STATE in (0, 1)");

// A column the query lacks reads as an empty string, so a table without it still loads.
QString text(const TQuery &q, const char *field)
{
    return q.HasField(QLatin1String(field)) ? q.Value(QLatin1String(field)).toString() : QString();
}

void appendManager(TDM &dm)
{
    // An empty initial password stores NULL rather than the hash of an empty string, which leaves
    // MANAGER without a password.
    const QString initial = YoneticiIlkSifresi();
    dm.KayitEkle(*dm.Personel,
                 {QStringLiteral("TIP"), QStringLiteral("ADI"), QStringLiteral("LOGIN_ID"), QStringLiteral("LOGIN_STATE"),
                  QStringLiteral("LOGIN_PASSWORD")},
                 {1, QStringLiteral("Sistem Yöneticisi"), kManager, 0,
                  initial.isEmpty() ? QVariant() : QVariant(HashPassword(initial))});
}

void fillCurrentUser(const TQuery &q)
{
    TCurrentUser u;
    // Defaults come first: role 0 and scale 100 stay when the table has no ROL_REF or
    // GORUNTU_OLCEK column.
    u.RolRef = 0;
    u.GoruntuOlcek = 100;
    u.Ref = q.Value(QStringLiteral("REF")).toInt();
    u.ID = text(q, "LOGIN_ID");
    u.UserType = quint8(q.Value(QStringLiteral("LOGIN_STATE")).toInt());
    u.Name = text(q, "ADI");
    u.SifreYok = text(q, "LOGIN_PASSWORD").isEmpty();
    // Both rights texts are cut to 250 characters.
    u.Yetki[0] = text(q, "YETKI1").left(250);
    u.Yetki[1] = text(q, "YETKI2").left(250);
    u.AcilisEkrani = quint8(q.HasField(QStringLiteral("ACILIS_EKRANI")) ? q.Value(QStringLiteral("ACILIS_EKRANI")).toInt() : 0);
    u.GrupKodu = text(q, "GRUP_KODU");
    u.SonTemaAdi = text(q, "SON_TEMA_ADI");
    if (q.HasField(QStringLiteral("ROL_REF")))
        u.RolRef = q.Value(QStringLiteral("ROL_REF")).toInt();
    if (q.HasField(QStringLiteral("GORUNTU_OLCEK")))
        u.GoruntuOlcek = q.Value(QStringLiteral("GORUNTU_OLCEK")).toInt();
    // Each missing limit column gives 0.
    for (auto [field, limit] : {std::pair{"GENEL_ONAY_LIMIT", &u.GenelOnayLimit}, std::pair{"GRUP_ONAY_LIMIT", &u.GrupOnayLimit},
                                std::pair{"KISI_ONAY_LIMIT", &u.KisiOnayLimit}})
        *limit = q.HasField(QLatin1String(field)) ? q.Value(QLatin1String(field)).toDouble() : 0;
    CurrentUser = u;
    // SekmeliGosterim follows the fourth character of YETKI1, so a shorter text leaves it false.
    CurrentParam.SekmeliGosterim = u.Yetki[0].mid(3, 1) == u"1";
}

} // namespace

QString YoneticiIlkSifresi()
{
    const QString env = qEnvironmentVariable("VEMO_MANAGER_INITIAL_PASSWORD");
    // The environment variable wins over the build setting; only an empty or unset variable falls
    // back.
    return env.isEmpty() ? QStringLiteral(VEMO_MANAGER_INITIAL_PASSWORD) : env;
}

QString LoginHazirla(TDM &dm)
{
    // The manager account can never stay locked out; unlocking it is audited as the program's own.
    const TSistemIslemi sistem;
    // Every MANAGER row whose state is not 0, null included, is set to 0 so that it passes
    // kMayLogIn; TSistemIslemi stays in scope for this update.
    dm.KayitGuncelle(*dm.Personel,
                     QStringLiteral("LOGIN_ID = ") + TQonDM::QuotedStr(kManager)
                         + QStringLiteral(" and (LOGIN_STATE is null or LOGIN_STATE <> 0)"),
                     {0}, {QStringLiteral("LOGIN_STATE")});
    auto q = dm.CreateQuery(*dm.Personel, kMayLogIn, QStringLiteral("REF"));
    // When nobody may log in, the MANAGER row is appended and the query runs again, so the login
    // never starts without an account.
    if (q->IsEmpty()) {
        appendManager(dm);
        q = dm.CreateQuery(*dm.Personel, kMayLogIn, QStringLiteral("REF"));
    }
    // A code is pre-filled only when exactly one account may log in; two or more give an empty
    // code.
    if (q->RecordCount() != 1)
        return QString();
    q->First();
    return text(*q, "LOGIN_ID");
}

TGirisSonucu GirisKontrol(TDM &dm, const QString &userCode, const QString &password)
{
    // Compared here rather than with the database's UPPER, which knows no Turkish letters.
    const QString code = AnsiUpperCaseTr(userCode.trimmed());
    auto q = dm.CreateQuery(*dm.Personel, kMayLogIn, QStringLiteral("REF"));
    // Rows are scanned in REF order and the first code match decides; a later account with the
    // same code is never tried, even after a wrong password.
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
        if (AnsiUpperCaseTr(text(*q, "LOGIN_ID")) != code)
            continue;
        const QString stored = text(*q, "LOGIN_PASSWORD");
        const TPasswordCheck check = CheckPassword(password, stored);
        if (check == TPasswordCheck::Wrong)
            return TGirisSonucu::HataliSifre;
        // A right clear-text password is replaced by its hash at once through the unaudited
        // KayitGuncelle2, before the row is copied into the current user.
        if (check == TPasswordCheck::RightClearText)
            dm.KayitGuncelle2(*dm.Personel, AnahtarKosulu(q->Value(QStringLiteral("REF")).toInt()),
                              {HashPassword(password)}, {QStringLiteral("LOGIN_PASSWORD")});
        fillCurrentUser(*q);
        return TGirisSonucu::Basarili;
    }
    return TGirisSonucu::KullaniciBulunamadi;
}

bool SifresizYonetici()
{
    // All four must hold: a loaded user, a manager type, an empty stored password and the code
    // MANAGER itself.
    return CurrentUser.Ref > 0 && CurrentUser.IsManager() && CurrentUser.SifreYok && CurrentUser.ID == kManager;
}

void SifresizYoneticiKaydi(TDM &dm)
{
    TAppLogger log(dm);
    log.Aciklama = dm.Personel->TableName + QStringLiteral(" - Şifresiz yönetici");
    log.LogEkle(QStringLiteral("Yönetici şifresi belirlenmeden devam edildi."));
    log.EntTableName = dm.Personel->TableName;
    log.EntTip = TAppLogger::EntTipVeriModulu;
    log.EntRef = CurrentUser.Ref;
    log.Save();
}

QString GirisMesaji(TGirisSonucu sonuc)
{
    switch (sonuc) {
    case TGirisSonucu::KullaniciBulunamadi:
        return QStringLiteral("Kullanıcı bulunamadı!");
    case TGirisSonucu::HataliSifre:
        return QStringLiteral("Hatalı şifre!");
    case TGirisSonucu::Basarili:
        break;
    }
    // Success has no message, so Basarili gives an empty string.
    return QString();
}
