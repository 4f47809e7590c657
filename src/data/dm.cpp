/*
 * Implements the application data module TDM. It registers the program's tables, keeps the global
 * DM pointer, reads and writes the general settings in TBL_REGISTRY through a lazy cache, and
 * loads the parameter row into CurrentParam after each connection. It also writes update and
 * delete audit entries and resolves menu and form rights. Rights apply in three layers, everyone,
 * then the user's role, then the user, each read from the database. AfterConnect must run before
 * the earnings and deductions in CurrentParam are used.
 */
#include "dm.h"
#include "catalogreader.h"

#include "applogger.h"
#include "currentparam.h"
#include "currentuser.h"
#include "paramsifre.h"

#include "core/turkishcase.h"
#include "core/verror.h"

#include <optional>

// Set by the first TDM constructed and cleared by that same TDM's destructor.
TDM *DM = nullptr;

TDM::TDM()
{
    // Each table is registered under a caption and its database table name.
    Personel = addTable(QStringLiteral("Personel"), QStringLiteral("TBL_PERSONEL"));
    Belge = addTable(QStringLiteral("Belge"), QStringLiteral("TBL_BELGE"));
    Applog = addTable(QStringLiteral("Applog"), QStringLiteral("TBL_APPLOG"));
    Yetki = addTable(QStringLiteral("Yetki"), QStringLiteral("TBL_YETKI"));
    Sicil = addTable(QStringLiteral("Sicil"), QStringLiteral("TBL_SICIL"));
    Isyeri = addTable(QStringLiteral("Isyeri"), QStringLiteral("TBL_ISYERI"));
    Donem = addTable(QStringLiteral("Donem"), QStringLiteral("TBL_DONEM"));
    Katsayi = addTable(QStringLiteral("Katsayi"), QStringLiteral("TBL_KATSAYI"));
    Puantaj = addTable(QStringLiteral("Puantaj"), QStringLiteral("TBL_PUANTAJ"));
    // Before a report design is saved, other default designs of the same report are cleared.
    RptDsgn->Events.BeforePost = [this](TQuery &q) { RptDsgnBeforePost(q); };
    // A later TDM does not replace the first one as the global module.
    if (!::DM)
        ::DM = this;
    // This runs last, so the parameter defaults are in place before any connection loads the real
    // values.
    CurrentParam.VeriModuluBaslangici();
}

TDM::~TDM()
{
    // Only the module that set the pointer clears it.
    if (::DM == this)
        ::DM = nullptr;
}

void TDM::RptDsgnBeforePost(TQuery &q)
{
    // A report has at most one default design.
    if (q.Value(QStringLiteral("VARSAYILAN")).toInt() != 1)
        return;
    // A new row has a null key, and then every row of the report is cleared. A saved row leaves
    // its own key out of the condition.
    const QVariant key = q.Value(QStringLiteral("REF"));
    QString cond = QStringLiteral("RAPOR_ID = ") + QString::number(q.Value(QStringLiteral("RAPOR_ID")).toInt());
    if (!key.isNull())
        cond += QStringLiteral(" and REF <> 0") + QString::number(key.toInt());
    // Sets VARSAYILAN to 0 on the rows the condition selects.
    KayitGuncelle2(*RptDsgn, cond, {0}, {QStringLiteral("VARSAYILAN")});
}

QVariant TDM::GenelAyarOku(const QString &name, int kind)
{
    // The cache is built on the first read after a clear, with one query over all general
    // settings.
    if (!m_genelAyar) {
        QHash<QString, GenelAyar> cache;
        auto q = OpenSQL(QStringLiteral("select KOD, DEGER_INT, DEGER_FLOAT, DEGER_STR from TBL_REGISTRY where TIP = %1 "
                                        "order by REF")
                             .arg(regtipGenelAyar));
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next()) {
            // Names are stored upper-cased by the Turkish rule. The lookup below compares the
            // given name as it is.
            const QString kod = AnsiUpperCaseTr(q->Value(QStringLiteral("KOD")).toString());
            if (!cache.contains(kod)) // the first row of a name wins
                cache.insert(kod, {q->Value(QStringLiteral("DEGER_INT")), q->Value(QStringLiteral("DEGER_FLOAT")),
                                   q->Value(QStringLiteral("DEGER_STR"))});
        }
        m_genelAyar = std::move(cache);
    }
    const auto it = m_genelAyar->constFind(name);
    if (it == m_genelAyar->constEnd())
        return QVariant();
    // Text settings give DEGER_STR. The integer kinds up to gaRenk give DEGER_INT, and any other
    // kind, or a missing name, gives a null QVariant.
    if (kind == gaMetin)
        return it->Str;
    if (kind >= gaTamsayi && kind <= gaRenk)
        return it->Int;
    return QVariant();
}

QList<TDM::GenelAyarSatiri> TDM::GenelAyarSatirlari()
{
    QList<GenelAyarSatiri> rows;
    // Read fresh each time, not through the cache, ordered by SIRA and then REF. The four values
    // go in select order.
    auto q = OpenSQL(QStringLiteral("select REF, KOD, SIRA, DEGER_INT from TBL_REGISTRY where TIP = %1 order by SIRA, REF")
                         .arg(regtipGenelAyar));
    for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
        rows.append({q->Value(0).toInt(), q->Value(1).toString(), q->Value(2), q->Value(3)});
    return rows;
}

int TDM::GenelAyarYaz(int ref, const QString &kod, const QVariant &sira, const QVariant &deger)
{
    const QStringList fields{QStringLiteral("TIP"), QStringLiteral("KOD"), QStringLiteral("SIRA"), QStringLiteral("DEGER_INT")};
    const QVariantList values{int(regtipGenelAyar), kod, sira, deger};
    // A positive key updates that row; otherwise a new row is inserted and its new key is
    // returned.
    if (ref > 0)
        KayitGuncelle(*Registry, AnahtarKosulu(ref), values, fields);
    else
        ref = KayitEkle(*Registry, fields, values).toInt();
    // The next GenelAyarOku reloads, so it sees the change.
    GenelAyarCacheTemizle();
    return ref;
}

void TDM::GenelAyarSil(int ref)
{
    KayitSil(*Registry, AnahtarKosulu(ref));
    GenelAyarCacheTemizle();
}

// ---------------------------------------------------------------- current parameters

void TDM::AfterConnect()
{
    // Table rights are checked first, before any parameter is read.
    CatalogReader(*this).requireTableRights();
    ParametreYukle();
}

namespace {
QString text(const TQuery &q, const QString &field)
{
    return q.Value(field).toString();
}

// One earning or deduction from its name, multiplier and flag columns; the default name when unnamed.
void kazancOku(TKazanc &k, int sira, const TQuery &q, const QString &prefix, const QString &defaultName)
{
    // Field names carry the number, so prefix KZ with number 3 reads KZ_ADI3, KZ_CARPAN3 and
    // KZ_PARAM3.
    const QString n = QString::number(sira);
    k.Sira = sira;
    // The multiplier is 1 unless the row names the item and gives a multiplier.
    k.Carpan = 1;
    const QString adi = text(q, prefix + QStringLiteral("_ADI") + n);
    if (!adi.isEmpty()) {
        k.Adi = adi;
        const QVariant carpan = q.Value(prefix + QStringLiteral("_CARPAN") + n);
        if (!carpan.isNull())
            k.Carpan = carpan.toDouble();
    } else {
        k.Adi = defaultName;
    }
    // The flags are read whether or not the item has a name.
    k.SetFlags(text(q, prefix + QStringLiteral("_PARAM") + n));
}
} // namespace

void TDM::ParametreYukle()
{
    TCurrentParam &p = CurrentParam;
    // These values are reset on every connection, even when the parameter table is missing.
    p.ProgDir = TStdParam::ProgramKlasoru();
    p.Mh_HesapAyraci = QStringLiteral(".");
    // The settings cache is cleared, so settings are reread from the database just connected.
    GenelAyarCacheTemizle();
    // A database without its tables yet connects all the same: the login builds the schema.
    if (!TableExists(Param->TableName))
        return;
    // An empty parameter table gets its first row, which is then read back.
    auto q = CreateQuery(*Param, QString(), KeyFieldName);
    if (q->IsEmpty()) {
        parametreKaydiOlustur();
        q = CreateQuery(*Param, QString(), KeyFieldName);
    }
    q->First();
    // Cleared on each load, so only the last load's failure is reported.
    SonBuildHatasi.clear();
    try {
        // An exception stops the rest of this block: the fields after it keep their previous
        // values.
        parametreKopyala(*q);
        const auto tamsayi = [this](const char *name) { return GenelAyarOku(QString::fromLatin1(name), gaTamsayi); };
        // Each setting replaces the default only when it exists.
        if (const QVariant v = tamsayi("AGENT_TALEP_KONTROL_INTERVAL"); !v.isNull())
            p.Agent_Interval = v.toLongLong();
        if (const QVariant v = tamsayi("GENEL_ATTACH_MAX_FILE_SIZE"); !v.isNull())
            p.MaxFileSize = v.toLongLong() * 1024;
        if (const QVariant v = tamsayi("ARAMA_BEKLEME"); !v.isNull())
            p.AramaBeklemesi = v.toInt();
        p.IslemKilitTrh = q->Value(QStringLiteral("ISLEM_KILIT_TRH")).toDate();
        kazancKesintiYukle(*q);
    } catch (const VemoError &) {
        // A parameter row of an older structure: keep what could be read.
    }
    // Last, on its own: a lock or a read-only role must not keep the earnings definitions unread.
    try {
        // Reads the stored build and records the running build when it is newer.
        sonBuildKaydet(*q);
    } catch (const VemoError &e) {
        // The failure is kept in SonBuildHatasi rather than raised.
        SonBuildHatasi = QStringLiteral("Program sürümü veritabanına yazılamadı: ") + e.message();
    }
}

int TDM::ParametreKaydiRef()
{
    // The smallest key is the parameter row. A table with no row gets one created, and its key is
    // returned.
    const QVariant ref = ScalarSQL(QStringLiteral("select min(") + KeyFieldName + QStringLiteral(") from ") + Param->TableName);
    return ref.isNull() ? parametreKaydiOlustur() : ref.toInt();
}

int TDM::parametreKaydiOlustur()
{
    // The new row gets a fresh key from GetREF and fixed starting values for name, e-mail, SMS
    // fields and ISIM_DUZELT.
    const int yeni = GetREF(*Param, KeyFieldName);
    KayitEkle(*Param,
              {KeyFieldName, QStringLiteral("UNVAN"), QStringLiteral("EPOSTA"), QStringLiteral("SMS_OPERATOR"),
               QStringLiteral("SMS_USER"), QStringLiteral("SMS_PASSWORD"), QStringLiteral("SMS_ORIGINATOR"),
               QStringLiteral("ISIM_DUZELT")},
              {yeni, QStringLiteral("Vemo"), VarsayilanKurumEPosta, 1, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), 1});
    return yeni;
}

TMuhBaglantiAyari TDM::MuhAyarOku()
{
    auto q = OpenSQL(AnahtarSorgusu(Param->TableName, ParametreKaydiRef(), KeyFieldName));
    TMuhBaglantiAyari a;
    // With no parameter row, empty settings are returned.
    if (q->IsEmpty())
        return a;
    a.Server = text(*q, QStringLiteral("MUH_DB_SERVER")).trimmed();
    a.Database = text(*q, QStringLiteral("MUH_DB_NAME")).trimmed();
    a.User = text(*q, QStringLiteral("MUH_DB_USER")).trimmed();
    bool ok = true;
    // A password that this installation's key cannot decrypt raises a Turkish error, which sends
    // the user back to re-enter it.
    a.Password = ParamSifreCoz(text(*q, QStringLiteral("MUH_DB_PASSWORD")), &ok);
    if (!ok)
        throw VemoError(QStringLiteral("Muhasebe veritabanı şifresi bu kurulumun anahtarıyla çözülemedi. "
                                       "Parametrelerin muhasebe bölümünde şifreyi yeniden girin."));
    return a;
}

void TDM::parametreKopyala(const TQuery &q)
{
    TCurrentParam &p = CurrentParam;
    p.KurumAdi = text(q, QStringLiteral("UNVAN"));
    p.KurumEPosta = text(q, QStringLiteral("EPOSTA"));
    p.KurumIlce = text(q, QStringLiteral("ILCE"));
    p.KurumSehir = text(q, QStringLiteral("SEHIR"));
    p.KurumUlke = text(q, QStringLiteral("ULKE"));
    p.SMS_Operator = q.Value(QStringLiteral("SMS_OPERATOR")).toInt();
    p.SMS_User = text(q, QStringLiteral("SMS_USER"));
    // Unlike MuhAyarOku, a decryption failure is not checked here.
    p.SMS_Sifre = ParamSifreCoz(text(q, QStringLiteral("SMS_PASSWORD")));
    p.SMS_Originator = text(q, QStringLiteral("SMS_ORIGINATOR"));
    p.IsimDuzelt = q.Value(QStringLiteral("ISIM_DUZELT")).toInt();
    p.Yedek_Klasor = text(q, QStringLiteral("YEDEK_KLASOR"));
    p.Yedek_Son_Alma = q.Value(QStringLiteral("YEDEK_SON_ALMA")).toDateTime();
}

void TDM::sonBuildKaydet(const TQuery &q)
{
    TCurrentParam &p = CurrentParam;
    // An empty value counts as build 0, so a new database records the first build that opens it.
    const int stored = q.Value(QStringLiteral("SON_BUILD_NO")).toInt();
    // The stored build is truncated to 16 bits.
    p.Surum_Son_Build = quint16(stored);
    // A stored build equal to or newer than the running one is left as it is.
    if (stored >= p.Surum_Build)
        return;
    // Raised before anybody logs in: audited as the program's own; a new database's first build is not a raise.
    std::optional<TSistemIslemi> sistem;
    // With stored 40 and build 42 the guard is made; with stored 0 it is not. It lives until the
    // function returns, so it covers the update.
    if (stored > 0)
        sistem.emplace();
    // Writes the running build into the row that was read.
    KayitGuncelle(*Param, AnahtarKosulu(q.Value(KeyFieldName).toInt(), KeyFieldName), {p.Surum_Build},
                  {QStringLiteral("SON_BUILD_NO")});
}

void TDM::kazancKesintiYukle(const TQuery &q)
{
    TCurrentParam &p = CurrentParam;
    // Unnamed earnings 1 and 2 get "Hafta İçi" and "Hafta Sonu"; the rest get "Kazanç n".
    for (int i = 1; i <= TCurrentParam::KazancSayisi; ++i) {
        const QString defaultName = i == 1   ? QStringLiteral("Hafta İçi")
                                    : i == 2 ? QStringLiteral("Hafta Sonu")
                                             : QStringLiteral("Kazanç %1").arg(i);
        kazancOku(p.Kazanc(i), i, q, QStringLiteral("KZ"), defaultName);
    }
    // The first two earnings are the weekday and weekend work whatever they are called in the row.
    p.Kazanc(1).Adi = QStringLiteral("Hafta İçi");
    p.Kazanc(2).Adi = QStringLiteral("Hafta Sonu");
    // There are five deductions, named "Kesinti n" when unnamed.
    for (int j = 1; j <= TCurrentParam::KesintiSayisi; ++j)
        kazancOku(p.Kesinti(j), j, q, QStringLiteral("KS"), QStringLiteral("Kesinti %1").arg(j));
}

// ---------------------------------------------------------------- audit entries

void TDM::KayitGuncellemeLogu(const QString &table, const QVariant &key, const QString &changes,
                              const QDateTime &start)
{
    // The early return also skips the server-time query below.
    if (!TAppLogger::Yazilir())
        return; // nothing would be stored: spare the server-time queries
    // The entry has three lines, with the changed fields on the middle one.
    TAppLogger logger(*this);
    logger.StartTime = start;
    logger.Aciklama = table + QStringLiteral(" - Güncelleme");
    logger.LogEkle(QStringLiteral("Kayıt güncelleme çağrıldı."));
    logger.LogEkle(QStringLiteral("Değişen veri alanları.\r") + changes);
    logger.LogEkle(QStringLiteral("Kayıt güncelleme gerçekleştirildi."));
    logger.EntTableName = table;
    logger.EntRef = key.toInt();
    logger.EntTip = TAppLogger::EntTipVeriModulu;
    // The end time is taken from the server clock.
    logger.EndTime = ServerNow();
    logger.Save();
}

void TDM::KayitSilmeLogu(const QString &table, const QVariant &key, const QString &values)
{
    if (!TAppLogger::Yazilir())
        return;
    // The description is built from the module's caption, the table and the words "Kayıt silme".
    KayitDegerLog(*this, TAppLogger::EntTipVeriModulu, table, key.toInt(),
                  Caption + QStringLiteral(" - ") + table + QStringLiteral(" - Kayıt silme"), values);
}

// ---------------------------------------------------------------- rights

bool TDM::Yetkili(int code, bool IgnoreManager) const
{
    // Resolved against the logged-in user's positional rights.
    return PozisyonYetkili(CurrentUser, code, IgnoreManager);
}

QString TDM::loginMenu(int tip, int ref)
{
    // The everyone layer has no key condition. The role and user layers select the row with that
    // key.
    QString sql = QStringLiteral("select LOGIN_MENU from TBL_PERSONEL where TIP = %1").arg(tip);
    if (tip != ykHerkes)
        sql += QStringLiteral(" and ") + AnahtarKosulu(ref);
    // The first row by REF wins, and no row gives an empty menu string.
    return ScalarSQL(sql + QStringLiteral(" order by REF")).toString();
}

void TDM::MenuYetkiYukle(QList<TYetkiEylem> &actions)
{
    // Starts from the manager or non-manager defaults, then applies everyone, role and user in
    // that order.
    MenuYetkiBaslat(actions, CurrentUser.IsManager());
    MenuYetkiUygula(actions, loginMenu(ykHerkes, 0));
    MenuYetkiUygula(actions, loginMenu(ykRol, CurrentUser.RolRef));
    MenuYetkiUygula(actions, loginMenu(ykKullanici, CurrentUser.Ref));
}

bool TDM::MenuYetkili(const QString &actionName)
{
    // A single action that starts visible and enabled. It counts as allowed only when both stay
    // true after all layers.
    QList<TYetkiEylem> list{{actionName, 0, true, true}};
    MenuYetkiYukle(list);
    return list[0].Visible && list[0].Enabled;
}

void TDM::FormYetkiYukle(const QString &formClassName, QList<TYetkiEylem> &actions)
{
    // Without the rights table the actions are left as they are.
    if (!TableExists(Yetki->TableName))
        return;
    const auto layer = [&](int tip, int ref) {
        // The form class name is quoted as an SQL literal. Role and user rows are matched on
        // PERSONEL_REF.
        QString sql = QStringLiteral("select YETKI_ADI, YETKI_DURUM_INT from TBL_YETKI where TIP = %1 and FORM_ADI = ")
                          .arg(tip)
                      + QuotedStr(formClassName);
        if (tip != ykHerkes)
            sql += QStringLiteral(" and ") + AnahtarKosulu(ref, QStringLiteral("PERSONEL_REF"));
        auto q = OpenSQL(sql + QStringLiteral(" order by REF"));
        QList<TFormYetkiSatiri> rows;
        for (q->First(); !q->IsEmpty() && !q->Eof(); q->Next())
            rows.append({q->AsString(QStringLiteral("YETKI_ADI")), q->Value(QStringLiteral("YETKI_DURUM_INT")).toInt()});
        FormYetkiUygula(actions, rows);
    };
    // The layers apply in the same order as the menu: everyone, the role, then the user.
    layer(ykHerkes, 0);
    layer(ykRol, CurrentUser.RolRef);
    layer(ykKullanici, CurrentUser.Ref);
}
