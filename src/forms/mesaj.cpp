#include "mesaj.h"

#include <QApplication>
#include <QMessageBox>

namespace mesaj {

namespace {
Handlers g_handlers;

QString title()
{
    // The display name: the application name is the settings key ("tav").
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Vemo İnsan Kaynakları ve Bordro")
                                                            : QApplication::applicationDisplayName();
}
} // namespace

Handlers SetHandlers(Handlers h)
{
    std::swap(h, g_handlers);
    return h;
}

void Bilgi(QWidget *parent, const QString &text)
{
    if (g_handlers.bilgi)
        return g_handlers.bilgi(text);
    QMessageBox::information(parent, title(), text);
}

void Hata(QWidget *parent, const QString &text)
{
    if (g_handlers.hata)
        return g_handlers.hata(text);
    QMessageBox::critical(parent, title(), text);
}

bool Soru(QWidget *parent, const QString &text)
{
    if (g_handlers.soru)
        return g_handlers.soru(text);
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

TKaydetCevabi KaydetSor(QWidget *parent, const QString &text)
{
    if (g_handlers.kaydetSor)
        return g_handlers.kaydetSor(text);
    switch (QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Cancel)) {
    case QMessageBox::Yes: return TKaydetCevabi::Kaydet;
    case QMessageBox::No: return TKaydetCevabi::Birak;
    default: return TKaydetCevabi::Iptal;
    }
}

} // namespace mesaj
