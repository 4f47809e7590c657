#include "sgkbildirge.h"

#include "core/rounding.h"
#include "core/verror.h"
#include "data/qondm.h"

#include <QSaveFile>

namespace {

// e-Bildirge takes at most 50 characters for the company's name and address.
constexpr int UnvanAdresUzunluk = 50;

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
    switch (c) {
    case u'Ğ': return 0xD0;
    case u'İ': return 0xDD;
    case u'Ş': return 0xDE;
    case u'ğ': return 0xF0;
    case u'ı': return 0xFD;
    case u'ş': return 0xFE;
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return 0; // not in the code page
    default: return c < 0x100 ? c : 0;
    }
}

bool kodSayfasinda(char16_t c)
{
    return c == 0 || turkceKod(c) != 0;
}

QString nitelik(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + BildirgeXmlKacis(value) + QLatin1Char('"');
}

QString iki(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString deger(const TQuery &q, int row, const char *field)
{
    return q.Row(row)[q.FieldIndex(QString::fromLatin1(field))].toString();
}

} // namespace

TBildirgeIsyeri BildirgeIsyeri(const QString &isyeriKodu, const QString &sskNo, const QString &altIsverenNo,
                               const QString &unvan, const QString &adres, const QString &vergiNo)
{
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
    const QString altUc = alt.isEmpty() ? QString() : alt.rightJustified(3, QLatin1Char('0'));
    if (no.size() == 26) {
        i.AraciNo = no.mid(23, 3);
        if (!altUc.isEmpty() && altUc != i.AraciNo)
            throw VemoError(QStringLiteral("İşyerinin SGK sicil numarasındaki aracı numarası (") + i.AraciNo
                            + QStringLiteral(") alt işveren numarası (") + altUc + QStringLiteral(") ile uyuşmuyor (işyeri ")
                            + isyeriKodu + QStringLiteral(")."));
    } else {
        i.AraciNo = altUc.isEmpty() ? QStringLiteral("000") : altUc;
    }
    i.Unvan = unvan.trimmed().left(UnvanAdresUzunluk);
    i.Adres = adres.simplified().left(UnvanAdresUzunluk);
    i.VergiNo = vergiNo.trimmed();
    return i;
}

QString BildirgeXmlKacis(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        case u'\'': out += QStringLiteral("&apos;"); continue;
        case u'\t': case u'\n': case u'\r':
            out += QStringLiteral("&#%1;").arg(int(c));
            continue;
        default:
            break;
        }
        if (c < 0x20 || qc.isSurrogate() || c == 0xFFFE || c == 0xFFFF)
            continue; // not allowed in XML 1.0 (characters beyond the BMP do not occur in these fields)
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
        if (b == 0 && qc.unicode() != 0)
            throw VemoError(QStringLiteral("Karakter ISO-8859-9 kod sayfasında yok: ") + qc);
        out += char(b);
    }
    return out;
}

QString SgkBildirgeXml(const TBildirge &b, const std::function<void(const QString &)> &ilerleme)
{
    const QString nl = QStringLiteral("\r\n");
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"iSO-8859-9\"?>") + nl;
    x += QStringLiteral("<AYLIKBILDIRGELER>") + nl;
    const TBildirgeIsyeri &i = b.Isyeri;
    x += QStringLiteral("  <ISYERI") + nitelik("ISYERISICIL", i.IsyeriSicil) + nitelik("KONTROLNO", i.KontrolNo)
         + nitelik("ISYERIARACINO", i.AraciNo) + nitelik("ISYERIUNVAN", i.Unvan) + nitelik("ISYERIADRES", i.Adres)
         + nitelik("ISYERIVERGINO", i.VergiNo) + QStringLiteral("/>") + nl;
    x += QStringLiteral("  <BORDRO") + nitelik("DONEMAY", iki(b.Ay))
         + nitelik("DONEMYIL", QStringLiteral("%1").arg(b.Yil, 4, 10, QLatin1Char('0'))) + QStringLiteral("/>") + nl;
    x += QStringLiteral("  <BILDIRGELER BELGETURU=\"01\" KANUN=\"00000\">") + nl;
    x += QStringLiteral("    <SIGORTALILAR>") + nl;
    int sira = 0;
    for (const TBildirgeSigortali &s : b.Sigortalilar) {
        if (ilerleme)
            ilerleme(QStringLiteral("Aktarılan: ") + s.Ad + QLatin1Char(' ') + s.Soyad);
        x += QStringLiteral("      <SIGORTALI") + nitelik("SIRA", QString::number(++sira))
             + nitelik("SIGORTALISICIL", s.SigortaliSicil) + nitelik("TCKNO", s.TcKimlik) + nitelik("AD", s.Ad)
             + nitelik("SOYAD", s.Soyad) + nitelik("PEK", QString::number(rnd2(s.Pek), 'f', 2))
             + nitelik("GUN", QString::number(qint64(RoundDecimal(s.Gun, 0)))) + QStringLiteral("/>") + nl;
    }
    x += QStringLiteral("    </SIGORTALILAR>") + nl;
    x += QStringLiteral("  </BILDIRGELER>") + nl;
    x += QStringLiteral("</AYLIKBILDIRGELER>") + nl;
    return x;
}

void SgkBildirgeDosyasiYaz(const QString &dosya, const TBildirge &b, const std::function<void(const QString &)> &ilerleme)
{
    const QByteArray bytes = Iso88599(SgkBildirgeXml(b, ilerleme));
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw VemoError(QStringLiteral("Bildirge dosyası yazılamadı: ") + dosya + QStringLiteral("\n") + f.errorString());
}

QList<int> BildirgeIsyerleri(const TQuery &liste)
{
    QList<int> refs;
    const int p = liste.FieldIndex(QStringLiteral("PUANTAJ_REF"));
    const int w = liste.FieldIndex(QStringLiteral("PUANTAJ_ISYERI_REF"));
    for (int row = 0; row < liste.RecordCount(); ++row) {
        if (liste.Row(row)[p].toInt() <= 0)
            continue;
        const int ref = liste.Row(row)[w].toInt();
        if (!refs.contains(ref))
            refs.append(ref);
    }
    return refs;
}

QList<TBildirgeSigortali> BildirgeSigortalilari(const TQuery &liste, int isyeriRef, const QList<int> &satirlar)
{
    QList<int> order = satirlar;
    if (order.isEmpty())
        for (int row = 0; row < liste.RecordCount(); ++row)
            order.append(row);
    const int p = liste.FieldIndex(QStringLiteral("PUANTAJ_REF"));
    const int w = liste.FieldIndex(QStringLiteral("PUANTAJ_ISYERI_REF"));
    QList<TBildirgeSigortali> out;
    for (const int row : order) {
        const QVector<QVariant> &r = liste.Row(row);
        if (r[p].toInt() <= 0 || r[w].toInt() != isyeriRef)
            continue; // no payroll record: nothing to declare
        TBildirgeSigortali s;
        s.SigortaliSicil = deger(liste, row, "SSK_SICIL_NO");
        s.TcKimlik = deger(liste, row, "TC_KIMLIK");
        s.Ad = deger(liste, row, "ADI");
        s.Soyad = deger(liste, row, "SOYADI");
        s.Pek = r[liste.FieldIndex(QStringLiteral("SSK_MATRAH"))].toDouble();
        s.Gun = r[liste.FieldIndex(QStringLiteral("CALISMA_GUN"))].toDouble();
        out.append(s);
    }
    return out;
}

TBildirge BildirgeHazirla(TQonDM &dm, const TQuery &liste, int donemAy, int donemYil, int isyeriRef,
                          const QList<int> &satirlar)
{
    TBildirge b;
    b.Ay = donemAy;
    b.Yil = donemYil;
    b.Sigortalilar = BildirgeSigortalilari(liste, isyeriRef, satirlar);
    if (b.Sigortalilar.isEmpty())
        throw VemoError(QStringLiteral("Hiç kayıt yok!"));
    auto w = dm.OpenSQL(QStringLiteral("select KOD, SSK_NO, ALT_ISVEREN_NUMARASI from TBL_ISYERI where REF = ")
                        + QString::number(isyeriRef));
    if (w->IsEmpty())
        throw VemoError(QStringLiteral("İşyeri bulunamadı! (Kayıt No: %1)").arg(isyeriRef));
    auto c = dm.OpenSQL(QStringLiteral("select UNVAN, ADRES, VERGINO from TBL_PARAM order by REF"));
    auto firma = [&c](const char *field) { return c->IsEmpty() ? QString() : c->AsString(QString::fromLatin1(field)); };
    b.Isyeri = BildirgeIsyeri(w->AsString(QStringLiteral("KOD")), w->AsString(QStringLiteral("SSK_NO")),
                              w->AsString(QStringLiteral("ALT_ISVEREN_NUMARASI")), firma("UNVAN"), firma("ADRES"),
                              firma("VERGINO"));
    return b;
}
