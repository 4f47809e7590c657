/*
 * A dialog in which the logged-in user changes his own password. It shows CurrentUser.ID read-only
 * and takes the old password and the new one twice. Kaydet passes the three texts, with
 * CurrentUser.Ref, to SifreDegistir, which decides the outcome. The dialog only maps each result
 * to a message, a focus target and whether it closes.
 */
#include "formsifredegis.h"
#include "users/sifredegis.h"

#include "core/verror.h"
#include "data/currentuser.h"
#include "data/dm.h"
#include "forms/mesaj.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each password box masks its input and takes at most 50 characters.
QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(50);
    return e;
}
} // namespace

TFormSifreDegis::TFormSifreDegis(QWidget *parent) : TFormOrj(parent)
{
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    // The user name box can be neither edited nor focused, so Tab moves only among the password
    // boxes and the buttons.
    EditKullaniciAdi = new QLineEdit(CurrentUser.ID, this);
    EditKullaniciAdi->setObjectName(QStringLiteral("EditKullaniciAdi"));
    EditKullaniciAdi->setReadOnly(true);
    EditKullaniciAdi->setFocusPolicy(Qt::NoFocus);
    EditEskiSifre = passwordBox(this, "EditEskiSifre");
    EditYeniSifre = passwordBox(this, "EditYeniSifre");
    EditYeniSifreTekrar = passwordBox(this, "EditYeniSifreTekrar");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adınız"), EditKullaniciAdi);
    form->addRow(QStringLiteral("Eski Şifre"), EditEskiSifre);
    form->addRow(QStringLiteral("Yeni Şifrenizi Giriniz :"), EditYeniSifre);
    form->addRow(QStringLiteral("Tekrarlayınız"), EditYeniSifreTekrar);

    ButtonKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    ButtonKaydet->setObjectName(QStringLiteral("ButtonKaydet"));
    ButtonKaydet->setAutoDefault(false);
    ButtonVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    ButtonVazgec->setObjectName(QStringLiteral("ButtonVazgec"));
    ButtonVazgec->setAutoDefault(false);
    connect(ButtonKaydet, &QPushButton::clicked, this, &TFormSifreDegis::Kaydet);
    // Vazgeç rejects the dialog without saving anything.
    connect(ButtonVazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonKaydet);
    buttons->addWidget(ButtonVazgec);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addStretch(1);
    main->addLayout(buttons);
    resize(420, 200);
}

bool TFormSifreDegis::Kaydet()
{
    TSifreDegisSonucu sonuc;
    try {
        // A VemoError from SifreDegistir is shown, and the dialog stays open with Kaydet returning
        // false.
        sonuc = SifreDegistir(*DM, CurrentUser.Ref, EditEskiSifre->text(), EditYeniSifre->text(), EditYeniSifreTekrar->text());
    } catch (const VemoError &e) {
        mesaj::Hata(this, e.message());
        return false;
    }
    // Every outcome's text comes from SifreDegisMesaji; the switch decides only the box kind, the
    // focus and the clearing.
    const QString text = SifreDegisMesaji(sonuc);
    switch (sonuc) {
    // Only Degisti accepts the dialog and returns true.
    case TSifreDegisSonucu::Degisti:
        mesaj::Bilgi(this, text);
        accept();
        return true;
    // A wrong old password leaves all boxes as typed and moves focus to the old-password box.
    case TSifreDegisSonucu::EskiSifreHatali:
        mesaj::Hata(this, text);
        EditEskiSifre->setFocus();
        break;
    // A new password that is the same as the old one or is empty clears both new boxes, so both
    // are typed again.
    case TSifreDegisSonucu::AyniSifre:
    case TSifreDegisSonucu::BosSifre:
        EditYeniSifre->clear();
        EditYeniSifreTekrar->clear();
        EditYeniSifre->setFocus();
        mesaj::Hata(this, text);
        break;
    // A repetition that does not match keeps the typed texts and focuses the first new box.
    case TSifreDegisSonucu::FarkliSifre:
        mesaj::Hata(this, text);
        EditYeniSifre->setFocus();
        break;
    }
    return false;
}
