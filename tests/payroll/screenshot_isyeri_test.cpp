/*
 * Inserts twelve workplaces across several province codes, then shows the workplace list grouped
 * by province code and a record form for one workplace. If VEMO_SHOTS is set, both windows are
 * saved as PNG files in that folder; otherwise the test checks only the grouped row count.
 */
#include "ekrantest.h"

#include "forms/datagrid.h"
#include "payroll_ui/formisyerif.h"
#include "payroll_ui/formisyerig.h"

#include <QDir>
#include <QLineEdit>

using namespace vemotest;

namespace {

// Grabs the workplace register to PNG files when VEMO_SHOTS names a folder (for looking at the
// screens); otherwise it only checks that the screens build with a dozen rows, grouped.
class IsyeriScreens : public EkranTest
{
};

TEST_P(IsyeriScreens, ListGroupedAndRecordScreen)
{
    const char *rows[][5] = {
        {"IST01", "İstanbul Merkez", "34", "1234567", "000"}, {"IST02", "İstanbul Tuzla Depo", "34", "1234568", "000"},
        {"IST03", "İstanbul Ümraniye Şube", "34", "1234569", "012"}, {"ANK01", "Ankara Çankaya Ofis", "06", "2234567", "000"},
        {"ANK02", "Ankara Ostim Atölye", "06", "2234568", "000"}, {"IZM01", "İzmir Alsancak Mağaza", "35", "3234567", "000"},
        {"IZM02", "İzmir Çiğli Fabrika", "35", "3234568", "007"}, {"BUR01", "Bursa Nilüfer Tesis", "16", "4234567", "000"},
        {"KOC01", "Kocaeli Gebze Lojistik", "41", "5234567", "000"}, {"ANT01", "Antalya Muratpaşa Otel", "07", "6234567", "000"},
        {"KAY01", "Kayseri OSB Üretim", "38", "7234567", "003"}, {"ESK01", "Eskişehir Tepebaşı Büro", "26", "8234567", "000"}};
    // Each row supplies code, name, province code, sequence number and subcontractor number. The
    // SGK number is composed from the sequence number and province code. Subcontractor "000" gets
    // an employer rate of 15.5 and the others 20.5, so the list shows both values.
    for (const auto &r : rows)
        dm->KayitEkle(*dm->Isyeri,
                      {QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("IL_KODU"), QStringLiteral("SIRA_NO"),
                       QStringLiteral("ALT_ISVEREN_NUMARASI"), QStringLiteral("SSK_NO"), QStringLiteral("SSK_ISVEREN_ORAN")},
                      {QString::fromLatin1(r[0]), QString::fromUtf8(r[1]), QString::fromLatin1(r[2]),
                       QString::fromLatin1(r[3]), QString::fromLatin1(r[4]),
                       QStringLiteral("2 1234 01 01 %1 0%2 01 05 000").arg(QString::fromLatin1(r[3]), QString::fromLatin1(r[2])),
                       QString::fromLatin1(r[4]) == QLatin1String("000") ? 15.5 : 20.5});
    TFormIsyeriG list;
    list.resize(1100, 520);
    list.show();
    list.Grid->SetGroupBandVisible(true);
    list.Grid->GroupBy(QStringLiteral("IL_KODU"));
    list.Grid->ExpandAll();
    // Grouping and expanding must still count the twelve inserted rows.
    EXPECT_EQ(list.Grid->RowCount(), 12);
    TFormIsyeriF record;
    // Opens the record form on key 1 for changing.
    record.KayitDegistir(1);
    record.show();
    const QString dir = qEnvironmentVariable("VEMO_SHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        list.grab().save(dir + QStringLiteral("/isyeri-liste.png"));
        record.grab().save(dir + QStringLiteral("/isyeri-ayrinti.png"));
    }
    // Ends the open record through the form's Vazgeç action before the windows are destroyed.
    record.ActionVazgecExecute();
}

VEMO_DB_SUITE(IsyeriScreens);

} // namespace
