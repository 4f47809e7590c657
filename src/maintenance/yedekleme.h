#pragma once
#include <QDateTime>
#include <QString>

class TDM;
class TQonDM;
struct DBConnectionInfo;

// Full backups of the program's database by the engine's own means: SQLite's online backup (a
// consistent copy while others keep working), pg_dump's archive for PostgreSQL. Each backup is
// verified before it takes its name, so a failed one never replaces an earlier file.
namespace yedekleme {

// The folder made absolute, with its trailing separator; empty stays empty.
QString KlasorDuzelt(const QString &klasor);
// "QDB.2025-03-03-14-05.BAK": the database's name in capitals, the time to the minute.
QString VarsayilanDosyaAdi(const QString &veritabani, const QDateTime &zaman);
// The database's name: the file's base name for SQLite, the database for PostgreSQL, "TAV" when empty.
QString VeritabaniAdi(const DBConnectionInfo &info);
// The folder offered when none is stored (setting "Software/Qonvera/tav/Yedek/VarsayilanKlasor").
QString VarsayilanKlasor();

// The folder offered when none is stored is made, owner only, when it is not there yet (a new account
// has none); any other folder must exist. A VemoError when it cannot be made.
void OnerilenKlasoruHazirla(const QString &klasor);

// Writes a full backup of the connection's database to `dosya` (made private to the account) and
// verifies it: the copy's integrity check, or pg_restore reading the archive's contents. A VemoError
// with the engine's text when any step fails; then nothing is left under `dosya` but an earlier file.
void YedekAl(TQonDM &dm, const QString &dosya);

// Records a backup in the company parameters (YEDEK_SON_ALMA; YEDEK_KLASOR too when none was stored and
// a folder was used), errors ignored as the backup itself is done. Returns the server's time.
QDateTime YedekKaydet(TDM &dm, const QString &klasor);
// "Kaydet": the folder as the stored backup folder.
void KlasorKaydet(TDM &dm, const QString &klasor);

} // namespace yedekleme
