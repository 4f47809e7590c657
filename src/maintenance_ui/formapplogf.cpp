/*
 * Builds a read-only detail dialog for one audit entry from the current row of a TQuery. Each
 * column becomes a labelled, read-only field in a form layout, and some empty values are shown as
 * "<Seçilmemiş>". A single Kapat button closes the dialog by rejecting it.
 */
#include "formapplogf.h"

#include "data/query.h"
#include "maintenance/applogsorgusu.h"

#include <QPushButton>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A single-line, read-only field whose object name ties it to its column, e.g. "EditTARIH".
QLineEdit *alan(QWidget *parent, const char *ad, const QString &metin)
{
    auto *e = new QLineEdit(metin, parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

QPlainTextEdit *uzunAlan(QWidget *parent, const char *ad, const QString &metin, bool kaydirmali)
{
    auto *e = new QPlainTextEdit(metin, parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    // When kaydirmali is true, line wrapping is turned off, so long AYRINTI lines scroll sideways;
    // ACIKLAMA passes false and wraps.
    if (kaydirmali)
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
    return e;
}

QString zaman(const QVariant &v)
{
    // A null value gives an empty field rather than a formatted invalid time; otherwise the field
    // shows day, month, four-digit year and the time to the second.
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString secilmemisYoksa(const QString &metin)
{
    return metin.isEmpty() ? QStringLiteral("<Seçilmemiş>") : metin;
}

} // namespace

TFormAppLogF::TFormAppLogF(const TQuery &kayit, QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Akış Kaydı Ayrıntısı"));
    const auto deger = [&](const char *f) { return kayit.Value(QString::fromLatin1(f)); };
    const QLocale tr(QLocale::Turkish);
    // Integers are grouped by the Turkish locale, so 12345 shows as "12.345"; a null column gives
    // an empty string.
    const auto tamSayi = [&](const char *f) { return deger(f).isNull() ? QString() : tr.toString(deger(f).toLongLong()); };

    auto *form = new QFormLayout;
    const QVariant tip = deger("TIP");
    form->addRow(QStringLiteral("Kayıt Türü"),
                 alan(this, "EditTIP", tip.isNull() ? QStringLiteral("<Seçilmemiş>") : secilmemisYoksa(applogsorgusu::TipAdi(tip.toInt()))));
    form->addRow(QStringLiteral("Tarih"), alan(this, "EditTARIH", zaman(deger("TARIH"))));
    // Source type and reference share one field, e.g. "3  /  42"; when both are null, only the
    // separator is shown.
    form->addRow(QStringLiteral("Kaynak"), alan(this, "EditKAYNAK", tamSayi("ENT_TIP") + QStringLiteral("  /  ") + tamSayi("ENT_REF")));
    form->addRow(QStringLiteral("Tablo Adı"), alan(this, "EditENT_TABLE_NAME", deger("ENT_TABLE_NAME").toString()));
    const QString adi = deger("PERSONEL_ADI").toString();
    form->addRow(QStringLiteral("Personel Ref."),
                 alan(this, "EditPERSONEL_REF",
                      secilmemisYoksa(adi.isEmpty() ? QString() : adi + QStringLiteral(" (") + deger("PERSONEL_LOGIN_ID").toString() + u')')));
    form->addRow(QStringLiteral("Başlama"), alan(this, "EditBASLAMA", zaman(deger("BASLAMA"))));
    form->addRow(QStringLiteral("Bitiş"), alan(this, "EditBITIS", zaman(deger("BITIS"))));
    form->addRow(QStringLiteral("Acıklama"), uzunAlan(this, "MemoACIKLAMA", deger("ACIKLAMA").toString(), false));
    form->addRow(QStringLiteral("Ayrıntı"), uzunAlan(this, "MemoAYRINTI", deger("AYRINTI").toString(), true));

    auto *kapat = new QDialogButtonBox(QDialogButtonBox::Close, this);
    kapat->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Kapat"));
    connect(kapat, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *duzen = new QVBoxLayout(this);
    duzen->addLayout(form, 1);
    duzen->addWidget(kapat);
    resize(760, 560);
}
