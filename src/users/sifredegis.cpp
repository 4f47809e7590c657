/*
 * Changes a user's password. SifreDegistir reads the stored password, checks the old password and
 * then the new pair in a fixed order, and returns the first result that fails. When every check
 * passes, it writes the new hash and its own audit entry in one transaction. SifreDegisMesaji
 * turns each result into the text that is shown.
 */
#include "sifredegis.h"

#include "core/passwordhash.h"
#include "core/verror.h"
#include "data/applogger.h"
#include "data/dm.h"

namespace {
QString keyCondition(int ref)
{
    return AnahtarKosulu(ref);
}

bool eskiSifreDogru(const QString &typed, const QString &stored)
{
    // An account without password is matched by an empty old password only.
    if (stored.isEmpty())
        return typed.isEmpty();
    // A stored clear-text password that matches also counts as right here; it is replaced only
    // when the new hash is written.
    return CheckPassword(typed, stored) != TPasswordCheck::Wrong;
}
} // namespace

TSifreDegisSonucu SifreDegistir(TDM &dm, int personelRef, const QString &eski, const QString &yeni,
                                const QString &yeniTekrar)
{
    auto q = dm.OpenSQL(QStringLiteral("select LOGIN_PASSWORD from TBL_PERSONEL where ") + keyCondition(personelRef));
    // A missing row is an error, unlike a wrong password, which is an ordinary result.
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Kullanıcı bulunamadı!"));
    q->First();
    if (!eskiSifreDogru(eski, q->AsString(QStringLiteral("LOGIN_PASSWORD"))))
        return TSifreDegisSonucu::EskiSifreHatali;
    // The order matters: an unchanged password is reported before an empty one, so an empty old
    // and empty new password give AyniSifre.
    if (yeni == eski)
        return TSifreDegisSonucu::AyniSifre;
    if (yeni.isEmpty() || yeniTekrar.isEmpty())
        return TSifreDegisSonucu::BosSifre;
    if (yeni != yeniTekrar)
        return TSifreDegisSonucu::FarkliSifre;
    // Not through the audited update, whose entry would carry the password's hash: an entry of its
    // own that says what happened, committed with the change.
    TAppLogger log(dm);
    // StartTime is taken before the transaction opens.
    log.StartTime = dm.ServerNow();
    log.Aciklama = dm.Personel->TableName + QStringLiteral(" - Şifre değiştirme");
    // The update and the audit entry share this transaction and are committed together by Commit.
    TTransactionGuard tr(dm);
    dm.KayitGuncelle2(*dm.Personel, keyCondition(personelRef), {HashPassword(yeni)}, {QStringLiteral("LOGIN_PASSWORD")});
    log.LogEkle(QStringLiteral("Kullanıcı şifresi değiştirildi."));
    log.EntTableName = dm.Personel->TableName;
    log.EntTip = TAppLogger::EntTipVeriModulu;
    log.EntRef = personelRef;
    log.Save();
    tr.Commit();
    return TSifreDegisSonucu::Degisti;
}

QString SifreDegisMesaji(TSifreDegisSonucu sonuc)
{
    switch (sonuc) {
    case TSifreDegisSonucu::Degisti: return QStringLiteral("Şifreniz değiştirildi!");
    case TSifreDegisSonucu::EskiSifreHatali: return QStringLiteral("Eski şifrenizi hatalı girdiniz!");
    case TSifreDegisSonucu::AyniSifre: return QStringLiteral("Eski şifreniz ile yeni şifreniz aynı!");
    case TSifreDegisSonucu::BosSifre: return QStringLiteral("Şifreyi boş bırakamazsınız!");
    case TSifreDegisSonucu::FarkliSifre: return QStringLiteral("Yeni şifrelerinizi aynı girmelisiniz!");
    }
    // Reached only by a value outside the enum.
    return QString();
}
