/*
 * Builds the monthly SGK declaration of one workplace for a period and writes it as ISO-8859-9
 * XML. BildirgeHazirla reads the period, the period's payroll records joined to the register, and
 * the workplace and company rows. It puts each record in the ordinary or the retiree document, or
 * in one of two left-out lists with its reason. SgkBildirgeXml turns the result into text, passing
 * every attribute value through BildirgeXmlKacis, so each character left is in the code page or is
 * a character reference. Iso88599 then maps it to bytes and SgkBildirgeDosyasiYaz saves them.
 * SigortaliSorunlari and BildirgeSorunlari check the prepared data separately, and writing does
 * not call them.
 */
#include "sgkbildirge.h"

#include "bordrohesap.h"
#include "puantajvarsayilan.h"
#include "sicilsecenekleri.h"

#include "core/rounding.h"
#include "core/validation.h"
#include "core/verror.h"
#include "data/qondm.h"

#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace {

// e-Bildirge takes at most 50 characters for the company's name and address.
constexpr int UnvanAdresUzunluk = 50;

// Keeps only ASCII digits, so separators and digits of other scripts are dropped: "1234-5 678"
// gives "12345678".
QString rakamlar(const QString &text)
{
    QString d;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

// The six letters where ISO-8859-9 differs from Latin-1, and the Latin-1 letters they displace.
char16_t turkceKod(char16_t c)
{
    // Returns the code-page byte of c, or 0 when the code page has no such character.
    switch (c) {
    case u'Ğ': return 0xD0;
    case u'İ': return 0xDD;
    case u'Ş': return 0xDE;
    case u'ğ': return 0xF0;
    case u'ı': return 0xFD;
    case u'ş': return 0xFE;
    // These code points are taken by the Turkish letters, so the Latin-1 characters that own them
    // elsewhere cannot be encoded.
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return 0; // not in the code page
    default: return c < 0x100 ? c : 0;
    }
}

bool kodSayfasinda(char16_t c)
{
    // NUL counts as encodable even though turkceKod returns 0 for it.
    return c == 0 || turkceKod(c) != 0;
}

QString nitelik(const char *name, const QString &value)
{
    // Every attribute value goes through the escaper, so reserved characters and characters the
    // code page lacks never reach the output raw.
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + BildirgeXmlKacis(value) + QLatin1Char('"');
}

// An attribute that is written only when it has a value.
QString varsaNitelik(const char *name, const QString &value)
{
    return value.isEmpty() ? QString() : nitelik(name, value);
}

QString iki(int n)
{
    // Two digits with a leading zero: 3 gives "03".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString bildirgeAdi(const QString &ad)
{
    // Collapses inner whitespace, cuts to BildirgeAdUzunluk (18), then trims any space the cut
    // leaves at the end.
    return ad.simplified().left(BildirgeAdUzunluk).trimmed();
}

QString sigortaliSatiri(int sira, const TBildirgeSigortali &s)
{
    // PEK is rounded by rnd2 and always written with two decimals; GUN is the whole-day form that
    // BildirgeGunu returns, from 0 to 30.
    QString x = QStringLiteral("      <SIGORTALI") + nitelik("SIRA", QString::number(sira))
                + nitelik("SIGORTALISICIL", s.SigortaliSicil.trimmed()) + nitelik("TCKNO", s.TcKimlik.trimmed())
                + nitelik("AD", bildirgeAdi(s.Ad)) + nitelik("SOYAD", bildirgeAdi(s.Soyad))
                + nitelik("PEK", QString::number(rnd2(s.Pek), 'f', 2))
                + nitelik("GUN", QString::number(BildirgeGunu(s.Gun)));
    // Missing days and their reason are written only when the rounded count is above zero.
    if (const int eksik = BildirgeGunu(s.EksikGunSayisi); eksik > 0)
        x += nitelik("EKSIKGUNSAYISI", QString::number(eksik))
             + varsaNitelik("EKSIKGUNNEDENI", BildirgeNedenKodu(s.EksikGunNedeni));
    if (s.GirisTarihi.isValid())
        x += nitelik("GIRISGUN", BildirgeGunAy(s.GirisTarihi));
    // The exit reason appears only together with an exit day.
    if (s.CikisTarihi.isValid())
        x += nitelik("CIKISGUN", BildirgeGunAy(s.CikisTarihi))
             + varsaNitelik("ISTENCIKISNEDENI", BildirgeNedenKodu(s.IstenCikisNedeni));
    return x + varsaNitelik("MESLEKKOD", s.MeslekKod.trimmed()) + QStringLiteral("/>");
}

QDate donemIcinde(const QDate &d, const QDate &bas, const QDate &bit)
{
    // Dates outside the period become invalid, so GIRISGUN and CIKISGUN are written only for a
    // hire or an exit within the period.
    return d.isValid() && d >= bas && d <= bit ? d : QDate();
}

// The key of the row of `table` with the code.
int koduRef(TQonDM &dm, const char *table, const QString &kod, const QString &bulunamadi)
{
    // The code is quoted by QuotedStr. A null result, which is what no matching row gives, is
    // refused with the message followed by the code.
    const QVariant ref = dm.ScalarSQL(QStringLiteral("select REF from ") + QLatin1String(table)
                                      + QStringLiteral(" where KOD = ") + TQonDM::QuotedStr(kod));
    if (ref.isNull())
        throw VemoError(bulunamadi + kod);
    return ref.toInt();
}

struct Donem
{
    int Yil = 0;
    int Ay = 0;
    QDate Baslangic;
    QDate Bitis;
};

Donem donemYukle(TQonDM &dm, int donemRef)
{
    auto q = dm.OpenSQL(QStringLiteral("select YIL, AY, BASLANGIC_TRH, BITIS_TRH from TBL_DONEM where ")
                        + AnahtarKosulu(donemRef));
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Dönem bulunamadı! (Kayıt No: %1)").arg(donemRef));
    return {q->AsInteger(QStringLiteral("YIL")), q->AsInteger(QStringLiteral("AY")),
            q->Value(QStringLiteral("BASLANGIC_TRH")).toDate(), q->Value(QStringLiteral("BITIS_TRH")).toDate()};
}

TBildirgeIsyeri isyeriYukle(TQonDM &dm, int isyeriRef)
{
    auto w = dm.OpenSQL(QStringLiteral("select KOD, SSK_NO, ALT_ISVEREN_NUMARASI, KANUN_NO from TBL_ISYERI where ")
                        + AnahtarKosulu(isyeriRef));
    if (w->IsEmpty())
        throw VemoError(QStringLiteral("İşyeri bulunamadı! (Kayıt No: %1)").arg(isyeriRef));
    auto c = dm.OpenSQL(QStringLiteral("select UNVAN, ADRES, VERGINO from TBL_PARAM order by REF"));
    // The company fields come from the first TBL_PARAM row by REF. With no row they are empty, and
    // BildirgeSorunlari then reports the missing address.
    auto firma = [&c](const char *field) { return c->IsEmpty() ? QString() : c->AsString(QString::fromLatin1(field)); };
    auto isyeri = [&w](const char *field) { return w->AsString(QString::fromLatin1(field)); };
    return BildirgeIsyeri(isyeri("KOD"), isyeri("SSK_NO"), isyeri("ALT_ISVEREN_NUMARASI"), firma("UNVAN"),
                          firma("ADRES"), firma("VERGINO"), isyeri("KANUN_NO"));
}

} // namespace

TBildirgeIsyeri BildirgeIsyeri(const QString &isyeriKodu, const QString &sskNo, const QString &altIsverenNo,
                               const QString &unvan, const QString &adres, const QString &vergiNo,
                               const QString &kanunNo)
{
    // Example of the split: 26 digits give characters 0–20 as IsyeriSicil, 21–22 as KontrolNo and
    // 23–25 as AraciNo. With 23 digits, AraciNo comes from the subcontractor number.
    const QString no = rakamlar(sskNo);
    if (no.size() != 23 && no.size() != 26)
        throw VemoError(QStringLiteral("İşyerinin SGK sicil numarası 23 ya da 26 haneli olmalıdır (işyeri ")
                        + isyeriKodu + QStringLiteral(", ") + QString::number(no.size()) + QStringLiteral(" hane)."));
    TBildirgeIsyeri i;
    i.IsyeriSicil = no.left(21);
    i.KontrolNo = no.mid(21, 2);
    const QString alt = rakamlar(altIsverenNo);
    if (alt.size() > 3)
        throw VemoError(QStringLiteral("İşyerinin alt işveren numarası en çok 3 haneli olmalıdır (işyeri ") + isyeriKodu
                        + QStringLiteral(")."));
    // A subcontractor number of "5" becomes "005".
    const QString altUc = alt.isEmpty() ? QString() : alt.rightJustified(3, QLatin1Char('0'));
    if (no.size() == 26) {
        i.AraciNo = no.mid(23, 3);
        // A 26-digit number already holds the subcontractor digits, so a separately stored number
        // must agree with them.
        if (!altUc.isEmpty() && altUc != i.AraciNo)
            throw VemoError(QStringLiteral("İşyerinin SGK sicil numarasındaki aracı numarası (") + i.AraciNo
                            + QStringLiteral(") alt işveren numarası (") + altUc + QStringLiteral(") ile uyuşmuyor (işyeri ")
                            + isyeriKodu + QStringLiteral(")."));
    } else {
        // When no subcontractor number is stored, the workplace is the main employer: "000".
        i.AraciNo = altUc.isEmpty() ? QStringLiteral("000") : altUc;
    }
    // An empty KANUN_NO gives "00000" and passes. Only a non-empty result is accepted.
    i.KanunNo = BildirgeKanunNo(kanunNo);
    if (i.KanunNo.isEmpty())
        throw VemoError(QStringLiteral("İşyerinin teşvik kanun numarası en çok 5 rakam olmalıdır (işyeri ") + isyeriKodu
                        + QStringLiteral(": ") + kanunNo + QStringLiteral(")."));
    // The address has its inner whitespace collapsed as well as its ends trimmed; the name is only
    // trimmed. Both are cut to 50 characters.
    i.Unvan = unvan.trimmed().left(UnvanAdresUzunluk);
    i.Adres = adres.simplified().left(UnvanAdresUzunluk);
    i.VergiNo = vergiNo.trimmed();
    return i;
}

QString BildirgeKanunNo(const QString &stored)
{
    const QString k = stored.trimmed();
    // "5510" gives "05510" and "" gives "00000". Anything above five characters, or holding
    // anything but ASCII digits, such as "55a", gives an empty string.
    if (k.size() > 5 || rakamlar(k) != k)
        return QString();
    return k.rightJustified(5, QLatin1Char('0'));
}

QString BildirgeNedenKodu(const QString &stored)
{
    // The exit reasons are stored by the code their text starts with; the missing-day reasons keep the
    // whole text. Both start with the same two digits.
    const QString kod = sicilsecenekleri::IstenCikisKodu(stored);
    // Only exactly two ASCII digits are taken as a code: "01- İstirahat" gives "01" if
    // IstenCikisKodu returns the leading code. Anything else gives an empty string, which the
    // writer omits and the check reports.
    return kod.size() == 2 && rakamlar(kod) == kod ? kod : QString();
}

int BildirgeGunu(double gun)
{
    // The value is rounded to a whole number before clamping: 31 becomes 30, and -2 becomes 0.
    return int(std::clamp(RoundDecimal(gun, 0), 0.0, 30.0));
}

QString BildirgeGunAy(const QDate &d)
{
    // 5 March gives "0503".
    return iki(d.day()) + iki(d.month());
}

int TBildirge::SigortaliSayisi() const
{
    int n = 0;
    for (const TBildirgeBelgesi &b : Belgeler)
        n += int(b.Sigortalilar.size());
    return n;
}

QString BildirgeXmlKacis(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        // Each escape continues the loop, so escaped characters skip the code-page test below.
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        case u'\'': out += QStringLiteral("&apos;"); continue;
        case u'\t': case u'\n': case u'\r':
            // A tab is written as "&#9;". An attribute parser would turn the raw character into a
            // space.
            out += QStringLiteral("&#%1;").arg(int(c));
            continue;
        default:
            break;
        }
        if (c < 0x20 || qc.isSurrogate() || c == 0xFFFE || c == 0xFFFF)
            continue; // not allowed in XML 1.0 (characters beyond the BMP do not occur in these fields)
        // A character the code page lacks becomes a decimal reference, which is plain ASCII. The
        // text stays within what Iso88599 can encode.
        if (!kodSayfasinda(c))
            out += QStringLiteral("&#%1;").arg(int(c));
        else
            out += qc;
    }
    return out;
}

QByteArray Iso88599(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t b = turkceKod(qc.unicode());
        // Any character outside the code page throws. Only NUL passes with byte 0.
        if (b == 0 && qc.unicode() != 0)
            throw VemoError(QStringLiteral("Karakter ISO-8859-9 kod sayfasında yok: ") + qc);
        out += char(b);
    }
    return out;
}

QString SgkBildirgeXml(const TBildirge &b, const std::function<void(const QString &)> &ilerleme)
{
    const QString nl = QStringLiteral("\r\n");
    // Every line ends with CR LF, including the last line.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"iSO-8859-9\"?>") + nl;
    x += QStringLiteral("<AYLIKBILDIRGELER>") + nl;
    const TBildirgeIsyeri &i = b.Isyeri;
    x += QStringLiteral("  <ISYERI") + nitelik("ISYERISICIL", i.IsyeriSicil) + nitelik("KONTROLNO", i.KontrolNo)
         + nitelik("ISYERIARACINO", i.AraciNo) + nitelik("ISYERIUNVAN", i.Unvan) + nitelik("ISYERIADRES", i.Adres)
         + nitelik("ISYERIVERGINO", i.VergiNo) + QStringLiteral("/>") + nl;
    x += QStringLiteral("  <BORDRO") + nitelik("DONEMAY", iki(b.Ay))
         + nitelik("DONEMYIL", QStringLiteral("%1").arg(b.Yil, 4, 10, QLatin1Char('0'))) + QStringLiteral("/>") + nl;
    for (const TBildirgeBelgesi &belge : b.Belgeler) {
        // A document without insured is left out of the file.
        if (belge.Sigortalilar.isEmpty())
            continue;
        x += QStringLiteral("  <BILDIRGELER") + nitelik("BELGETURU", belge.BelgeTuru) + nitelik("KANUN", belge.Kanun)
             + QLatin1Char('>') + nl;
        x += QStringLiteral("    <SIGORTALILAR>") + nl;
        // SIRA restarts at 1 in each document.
        int sira = 0;
        for (const TBildirgeSigortali &s : belge.Sigortalilar) {
            // The progress callback is optional; an empty std::function is skipped.
            if (ilerleme)
                ilerleme(QStringLiteral("Aktarılan: ") + s.AdSoyad());
            x += sigortaliSatiri(++sira, s) + nl;
        }
        x += QStringLiteral("    </SIGORTALILAR>") + nl;
        x += QStringLiteral("  </BILDIRGELER>") + nl;
    }
    x += QStringLiteral("</AYLIKBILDIRGELER>") + nl;
    return x;
}

void SgkBildirgeDosyasiYaz(const QString &dosya, const TBildirge &b, const std::function<void(const QString &)> &ilerleme)
{
    // The whole text is built and encoded before the file is opened, so an encoding error throws
    // before the target is touched.
    const QByteArray bytes = Iso88599(SgkBildirgeXml(b, ilerleme));
    QSaveFile f(dosya);
    // QSaveFile replaces the target only on a successful commit. A short write or a failed commit
    // keeps the old file and throws with the file's error text.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw VemoError(QStringLiteral("Bildirge dosyası yazılamadı: ") + dosya + QStringLiteral("\n") + f.errorString());
}

QStringList SigortaliSorunlari(const TBildirgeSigortali &s)
{
    QStringList r;
    const QString tc = s.TcKimlik.trimmed();
    if (tc.isEmpty())
        r << QStringLiteral("TC kimlik numarası yok");
    else if (!TCKimlikGecerli(tc))
        r << QStringLiteral("TC kimlik numarası geçersiz (%1)").arg(tc);
    if (s.SigortaliSicil.trimmed().isEmpty())
        r << QStringLiteral("SGK sicil numarası yok");
    // The raw day count is checked here, before any clamping: 0 or 31 days are reported even
    // though BildirgeGunu would write 0 or 30.
    const double gun = RoundDecimal(s.Gun, 0);
    if (gun < 1 || gun > 30)
        r << QStringLiteral("gün sayısı %1, 1 ile 30 arasında olmalı").arg(qint64(gun));
    if (rnd2(s.Pek) <= 0)
        r << QStringLiteral("prime esas kazanç yok");
    // Uses the same rule as the writer: the reason is needed only when the rounded missing days
    // are above zero.
    if (BildirgeGunu(s.EksikGunSayisi) > 0 && BildirgeNedenKodu(s.EksikGunNedeni).isEmpty())
        r << QStringLiteral("eksik gün nedeni yok");
    if (s.CikisTarihi.isValid() && BildirgeNedenKodu(s.IstenCikisNedeni).isEmpty())
        r << QStringLiteral("işten çıkış nedeni yok");
    if (s.MeslekKod.trimmed().isEmpty())
        r << QStringLiteral("meslek kodu yok");
    return r;
}

QStringList BildirgeSorunlari(const TBildirge &b)
{
    QStringList r;
    // Records left out for being outside the period come first. KanunGeregi records are not
    // reported.
    for (const TBildirgeDisinda &d : b.Birakilan)
        r << d.AdSoyad + QStringLiteral(": bildirgeye alınmadı, ") + d.Neden;
    if (b.Isyeri.Adres.isEmpty())
        r << QStringLiteral("İşyeri adresi yok: Program Ayarları'nda kurumun adresini giriniz.");
    for (const TBildirgeBelgesi &belge : b.Belgeler)
        for (const TBildirgeSigortali &s : belge.Sigortalilar)
            if (const QStringList sorunlar = SigortaliSorunlari(s); !sorunlar.isEmpty())
                r << s.AdSoyad() + QStringLiteral(": ") + sorunlar.join(QStringLiteral("; "));
    return r;
}

namespace {

QString tarihMetni(const QDate &d)
{
    // A missing date reads as "yok".
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("yok");
}

// Why a record of an employee who does not work in the period's interval is not declared.
QString aralikDisi(const QDate &giris, const QDate &cikis, const Donem &donem)
{
    QString neden = QStringLiteral("dönemin aralığında (%1–%2) çalışmıyor: işe giriş %3")
                        .arg(tarihMetni(donem.Baslangic), tarihMetni(donem.Bitis), tarihMetni(giris));
    if (cikis.isValid())
        neden += QStringLiteral(", işten çıkış ") + tarihMetni(cikis);
    return neden;
}

// The period's records at the workplace, by name.
std::unique_ptr<TQuery> kayitlar(TQonDM &dm, int donemRef, int isyeriRef)
{
    // GUN is the sum of KZ_CARPAN1 and KZ_CARPAN2 for the record. Rows come by first name,
    // surname, then key, which is the order for employees that sira does not name.
    return dm.OpenSQL(
        QStringLiteral("select SC.REF, SC.ADI, SC.SOYADI, SC.TC_KIMLIK, SC.SSK_SICIL_NO, SC.MESLEK_KODU, SC.EMEKLI_MI,\n"
                       "  SC.SGK_MUAF, SC.ISE_GIRIS_TARIHI, SC.ISTEN_CIKIS_TARIHI, SC.ISTEN_CIKIS_NEDENI, PT.BORDRO_TURU,\n"
                       "  PT.KZ_CARPAN1 + PT.KZ_CARPAN2 as GUN, PT.SSK_MATRAH, PT.EKSIK_GUN_SAYISI, PT.EKSIK_GUN_NEDENI\n"
                       "from TBL_PUANTAJ PT\n"
                       "  join TBL_SICIL SC on SC.REF = PT.SICIL_REF\n"
                       "where ")
        + AnahtarKosulu(donemRef, QStringLiteral("PT.DONEM_REF")) + QStringLiteral(" and ")
        + AnahtarKosulu(isyeriRef, QStringLiteral("PT.ISYERI_REF")) + QStringLiteral("\norder by SC.ADI, SC.SOYADI, SC.REF"));
}

// The rows of `q` with the employees of `sira` first, in its order, the others after them as they came.
QList<int> satirSirasi(const TQuery &q, const QList<int> &sira)
{
    QHash<int, int> yer;
    // Walking backwards makes the first position of an employee listed twice win, because later
    // inserts overwrite.
    for (qsizetype i = sira.size() - 1; i >= 0; --i)
        yer.insert(sira[i], int(i));
    const int f = q.FieldIndex(QStringLiteral("REF"));
    QList<int> satirlar;
    for (int row = 0; row < q.RecordCount(); ++row)
        satirlar << row;
    std::stable_sort(satirlar.begin(), satirlar.end(), [&](int a, int b) {
        // Employees missing from sira get sira.size() and sort after all listed ones. stable_sort
        // keeps their name order. Example: sira {42, 7} and rows with keys 7, 9, 42 give 42, 7, 9.
        return yer.value(q.Row(a)[f].toInt(), int(sira.size())) < yer.value(q.Row(b)[f].toInt(), int(sira.size()));
    });
    return satirlar;
}

} // namespace

TBildirge BildirgeHazirla(TQonDM &dm, int donemRef, int isyeriRef, const QList<int> &sira)
{
    const Donem donem = donemYukle(dm, donemRef);
    auto q = kayitlar(dm, donemRef, isyeriRef);
    // No payroll record of this workplace in the period stops here, before any workplace row is
    // read.
    if (q->IsEmpty())
        throw VemoError(QStringLiteral("Hiç kayıt yok!"));

    TBildirge b;
    b.Ay = donem.Ay;
    b.Yil = donem.Yil;
    // Retirees pay the support premium, which no incentive law reduces: their document has none.
    TBildirgeBelgesi olagan{QString::fromLatin1(BelgeTuruOlagan), QString(), {}};
    // The retiree document's law is always "00000". The ordinary document gets the workplace's law
    // once the workplace is loaded.
    TBildirgeBelgesi emekli{QString::fromLatin1(BelgeTuruEmekli), QStringLiteral("00000"), {}};
    for (const int satir : satirSirasi(*q, sira)) {
        q->SetRecNo(satir);
        const QString adSoyad = q->AsString(QStringLiteral("ADI")) + QLatin1Char(' ') + q->AsString(QStringLiteral("SOYADI"));
        // Attendance fees and SGK-exempt employees are not insured under the declaration.
        if (HuzurHakkiBordrosu(q->AsInteger(QStringLiteral("BORDRO_TURU")))) {
            b.KanunGeregi.append({adSoyad, QStringLiteral("huzur hakkı bordrosu")});
            continue;
        }
        if (q->AsInteger(QStringLiteral("SGK_MUAF")) == 1) {
            b.KanunGeregi.append({adSoyad, QStringLiteral("SGK'dan muaf")});
            continue;
        }
        const QDate giris = q->Value(QStringLiteral("ISE_GIRIS_TARIHI")).toDate();
        const QDate cikis = q->Value(QStringLiteral("ISTEN_CIKIS_TARIHI")).toDate();
        // Example: hired after the period's end date, the employee is named in Birakilan with both
        // dates instead of being declared.
        if (!DonemdeCalisiyor(giris, cikis, donem.Baslangic, donem.Bitis)) {
            b.Birakilan.append({adSoyad, aralikDisi(giris, cikis, donem)});
            continue;
        }
        TBildirgeSigortali s;
        s.SigortaliSicil = q->AsString(QStringLiteral("SSK_SICIL_NO"));
        s.TcKimlik = q->AsString(QStringLiteral("TC_KIMLIK"));
        s.Ad = q->AsString(QStringLiteral("ADI"));
        s.Soyad = q->AsString(QStringLiteral("SOYADI"));
        s.Pek = q->AsFloat(QStringLiteral("SSK_MATRAH"));
        s.Gun = q->AsFloat(QStringLiteral("GUN"));
        s.EksikGunSayisi = q->AsFloat(QStringLiteral("EKSIK_GUN_SAYISI"));
        s.EksikGunNedeni = q->AsString(QStringLiteral("EKSIK_GUN_NEDENI"));
        // Both dates are kept only when they fall within the period.
        s.GirisTarihi = donemIcinde(giris, donem.Baslangic, donem.Bitis);
        s.CikisTarihi = donemIcinde(cikis, donem.Baslangic, donem.Bitis);
        s.IstenCikisNedeni = q->AsString(QStringLiteral("ISTEN_CIKIS_NEDENI"));
        s.MeslekKod = q->AsString(QStringLiteral("MESLEK_KODU"));
        (q->AsInteger(QStringLiteral("EMEKLI_MI")) == 1 ? emekli : olagan).Sigortalilar.append(s);
    }
    // The workplace row is read after the records, so a bad SGK number or law number still throws
    // a VemoError here.
    b.Isyeri = isyeriYukle(dm, isyeriRef);
    olagan.Kanun = b.Isyeri.KanunNo;
    // Ordinary comes before retiree, and an empty document is not added.
    for (TBildirgeBelgesi *belge : {&olagan, &emekli})
        if (!belge->Sigortalilar.isEmpty())
            b.Belgeler.append(*belge);
    // This throws only when every record went to KanunGeregi: a document with only left-out
    // records is still returned, so their reasons can be shown.
    if (b.Belgeler.isEmpty() && b.Birakilan.isEmpty())
        throw VemoError(QStringLiteral("Bu işyerinin puantajlarının hiçbiri bildirgeye girmiyor: huzur hakkı "
                                       "bordroları ve SGK'dan muaf olanlar bildirilmez."));
    return b;
}

QList<int> BildirgeIsyerleri(TQonDM &dm, int donemRef)
{
    QList<int> refs;
    // The left join keeps workplace keys that have no TBL_ISYERI row. Their code is null, and they
    // are ordered with it.
    auto q = dm.OpenSQL(QStringLiteral("select distinct PT.ISYERI_REF, IY.KOD from TBL_PUANTAJ PT\n"
                                       "  left outer join TBL_ISYERI IY on IY.REF = PT.ISYERI_REF\n"
                                       "where ")
                        + AnahtarKosulu(donemRef, QStringLiteral("PT.DONEM_REF")) + QStringLiteral("\norder by IY.KOD, PT.ISYERI_REF"));
    for (q->First(); !q->Eof(); q->Next())
        refs.append(q->AsInteger(QStringLiteral("ISYERI_REF")));
    return refs;
}

int BildirgeDonemRef(TQonDM &dm, const QString &kod)
{
    // The period is found by its KOD.
    return koduRef(dm, "TBL_DONEM", kod, QStringLiteral("Dönem bulunamadı: "));
}

int BildirgeIsyeriRef(TQonDM &dm, const QString &kod)
{
    return koduRef(dm, "TBL_ISYERI", kod, QStringLiteral("İşyeri bulunamadı: "));
}
