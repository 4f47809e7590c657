/*
 * Tests the coefficient-set register TFormKatsayiG: copying a set, loading the official sets from
 * the shipped katsayi-tr.json, and the record form's editors and defaults. The value columns come
 * from the schema definition, not from a fixed list, so the copy test fills and compares every
 * column TBL_KATSAYI defines. The official-set test checks that the load runs once and leaves the
 * clerk's own set alone. It then compares each stored figure with the file.
 */
#include "ekrantest.h"

#include "forms/datagrid.h"
#include "forms/dbeditors.h"
#include "payroll_ui/formkatsayif.h"
#include "payroll_ui/formkatsayig.h"
#include "payroll/genelayarkodlari.h"
#include "payroll/resmikatsayilar.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

using namespace vemotest;

namespace {

class KatsayiRegister : public EkranTest
{
protected:
    // Returns every TBL_KATSAYI column except REF and the audit columns.
    QStringList degerSutunlari()
    {
        QStringList r;
        for (const schema::Column &c : schema::definition().table(QStringLiteral("TBL_KATSAYI"))->columns)
            if (c.name != u"REF" && !schema::isAuditColumn(c.name))
                r << c.name;
        return r;
    }
};

TEST_P(KatsayiRegister, CopyKeepsEveryFigureWithNewKeyAndAudit)
{
    // A set with every column filled, entered by another user.
    const int other = dm->KayitEkle(*dm->Personel, {QStringLiteral("LOGIN_ID")}, {QStringLiteral("VELI")}).toInt();
    QStringList fields;
    QVariantList values;
    int n = 1;
    // n counts value columns, so each one gets a distinct value. A float column at n = 3 gets
    // 1000.25 + 3 * 1.125 = 1003.625, and an integer column gets n itself.
    for (const schema::Column &c : schema::definition().table(QStringLiteral("TBL_KATSAYI"))->columns) {
        if (c.name == u"REF" || schema::isAuditColumn(c.name))
            continue;
        fields << c.name;
        switch (c.type) {
        case schema::ColType::DateTime: values << QDateTime(QDate(2024, 1, 1), QTime(0, 0)); break;
        case schema::ColType::Text: values << QStringLiteral("2024 Yılı Yasal Katsayıları"); break;
        case schema::ColType::Integer: values << n; break;
        default: values << 1000.25 + n * 1.125; break;
        }
        ++n;
    }
    // The source's audit columns name another user and an old date, so the copy's audit can be
    // told apart from them.
    fields << QStringLiteral("KAYIT_DURUM") << QStringLiteral("KAYIT_APERSONEL_REF") << QStringLiteral("KAYIT_ATRH");
    values << 0 << other << QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    const int source = dm->KayitEkle(*dm->Katsayi, fields, values).toInt();

    TFormKatsayiG g;
    g.show();
    EXPECT_TRUE(g.ActionKayitKopyala->isVisible() && g.ActionKayitKopyala->isEnabled());
    modal([&](TFormQueryF &f) {
        // A decimal figure is shown with exactly one comma as its separator.
        EXPECT_EQ(static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("DAMGA_V_ORAN")))->text().count(u','), 1);
        f.ActionKaydetExecute();
        return f.result();
    });
    g.ActionKayitKopyala->trigger();
    EXPECT_TRUE(log.hata.isEmpty()) << log.hata.join(u'|').toStdString();
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_KATSAYI order by REF"));
    ASSERT_EQ(q->RecordCount(), 2);
    q->First();
    const QVector<QVariant> original = q->Row(0);
    const QVector<QVariant> copy = q->Row(1);
    for (const QString &c : degerSutunlari()) {
        const int i = q->FieldIndex(c);
        // Floats are compared with EXPECT_DOUBLE_EQ, and every other type is compared as text.
        if (q->Fields()[i].Type == schema::ColType::Float)
            EXPECT_DOUBLE_EQ(copy[i].toDouble(), original[i].toDouble()) << c.toStdString();
        else
            EXPECT_EQ(copy[i].toString(), original[i].toString()) << c.toStdString();
    }
    q->Last();
    EXPECT_NE(q->Value(QStringLiteral("REF")).toInt(), source);
    EXPECT_EQ(q->Value(QStringLiteral("KAYIT_APERSONEL_REF")).toInt(), CurrentUser.Ref);
    EXPECT_NE(q->Value(QStringLiteral("KAYIT_ATRH")).toDateTime().date(), QDate(2024, 1, 2));
}

TEST_P(KatsayiRegister, OfficialSetsLoadOnceAndMatchTheFile)
{
    const QList<TResmiKatsayi> sets = ResmiKatsayilar();
    // The file holds at least eight sets, one of them dated 2024-01-01.
    ASSERT_GE(sets.size(), 8);
    // A set of its own for 2024 is there already: it stays as the clerk entered it.
    QStringList fields{QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("DAMGA_V_ORAN")};
    QVariantList values{QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QStringLiteral("Bizim 2024"), 1.0};
    for (int i = 1; i <= 5; ++i) {
        fields << QStringLiteral("GELIR_V_MATRAH%1").arg(i) << QStringLiteral("GELIR_V_ORAN%1").arg(i);
        values << 1.0 << 1.0;
    }
    dm->KayitEkle(*dm->Katsayi, fields, values);

    TFormKatsayiG g;
    g.show();
    // The lawful rules are offered once, with the first load; the answer becomes the general setting.
    log.answers = {true};
    QTest::mouseClick(g.ToolBar->widgetForAction(g.ActionResmiKatsayilar), Qt::LeftButton);
    // The 2024 set already exists, so one fewer set than the file holds is added.
    EXPECT_EQ(log.bilgi.value(0), QStringLiteral("%1 resmi katsayı seti eklendi.").arg(sets.size() - 1));
    EXPECT_EQ(g.QueryG->RecordCount(), sets.size());
    ASSERT_EQ(log.soru.size(), 1);
    EXPECT_TRUE(log.soru[0].startsWith(QStringLiteral("Yasal hesaplama kuralları uygulansın mı?")));
    EXPECT_TRUE(YasalKurallarAcik(*dm));
    // The second load adds nothing and asks the question no more.
    g.ActionResmiKatsayilar->trigger();
    EXPECT_EQ(log.bilgi.value(1), QStringLiteral("Eklenecek resmi katsayı seti yok: hepsi zaten tanımlı."));
    EXPECT_EQ(log.soru.size(), 1);
    EXPECT_EQ(dm->RecordCountBySql(*dm->Katsayi, QString()), sets.size());
    EXPECT_EQ(scalar(QStringLiteral("select ACIKLAMA from TBL_KATSAYI where DAMGA_V_ORAN = 1")).toString(),
              QStringLiteral("Bizim 2024"));

    // Every figure of every other set is the shipped file's; null stays empty.
    QFile file(QStringLiteral(VEMO_SOURCE_DIR "/src/payroll/resources/katsayi-tr.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("katsayilar")).toArray();
    ASSERT_EQ(entries.size(), sets.size());
    auto q = dm->OpenSQL(QStringLiteral("select * from TBL_KATSAYI"));
    int checked = 0;
    for (const QJsonValue &v : entries) {
        const QJsonObject o = v.toObject();
        const QDate date = QDate::fromString(o.value(QStringLiteral("TARIH")).toString(), Qt::ISODate);
        // The 2024 set is the clerk's own and is not compared with the file.
        if (date == QDate(2024, 1, 1))
            continue;
        bool found = false;
        for (q->First(); !q->Eof(); q->Next()) {
            if (q->Value(QStringLiteral("TARIH")).toDateTime().date() != date)
                continue;
            found = true;
            for (auto it = o.begin(); it != o.end(); ++it) {
                // JSON keys with no column of the same name, and TARIH itself, are skipped.
                if (!q->HasField(it.key()) || it.key() == u"TARIH")
                    continue;
                const std::string where = date.toString(Qt::ISODate).toStdString() + " " + it.key().toStdString();
                if (it.value().isNull())
                    EXPECT_TRUE(q->IsNull(it.key())) << where;
                else if (it.value().isString())
                    EXPECT_EQ(q->AsString(it.key()), it.value().toString()) << where;
                else
                    EXPECT_DOUBLE_EQ(q->AsFloat(it.key()), it.value().toDouble()) << where;
                ++checked;
            }
            EXPECT_EQ(q->Value(QStringLiteral("KAYIT_APERSONEL_REF")).toInt(), CurrentUser.Ref);
        }
        EXPECT_TRUE(found) << date.toString(Qt::ISODate).toStdString();
    }
    // More than 100 compared figures show that the loop found rows and columns to check.
    EXPECT_GT(checked, 100);
}

TEST_P(KatsayiRegister, RecordScreenShowsTheWorkplaceRateNoteAndRequiredDefaults)
{
    TFormKatsayiG g;
    g.show();
    modal([&](TFormQueryF &f) {
        auto *note = f.findChild<QLineEdit *>(QStringLiteral("EditSSK_ISVEREN"));
        // The employer rate is not entered here: the box is disabled and names the workplace
        // screen.
        EXPECT_TRUE(note && !note->isEnabled() && note->text() == u"İşyeri Tanımlarında");
        // The ceiling has its editor: the lawful rules apply it.
        auto *tavan = qobject_cast<TNumberEdit *>(f.Fields.Editor(QStringLiteral("SSK_TAVAN_MATRAH")));
        EXPECT_NE(tavan, nullptr);
        if (tavan) {
            // "150018,9" is read with its comma as decimal separator, giving 150018.9.
            QTest::keyClicks(tavan, QStringLiteral("150018,9"));
            EXPECT_EQ(tavan->Value().toDouble(), 150018.9);
        }
        EXPECT_EQ(static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("EMK_KVSK_ORAN")))->text(), QStringLiteral("0,00"));
        // Text in an amount box is refused as typed.
        auto *asgari = static_cast<QLineEdit *>(f.Fields.Editor(QStringLiteral("ASGARI_UCRET")));
        // The letters are refused, so the amount box stays empty.
        asgari->insert(QStringLiteral("abc"));
        EXPECT_TRUE(asgari->text().isEmpty());
        f.ActionVazgecExecute();
        return f.result();
    });
    g.ActionKayitEkle->trigger();
    // Vazgec on a new record stores nothing.
    EXPECT_EQ(dm->RecordCountBySql(*dm->Katsayi, QString()), 0);
}

VEMO_DB_SUITE(KatsayiRegister);

} // namespace
