#pragma once
#include "reports/raportasarimi.h"
#include "reports/sayfa.h"

#include <QHash>
#include <QList>
#include <QVariant>

class QWidget;
class TRaporFonksiyonlari;
class TVeriKaynagi;

// The way into the preview for every screen that prints (list printing, the payroll reports).

// Lays the design out over the sources and shows it in the preview, modally. A design that cannot be
// laid out is shown as its error (naming the object and the expression) and nothing is previewed:
// false then.
bool RaporuOnizle(QWidget *parent, const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar,
                  const TRaporFonksiyonlari *fonksiyonlar = nullptr, const QHash<QString, QVariant> &degiskenler = {});

// Pages already laid out, in the preview, modally (no page setup: the pages keep their paper).
void SayfalariOnizle(QWidget *parent, const QList<TSayfa> &sayfalar, const QString &baslik);
