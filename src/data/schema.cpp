/*
 * The program's fixed database definition is built here: the tables with their columns, the
 * indexes, defaults, primary and foreign keys, search indexes, the joined VW_PUANTAJ view and the
 * statements run after an upgrade. Small helpers build columns, and one builder per table appends
 * them in order. build() and buildPostUpgrade() assemble everything, and definition() and
 * postUpgradeStatements() each build their object once, as a function-local static. The lookup
 * methods scan their lists linearly, compare names without regard to case, and return pointers
 * into the schema they are called on, or nullptr when nothing matches.
 */
#include "schema.h"

namespace schema {

// The same five names, in the same order, that audit() creates as columns.
const QStringList auditColumns = {QStringLiteral("KAYIT_DURUM"), QStringLiteral("KAYIT_APERSONEL_REF"),
                                  QStringLiteral("KAYIT_ATRH"), QStringLiteral("KAYIT_UPERSONEL_REF"),
                                  QStringLiteral("KAYIT_UTRH")};

bool isAuditColumn(QStringView name)
{
    // Case is ignored, so "kayit_durum" counts as an audit column.
    for (const QString &c : auditColumns)
        if (name.compare(c, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isSecretColumn(QStringView name)
{
    // Only these three column names are matched, case ignored, in any table.
    for (const char *c : {"LOGIN_PASSWORD", "SMS_PASSWORD", "MUH_DB_PASSWORD"})
        if (name.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

using C = Column;

// Each helper builds one column from its name, type, a length (0 except for Text) and the flag
// named null, which is true unless passed; the Latin-1 conversion holds for the plain ASCII names
// used here.
C I(const char *n, bool null = true) { return {QString::fromLatin1(n), ColType::Integer, 0, null}; }
C F(const char *n, bool null = true) { return {QString::fromLatin1(n), ColType::Float, 0, null}; }
C D(const char *n, bool null = true) { return {QString::fromLatin1(n), ColType::DateTime, 0, null}; }
C T(const char *n, int len, bool null = true) { return {QString::fromLatin1(n), ColType::Text, len, null}; }
C M(const char *n, bool null = true) { return {QString::fromLatin1(n), ColType::Memo, 0, null}; }
C B(const char *n, bool null = true) { return {QString::fromLatin1(n), ColType::Blob, 0, null}; }

// The flag is passed to all five columns alike; TBL_KAZANC_TANIM is the only table that passes
// false.
QList<C> audit(bool null = true)
{
    return {I("KAYIT_DURUM", null), I("KAYIT_APERSONEL_REF", null), D("KAYIT_ATRH", null),
            I("KAYIT_UPERSONEL_REF", null), D("KAYIT_UTRH", null)};
}

// name1..nameN of one kind
QList<C> numbered(ColType type, const char *prefix, int from, int to, int len = 0)
{
    QList<C> r;
    // Both ends are included: ("KZ_ADI", 1, 15, 30) gives KZ_ADI1 to KZ_ADI15, Text of length 30,
    // with the flag true; without a length the columns get 0.
    for (int i = from; i <= to; ++i)
        r.append({QString::fromLatin1(prefix) + QString::number(i), type, len, true});
    return r;
}

Table applog()
{
    // The audit columns are listed here by hand, with KAYIT_GECMIS between KAYIT_DURUM and the
    // other four, rather than appended by audit().
    return {QStringLiteral("TBL_APPLOG"), true,
            {I("REF", false), I("TIP"), D("TARIH"), I("ENT_TIP"), I("ENT_REF"), T("ENT_TABLE_NAME", 50),
             I("PERSONEL_REF"), D("BASLAMA"), D("BITIS"), T("ACIKLAMA", 200), M("AYRINTI"), I("KAYIT_DURUM"),
             M("KAYIT_GECMIS"), I("KAYIT_APERSONEL_REF"), D("KAYIT_ATRH"), I("KAYIT_UPERSONEL_REF"),
             D("KAYIT_UTRH")}};
}

Table belge()
{
    Table t{QStringLiteral("TBL_BELGE"), true,
            {I("REF", false), T("KOD", 100), T("DOSYA_ADI", 100), T("DOSYA_UZANTISI", 10), T("ACIKLAMA", 100),
             M("OZET"), T("ANAHTAR_KELIMELER", 100), D("BELGE_TRH"), D("BELGE_SONTRH"), T("OZEL_KOD1", 30),
             T("OZEL_KOD2", 30), B("ICERIK"), T("MD5_KODU", 40)}};
    // The audit columns come after the table's own columns in every table that appends them.
    t.columns += audit();
    return t;
}

Table donem()
{
    Table t{QStringLiteral("TBL_DONEM"), true,
            {I("REF", false), I("YIL", false), I("AY", false), T("KOD", 30, false), T("ACIKLAMA", 100, false),
             I("KATSAYI_REF"), D("BASLANGIC_TRH", false), D("BITIS_TRH", false), D("BORDRO_TRH", false),
             I("AGI_HESAPLA"), I("DV_HESAPLA"), I("GV_HESAPLA"), I("SGK_HESAPLA"), I("DONEM_KAC_GUN")}};
    t.columns += audit();
    return t;
}

Table isyeri()
{
    Table t{QStringLiteral("TBL_ISYERI"), true,
            {I("REF", false), T("KOD", 30, false), T("SSK_NO", 50), T("ADI", 100, false),
             F("SSK_ISVEREN_ORAN", false), T("IL_KODU", 3), T("SIRA_NO", 10), T("ALT_ISVEREN_NUMARASI", 30)}};
    t.columns += audit();
    t.columns += T("KANUN_NO", 5); // the incentive law of the monthly SGK declaration, "00000" for none
    return t;
}

Table katsayi()
{
    Table t{QStringLiteral("TBL_KATSAYI"), true,
            {I("REF", false), D("TARIH", false), T("ACIKLAMA", 100, false), F("ASGARI_UCRET"),
             F("DAMGA_V_ORAN", false)}};
    // Bracket pairs are interleaved: GELIR_V_MATRAH1, GELIR_V_ORAN1, GELIR_V_MATRAH2 and so on,
    // ten Float columns, all with the flag false.
    for (int i = 1; i <= 5; ++i) {
        t.columns.append({QStringLiteral("GELIR_V_MATRAH%1").arg(i), ColType::Float, 0, false});
        t.columns.append({QStringLiteral("GELIR_V_ORAN%1").arg(i), ColType::Float, 0, false});
    }
    t.columns += {F("MM_KATSAYISI"), F("HH_KATSAYISI"), F("SSK_ISCI_ORAN"), I("SSK_YEMEK_HESAPLAMA_TURU"),
                  F("SSK_TAVAN_MATRAH"), F("SSK_ISS_ISCI_ORAN"), F("SSK_ISS_ISVEREN_ORAN"), F("ENGELLI_V_IND_1"),
                  F("ENGELLI_V_IND_2"), F("ENGELLI_V_IND_3"), F("YEMEK_V_MUAFIYET_TUTAR"),
                  F("YEMEK_SSK_MUAFIYET_TUTAR"), F("AILE_V_MUAFIYET_ORAN"), F("AILE_SSK_MUAFIYET_ORAN"),
                  F("COCUK_KUCUK_YARDIM_TUTAR"), F("COCUK_KUCUK_V_MUAFIYET_TUTAR"), I("COCUK_KUCUK_V_MUAFIYET_MAX"),
                  F("COCUK_KUCUK_SSK_MUAFIYET_TUTAR"), I("COCUK_KUCUK_SSK_MUAFIYET_MAX"),
                  F("COCUK_BUYUK_YARDIM_TUTAR"), F("COCUK_BUYUK_V_MUAFIYET_TUTAR"), I("COCUK_BUYUK_V_MUAFIYET_MAX"),
                  F("COCUK_BUYUK_SSK_MUAFIYET_TUTAR"), I("COCUK_BUYUK_SSK_MUAFIYET_MAX"),
                  F("EMK_SGDP_ISCI_ORAN", false), F("EMK_SGDP_ISVEREN_ORAN", false), F("EMK_KVSK_ORAN", false)};
    t.columns += audit();
    return t;
}

Table kazancTanim()
{
    Table t{QStringLiteral("TBL_KAZANC_TANIM"), true,
            {I("REF", false), I("TIP", false), I("SIRA", false), T("ADI", 30, false), T("HP_KOD", 30),
             F("CARPAN", false)}};
    t.columns += audit(false);
    return t;
}

Table param()
{
    // The second member is false here, while every other table passes true.
    Table t{QStringLiteral("TBL_PARAM"), false,
            {I("REF", false), T("UNVAN", 50), T("ADRES", 200), T("ILCE", 20), T("SEHIR", 20), T("ULKE", 50),
             T("EPOSTA", 50), T("VERGIDAIRE", 20), T("VERGINO", 30), T("TELEFON", 30), T("FAKS", 30),
             I("SMS_OPERATOR"), T("SMS_USER", 30), T("SMS_PASSWORD", 250), T("SMS_ORIGINATOR", 30),
             I("ISIM_DUZELT"), I("RESIM_MAX_BOY"), I("RESIM_MAX_EN"), B("LOGO1"), B("LOGO2"), D("YEDEK_SON_ALMA"),
             T("YEDEK_KLASOR", 100), I("YEDEK_PERIYOT"), I("SON_BUILD_NO"), D("ISLEM_KILIT_TRH"),
             T("MUH_DB_SERVER", 30), T("MUH_DB_NAME", 30), T("MUH_DB_USER", 30), T("MUH_DB_PASSWORD", 250),
             I("MUH_FIS_KAYIT_YERI")}};
    // Columns appear in the order appended, so IL_KODU sits between the KS_HP_KOD and KZ_HP_KOD
    // groups.
    t.columns += numbered(ColType::Text, "MUH_HP_KOD", 1, 15, 30);
    t.columns += numbered(ColType::Text, "KZ_ADI", 1, 15, 30);
    t.columns += numbered(ColType::Text, "KS_ADI", 1, 5, 30);
    // Nine Text columns of length 30, grouped by number: YETKILI1_BASLIK, YETKILI1_ADI,
    // YETKILI1_UNVAN, then YETKILI2_BASLIK and so on.
    for (int i = 1; i <= 3; ++i)
        for (const char *part : {"BASLIK", "ADI", "UNVAN"})
            t.columns.append({QStringLiteral("YETKILI%1_%2").arg(i).arg(QLatin1String(part)), ColType::Text, 30, true});
    t.columns += numbered(ColType::Text, "KZ_PARAM", 1, 15, 30);
    t.columns += numbered(ColType::Float, "KZ_CARPAN", 1, 15);
    t.columns += numbered(ColType::Text, "KS_PARAM", 1, 5, 30);
    t.columns += numbered(ColType::Float, "KS_CARPAN", 1, 5);
    t.columns += numbered(ColType::Text, "KS_HP_KOD", 1, 5, 30);
    t.columns += T("IL_KODU", 3);
    t.columns += numbered(ColType::Text, "KZ_HP_KOD", 1, 15, 30);
    return t;
}

Table personel()
{
    return {QStringLiteral("TBL_PERSONEL"), true,
            {I("REF", false), I("TIP", false), T("ADI", 50), T("SOYADI", 50), I("LOGIN_STATE"), T("LOGIN_ID", 20),
             T("LOGIN_PASSWORD", 200), I("ROL_REF"), T("YETKI1", 250), T("YETKI2", 250), I("ACILIS_EKRANI"),
             T("TELEFON", 30), T("TELEFON_IC_HAT", 30), T("EPOSTA", 50), M("ACIKLAMA"), T("UNVAN", 30),
             T("GOREV", 30), M("LOGIN_MENU"), T("OZEL_KOD1", 30), T("OZEL_KOD2", 30), T("GRUP_KODU", 30),
             T("KISALTMA", 20), F("GENEL_ONAY_LIMIT"), F("GRUP_ONAY_LIMIT"), F("KISI_ONAY_LIMIT"), B("RESIM"),
             B("IMZA_RESIM"), T("DIGER_EPOSTA", 200), T("SON_TEMA_ADI", 50), I("GORUNTU_OLCEK")}};
}

Table puantaj()
{
    Table t{QStringLiteral("TBL_PUANTAJ"), true,
            {I("REF", false), I("DONEM_REF", false), I("SICIL_REF", false), I("BORDRO_TURU", false),
             I("ISYERI_REF", false)}};
    // Forty-five Float columns, three per number: KZ_CARPAN1, KZ_KATSAYI1, KZ_TOPLAM1, KZ_CARPAN2
    // and so on up to 15; the unnumbered KZ_TOPLAM after them holds a separate column.
    for (int i = 1; i <= 15; ++i)
        for (const char *part : {"KZ_CARPAN", "KZ_KATSAYI", "KZ_TOPLAM"})
            t.columns.append({QLatin1String(part) + QString::number(i), ColType::Float, 0, false});
    t.columns += F("KZ_TOPLAM", false);
    // The same pattern for numbers 1 to 5 gives fifteen KS_ columns, followed by the unnumbered
    // KS_TOPLAM.
    for (int i = 1; i <= 5; ++i)
        for (const char *part : {"KS_CARPAN", "KS_KATSAYI", "KS_TOPLAM"})
            t.columns.append({QLatin1String(part) + QString::number(i), ColType::Float, 0, false});
    t.columns += {F("KS_TOPLAM", false), F("SSK_MATRAH", false), F("SSK_ISCI", false), F("SSK_ISVEREN", false),
                  F("SSK_ISS_ISCI", false), F("SSK_ISS_ISVEREN", false), F("SSK_KVSK_TUTAR", false),
                  F("V_MATRAH", false), F("V_IND_KV_MATRAH", false), F("V_MATRAH_IND_TUTAR"), F("V_IND_TUTAR"),
                  F("V_TUTAR", false), F("DV_TUTAR_INDIRIMSIZ"), F("DV_TUTAR_INDIRIM"), F("DV_TUTAR", false),
                  F("AGI_TUTAR", false), F("NET_ODEME", false), F("ISV_MALIYET", false), T("EKSIK_GUN_NEDENI", 100),
                  F("EKSIK_GUN_SAYISI"), F("KV_MATRAH", false), F("V_ENG_IND_TUTAR")};
    t.columns += audit();
    // The values the clerk typed by hand, which recalculations keep (1 the allowance, 2 the employer
    // unemployment share); 0 for none.
    t.columns += I("ELLE_GIRILEN");
    return t;
}

Table registry()
{
    return {QStringLiteral("TBL_REGISTRY"), true,
            {I("REF", false), I("TIP"), I("KAYIT_REF"), I("PERSONEL_REF"), I("SIRA"), T("KOD", 100), I("DEGER_INT"),
             F("DEGER_FLOAT"), M("DEGER_STR"), B("DEGER_BLOB")}};
}

Table rptdsgn()
{
    Table t{QStringLiteral("TBL_RPTDSGN"), true,
            {I("REF", false), I("SIRA"), I("RAPOR_ID"), T("ADI", 100), B("DESIGN"), I("VARSAYILAN"), I("ORIJINAL"),
             T("ACIKLAMA", 500)}};
    t.columns += audit();
    return t;
}

Table sicil()
{
    Table t{QStringLiteral("TBL_SICIL"), true,
            {I("REF", false), T("KOD", 30, false), I("BORDRO_TURU", false), T("ADI", 50, false),
             T("SOYADI", 50, false), T("TC_KIMLIK", 20), T("CINSIYET", 1), M("ADRES"), T("ILCE", 30),
             T("SEHIR", 30), I("ISYERI_REF"), T("SSK_SICIL_NO", 30), T("ES_SICIL_NO", 30), D("ISE_GIRIS_TARIHI"),
             D("ISTEN_CIKIS_TARIHI"), T("ISTEN_CIKIS_NEDENI", 10), T("GOREV", 30), T("UNVAN", 30), F("UCRET"),
             T("IC_HAT", 10), T("EPOSTA", 50), T("TEL1", 50), T("TEL2", 50), T("TEL3", 50), M("ACIKLAMA"),
             I("EMEKLI_MI", false), I("MEDENI_DURUM"), I("ES_CALISMA_DURUMU"), I("COCUK_SAYISI"),
             I("AGI_COCUK_SAYISI"), I("YARDIM_KUCUK_COCUK_SAYISI"), I("YARDIM_BUYUK_COCUK_SAYISI"),
             T("BANKA_ADI", 30), T("BANKA_SUBE_ADI", 30), T("BANKA_SUBE_KODU", 10), T("BANKA_HESAP_NO", 30),
             T("BANKA_IBAN", 50)}};
    t.columns += numbered(ColType::Float, "KS_SABIT", 1, 5);
    t.columns += numbered(ColType::Float, "KZ_SABIT", 1, 15);
    t.columns += {I("V_MUAF"), I("DV_MUAF"), I("SGK_MUAF"), I("ENGELLI_DERECESI"), I("DEVIR_VMATRAH_YIL"),
                  F("DEVIR_VMATRAH_TOPLAM"), T("MESLEK_KODU", 30), I("ETKIN")};
    t.columns += audit();
    return t;
}

Table yetki()
{
    return {QStringLiteral("TBL_YETKI"), true,
            {I("REF", false), I("TIP"), I("PERSONEL_REF"), T("FORM_ADI", 50), T("YETKI_ADI", 50),
             I("YETKI_DURUM_INT"), M("YETKI_DURUM_STR")}};
}

QList<Index> indexes()
{
    // An index is not unique unless the fourth argument says so; the column list is taken over by
    // move.
    auto ix = [](const char *name, const char *table, QStringList cols, bool unique = false) {
        return Index{QString::fromLatin1(name), QString::fromLatin1(table), std::move(cols), unique};
    };
    return {
        ix("IDX_APPLOG__ENT_TABLE_NAME__ENT_REF", "TBL_APPLOG", {"ENT_TABLE_NAME", "ENT_REF"}),
        ix("IDX_APPLOG__ENT_TIP__ENT_REF", "TBL_APPLOG", {"ENT_TIP", "ENT_REF"}),
        ix("IDX_APPLOG__PERSONEL_REF__BASLAMA", "TBL_APPLOG", {"PERSONEL_REF", "BASLAMA"}),
        ix("IDX_BELGE__DOSYA_ADI", "TBL_BELGE", {"DOSYA_ADI"}),
        ix("IDX_BELGE__KOD", "TBL_BELGE", {"KOD"}),
        ix("IDX_BELGE__MD5_KODU", "TBL_BELGE", {"MD5_KODU"}),
        ix("IDX_DONEM__KOD", "TBL_DONEM", {"KOD"}, true),
        ix("IDX_ISYERI__KOD", "TBL_ISYERI", {"KOD"}, true),
        ix("IDX_KATSAYI__TARIH", "TBL_KATSAYI", {"TARIH"}),
        ix("IDX_PUANTAJ__DONEM_REF", "TBL_PUANTAJ", {"DONEM_REF", "SICIL_REF"}, true),
        ix("IDX_REGISTRY_KOD", "TBL_REGISTRY", {"KOD", "SIRA"}),
        ix("IDX_REGISTRY_TIP", "TBL_REGISTRY", {"TIP", "KAYIT_REF"}),
        ix("IDX_RPTDSGN_RAPOR_ID", "TBL_RPTDSGN", {"RAPOR_ID", "ADI"}, true),
        ix("IDX_SICIL__ADI", "TBL_SICIL", {"ADI"}),
        ix("IDX_YETKI__PERSONEL_REF", "TBL_YETKI", {"PERSONEL_REF", "FORM_ADI", "YETKI_ADI"}),
    };
}

QList<Default> defaults()
{
    // The value is SQL literal text put into the default as written, so the Text default of
    // KANUN_NO carries its own quotes ("'00000'") while the numeric ones do not.
    auto df = [](const char *name, const char *table, const char *col, const char *value) {
        return Default{QString::fromLatin1(name), QString::fromLatin1(table), QString::fromLatin1(col),
                       QString::fromLatin1(value)};
    };
    // Three defaults of TBL_DONEM carry DF_PUANTAJ__ names; the names are kept as they are.
    return {
        df("DF_DONEM__SGK_HESAPLA", "TBL_DONEM", "SGK_HESAPLA", "1"),
        df("DF_KATSAYI__EMK_KVSK_ORAN", "TBL_KATSAYI", "EMK_KVSK_ORAN", "0"),
        df("DF_KATSAYI__EMK_SGDP_ISCI_ORAN", "TBL_KATSAYI", "EMK_SGDP_ISCI_ORAN", "0"),
        df("DF_KATSAYI__EMK_SGDP_ISVEREN_ORAN", "TBL_KATSAYI", "EMK_SGDP_ISVEREN_ORAN", "0"),
        df("DF_KATSAYI__SSK_YEMEK_HESAPLAMA_TURU", "TBL_KATSAYI", "SSK_YEMEK_HESAPLAMA_TURU", "0"),
        df("DF_ISYERI__KANUN_NO", "TBL_ISYERI", "KANUN_NO", "'00000'"),
        df("DF_KAZANC_TANIM__CARPAN", "TBL_KAZANC_TANIM", "CARPAN", "1"),
        df("DF_PERSONEL__TIP", "TBL_PERSONEL", "TIP", "1"),
        df("DF_PUANTAJ__AGI_HESAPLA", "TBL_DONEM", "AGI_HESAPLA", "1"),
        df("DF_PUANTAJ__DV_HESAPLA", "TBL_DONEM", "DV_HESAPLA", "1"),
        df("DF_PUANTAJ__DV_TUTAR_INDIRIM", "TBL_PUANTAJ", "DV_TUTAR_INDIRIM", "0"),
        df("DF_PUANTAJ__DV_TUTAR_INDIRIMSIZ", "TBL_PUANTAJ", "DV_TUTAR_INDIRIMSIZ", "0"),
        df("DF_PUANTAJ__ELLE_GIRILEN", "TBL_PUANTAJ", "ELLE_GIRILEN", "0"),
        df("DF_PUANTAJ__GV_HESAPLA", "TBL_DONEM", "GV_HESAPLA", "1"),
        df("DF_PUANTAJ__KAYIT_DURUM", "TBL_PUANTAJ", "KAYIT_DURUM", "0"),
        df("DF_PUANTAJ__SSK_KVSK_TUTAR", "TBL_PUANTAJ", "SSK_KVSK_TUTAR", "0"),
        df("DF_PUANTAJ__V_ENG_IND_TUTAR", "TBL_PUANTAJ", "V_ENG_IND_TUTAR", "0"),
        df("DF_PUANTAJ__V_IND_KV_MATRAH", "TBL_PUANTAJ", "V_IND_KV_MATRAH", "0"),
        df("DF_PUANTAJ__V_IND_TUTAR", "TBL_PUANTAJ", "V_IND_TUTAR", "0"),
        df("DF_PUANTAJ__V_MATRAH_IND_TUTAR", "TBL_PUANTAJ", "V_MATRAH_IND_TUTAR", "0"),
        df("DF_SICIL__EMEKLI_MI", "TBL_SICIL", "EMEKLI_MI", "0"),
    };
}

QList<ForeignKey> foreignKeys()
{
    QList<ForeignKey> r;
    // Names are built from the table without its first four characters: TBL_PUANTAJ with DONEM_REF
    // gives FK_PUANTAJ__DONEM_REF; every table here starts with "TBL_".
    auto fk = [&r](const QString &table, const char *col, const char *ref) {
        const QString suffix = table.mid(4); // without TBL_
        r.append({QStringLiteral("FK_") + suffix + QStringLiteral("__") + QLatin1String(col), table,
                  QString::fromLatin1(col), QString::fromLatin1(ref)});
    };
    // Adds the two staff references of the audit columns, each pointing to TBL_PERSONEL.
    auto auditFks = [&fk](const char *table) {
        fk(QString::fromLatin1(table), "KAYIT_APERSONEL_REF", "TBL_PERSONEL");
        fk(QString::fromLatin1(table), "KAYIT_UPERSONEL_REF", "TBL_PERSONEL");
    };
    // The list keeps the order of these calls; TBL_KAZANC_TANIM gets only its audit keys, and
    // TBL_PARAM and TBL_PERSONEL get none.
    auditFks("TBL_APPLOG");
    fk(QStringLiteral("TBL_APPLOG"), "PERSONEL_REF", "TBL_PERSONEL");
    auditFks("TBL_BELGE");
    fk(QStringLiteral("TBL_DONEM"), "KATSAYI_REF", "TBL_KATSAYI");
    auditFks("TBL_DONEM");
    auditFks("TBL_ISYERI");
    auditFks("TBL_KATSAYI");
    auditFks("TBL_KAZANC_TANIM");
    // TBL_PERSONEL refers to itself through ROL_REF.
    fk(QStringLiteral("TBL_PERSONEL"), "ROL_REF", "TBL_PERSONEL");
    fk(QStringLiteral("TBL_PUANTAJ"), "DONEM_REF", "TBL_DONEM");
    fk(QStringLiteral("TBL_PUANTAJ"), "ISYERI_REF", "TBL_ISYERI");
    auditFks("TBL_PUANTAJ");
    fk(QStringLiteral("TBL_PUANTAJ"), "SICIL_REF", "TBL_SICIL");
    fk(QStringLiteral("TBL_REGISTRY"), "PERSONEL_REF", "TBL_PERSONEL");
    auditFks("TBL_RPTDSGN");
    fk(QStringLiteral("TBL_SICIL"), "ISYERI_REF", "TBL_ISYERI");
    auditFks("TBL_SICIL");
    fk(QStringLiteral("TBL_YETKI"), "PERSONEL_REF", "TBL_PERSONEL");
    return r;
}

QList<ViewColumn> viewColumns(const Table &puantaj)
{
    QList<ViewColumn> r;
    // Every TBL_PUANTAJ column goes into the view under its own name first, so the names added
    // after it must differ from them within the same select list.
    for (const Column &c : puantaj.columns)
        r.append({c.name, QStringLiteral("PT.") + c.name});
    // The expressions use the aliases that build() gives the joined tables in viewFrom: PT, SC,
    // DN, IY, EK and GN.
    auto add = [&r](const char *name, const char *expr) {
        r.append({QString::fromLatin1(name), QString::fromLatin1(expr)});
    };
    add("CALISMA_GUN", "PT.KZ_CARPAN1");
    add("HAFTA_SONU_GUN", "PT.KZ_CARPAN2");
    // The day total is computed in the view from the first two multiplier columns.
    add("TOPLAM_GUN", "PT.KZ_CARPAN1 + PT.KZ_CARPAN2");
    add("GUNLUK_YEVMIYE", "PT.KZ_KATSAYI1");
    add("YIL", "DN.YIL");
    add("AY", "DN.AY");
    add("DONEM_KOD", "DN.KOD");
    add("BASLANGIC_TRH", "DN.BASLANGIC_TRH");
    add("BITIS_TRH", "DN.BITIS_TRH");
    add("BORDRO_TRH", "DN.BORDRO_TRH");
    add("DONEM_ACIKLAMA", "DN.ACIKLAMA");
    add("SCIL_BORDRO_TURU", "SC.BORDRO_TURU"); // spelled so by the reports that read it
    add("SICIL_KOD", "SC.KOD");
    add("ADI", "SC.ADI");
    add("SOYADI", "SC.SOYADI");
    // The full name is the first and last name joined with one space by the SQL || operator.
    add("ADSOY", "SC.ADI || ' ' || SC.SOYADI");
    // These SICIL columns keep their own names in the view, each read as SC.<name>.
    for (const char *c : {"TC_KIMLIK", "ISE_GIRIS_TARIHI", "ISTEN_CIKIS_TARIHI", "ISTEN_CIKIS_NEDENI", "SSK_SICIL_NO",
                          "GOREV", "ES_CALISMA_DURUMU", "MEDENI_DURUM", "COCUK_SAYISI", "AGI_COCUK_SAYISI",
                          "YARDIM_KUCUK_COCUK_SAYISI", "YARDIM_BUYUK_COCUK_SAYISI", "BANKA_IBAN", "MESLEK_KODU",
                          "ENGELLI_DERECESI", "V_MUAF"})
        r.append({QString::fromLatin1(c), QStringLiteral("SC.") + QLatin1String(c)});
    // Workplace columns come through SC.ISYERI_REF, so a row whose employee has no workplace shows
    // nulls here.
    add("ISYERI_KOD", "IY.KOD");
    add("ISYERI_SSK_NO", "IY.SSK_NO");
    add("ISYERI_ADI", "IY.ADI");
    add("ISYERI_ISVEREN_ORAN", "IY.SSK_ISVEREN_ORAN");
    add("ISYERI_IL_KODU", "IY.IL_KODU");
    add("ISYERI_SIRA_NO", "IY.SIRA_NO");
    add("ISYERI_ALT_ISVEREN_NUMARASI", "IY.ALT_ISVEREN_NUMARASI");
    // The creator's and the updater's login names come from the two TBL_PERSONEL joins on the
    // audit columns.
    add("EKLEYEN_ID", "EK.LOGIN_ID");
    add("GUNCELLEYEN_ID", "GN.LOGIN_ID");
    return r;
}

Schema build()
{
    Schema s;
    // The tables must be set before the view columns, since those are taken from the TBL_PUANTAJ
    // entry of this list.
    s.tables = {applog(), belge(), donem(), isyeri(), katsayi(), kazancTanim(), param(), personel(),
                puantaj(), registry(), rptdsgn(), sicil(), yetki()};
    s.indexes = indexes();
    s.defaults = defaults();
    // Every table gets a primary key on REF, named like the foreign keys: TBL_SICIL gives
    // PK_SICIL.
    for (const Table &t : s.tables)
        s.primaryKeys.append({QStringLiteral("PK_") + t.name.mid(4), t.name, QStringLiteral("REF")});
    s.foreignKeys = foreignKeys();
    s.searchIndexes = {
        {QStringLiteral("IDX_SICIL__KOD_ARAMA"), QStringLiteral("TBL_SICIL"), QStringLiteral("KOD")},
        {QStringLiteral("IDX_SICIL__ADI_ARAMA"), QStringLiteral("TBL_SICIL"), QStringLiteral("ADI")},
        {QStringLiteral("IDX_SICIL__SOYADI_ARAMA"), QStringLiteral("TBL_SICIL"), QStringLiteral("SOYADI")},
        {QStringLiteral("IDX_SICIL__TC_KIMLIK_ARAMA"), QStringLiteral("TBL_SICIL"), QStringLiteral("TC_KIMLIK")},
    };
    s.viewName = QStringLiteral("VW_PUANTAJ");
    // The lookup is dereferenced without a check; it finds the table because puantaj() is in the
    // list set above.
    s.viewColumns = viewColumns(*s.table(u"TBL_PUANTAJ"));
    // All joins are LEFT JOINs, so every TBL_PUANTAJ row appears once in the view even without a
    // matching employee, period, workplace or staff row.
    s.viewFrom = QStringLiteral("TBL_PUANTAJ PT\n"
                                "  LEFT JOIN TBL_SICIL SC ON PT.SICIL_REF = SC.REF\n"
                                "  LEFT JOIN TBL_DONEM DN ON PT.DONEM_REF = DN.REF\n"
                                "  LEFT JOIN TBL_ISYERI IY ON SC.ISYERI_REF = IY.REF\n"
                                "  LEFT JOIN TBL_PERSONEL EK ON PT.KAYIT_APERSONEL_REF = EK.REF\n"
                                "  LEFT JOIN TBL_PERSONEL GN ON PT.KAYIT_UPERSONEL_REF = GN.REF");
    s.functionName = QStringLiteral("FN_DATE_STR");
    s.tableStatusName = QStringLiteral("SP_TABLOLAR");
    return s;
}

PostUpgrade buildPostUpgrade()
{
    PostUpgrade p;
    const QString puantaj = QStringLiteral("TBL_PUANTAJ");
    // Each addition names a table and a column.
    p.columnAdditions.append({puantaj, QStringLiteral("BORDRO_TURU")});
    for (const char *prefix : {"KZ_KATSAYI", "KZ_CARPAN", "KZ_TOPLAM"})
        for (int i = 11; i <= 15; ++i)
            p.columnAdditions.append({puantaj, QLatin1String(prefix) + QString::number(i)});
    for (int i = 11; i <= 15; ++i)
        p.columnAdditions.append({QStringLiteral("TBL_SICIL"), QStringLiteral("KZ_SABIT%1").arg(i)});
    p.columnAdditions.append({QStringLiteral("TBL_ISYERI"), QStringLiteral("KANUN_NO")});
    p.columnAdditions.append({puantaj, QStringLiteral("ELLE_GIRILEN")});

    // The statement has no WHERE, so it touches every row, and COALESCE keeps any value that is
    // already set: ("T", {"A", "B"}) gives "UPDATE T SET A = COALESCE(A, 0), B = COALESCE(B, 0)".
    auto zeroWhereNull = [](const QString &table, const QStringList &cols) {
        QStringList sets;
        for (const QString &c : cols)
            sets << c + QStringLiteral(" = COALESCE(") + c + QStringLiteral(", 0)");
        return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    };
    // ("KZ_SABIT", 11, 15) gives KZ_SABIT11 to KZ_SABIT15, both ends included.
    auto range = [](const char *prefix, int from, int to) {
        QStringList r;
        for (int i = from; i <= to; ++i)
            r << QLatin1String(prefix) + QString::number(i);
        return r;
    };
    // The correlated subquery yields NULL for a row whose SICIL_REF matches no employee, so such
    // rows keep a null BORDRO_TURU.
    p.dataFixes << QStringLiteral("UPDATE TBL_PUANTAJ SET BORDRO_TURU = (SELECT SC.BORDRO_TURU FROM TBL_SICIL SC "
                                  "WHERE SC.REF = TBL_PUANTAJ.SICIL_REF) WHERE BORDRO_TURU IS NULL");
    p.dataFixes << zeroWhereNull(QStringLiteral("TBL_PUANTAJ"),
                                 {QStringLiteral("AGI_TUTAR"), QStringLiteral("DV_TUTAR"),
                                  QStringLiteral("ISV_MALIYET"), QStringLiteral("V_ENG_IND_TUTAR")});
    // Fills the fifteen TBL_PUANTAJ columns for numbers 11 to 15, added above, in one statement.
    p.dataFixes << zeroWhereNull(QStringLiteral("TBL_PUANTAJ"), range("KZ_KATSAYI", 11, 15) + range("KZ_CARPAN", 11, 15)
                                                                    + range("KZ_TOPLAM", 11, 15));
    p.dataFixes << zeroWhereNull(QStringLiteral("TBL_SICIL"), range("KZ_SABIT", 11, 15));
    // The four TBL_DONEM flags get 1 rather than 0 where null, the same value their defaults give.
    QStringList sets;
    for (const char *c : {"AGI_HESAPLA", "DV_HESAPLA", "GV_HESAPLA", "SGK_HESAPLA"})
        sets << QLatin1String(c) + QStringLiteral(" = COALESCE(") + QLatin1String(c) + QStringLiteral(", 1)");
    p.dataFixes << QStringLiteral("UPDATE TBL_DONEM SET ") + sets.join(QStringLiteral(", "));
    p.dataFixes << zeroWhereNull(QStringLiteral("TBL_PUANTAJ"),
                                 {QStringLiteral("V_MATRAH_IND_TUTAR"), QStringLiteral("V_IND_TUTAR")});
    return p;
}

} // namespace

const Column *Table::column(QStringView n) const
{
    // The first column with a matching name is returned, case ignored; the pointer stays valid
    // only as long as this table.
    for (const Column &c : columns)
        if (n.compare(c.name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Table *Schema::table(QStringView n) const
{
    for (const Table &t : tables)
        if (n.compare(t.name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The result lists pointers in the order of the defaults list, and is empty for a table with none.
QList<const Default *> Schema::defaultsOf(const QString &t) const
{
    QList<const Default *> r;
    for (const Default &d : defaults)
        if (d.table.compare(t, Qt::CaseInsensitive) == 0)
            r.append(&d);
    return r;
}

const Default *Schema::defaultOf(const QString &t, const QString &c) const
{
    // Searches only the defaults of the table, so a column of the same name in another table does
    // not match.
    for (const Default *d : defaultsOf(t))
        if (d->column.compare(c, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

QList<const ForeignKey *> Schema::foreignKeysOf(const QString &t) const
{
    QList<const ForeignKey *> r;
    for (const ForeignKey &f : foreignKeys)
        if (f.table.compare(t, Qt::CaseInsensitive) == 0)
            r.append(&f);
    return r;
}

QList<const Index *> Schema::indexesOf(const QString &t) const
{
    QList<const Index *> r;
    for (const Index &i : indexes)
        if (i.table.compare(t, Qt::CaseInsensitive) == 0)
            r.append(&i);
    return r;
}

const PrimaryKey *Schema::primaryKeyOf(const QString &t) const
{
    for (const PrimaryKey &p : primaryKeys)
        if (p.table.compare(t, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Column *Schema::anyColumn(QStringView n) const
{
    // Tables are tried in list order, and the first table holding the column wins: "KOD" finds the
    // 100-character column of TBL_BELGE before those of the later tables.
    for (const Table &t : tables)
        if (const Column *c = t.column(n))
            return c;
    return nullptr;
}

QString Schema::viewSelect() const
{
    QStringList cols;
    // Each line has the form "  expression AS name": the first one is "  PT.REF AS REF", and the
    // lines are joined by commas before the FROM part.
    for (const ViewColumn &c : viewColumns)
        cols << QStringLiteral("  ") + c.expression + QStringLiteral(" AS ") + c.name;
    return QStringLiteral("SELECT\n") + cols.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM ") + viewFrom;
}

const Schema &definition()
{
    // Built on the first call only, which C++ makes safe across threads; later calls return the
    // same object, so pointers from its lookups stay valid for the rest of the program.
    static const Schema s = build();
    return s;
}

const PostUpgrade &postUpgradeStatements()
{
    // Built once on the first call, like definition().
    static const PostUpgrade p = buildPostUpgrade();
    return p;
}

} // namespace schema
