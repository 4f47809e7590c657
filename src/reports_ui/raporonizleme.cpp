/*
 * Both functions build a preview form on the stack and run it modally. RaporuOnizle first lays the
 * design out over the sources, and a VemoError from that becomes an error message and a false
 * result before any window opens. SayfalariOnizle takes pages that are already laid out.
 */
#include "raporonizleme.h"

#include "formonizleme.h"

#include "forms/mesaj.h"

#include "core/verror.h"

bool RaporuOnizle(QWidget *parent, const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar,
                  const TRaporFonksiyonlari *fonksiyonlar, const QHash<QString, QVariant> &degiskenler)
{
    TFormOnizleme f(parent);
    try {
        f.RaporAta(tasarim, kaynaklar, fonksiyonlar, degiskenler);
    } catch (const VemoError &e) {
        mesaj::Hata(parent, QStringLiteral("Rapor hazırlanamadı: %1").arg(e.message()));
        return false;
    }
    f.exec();
    return true;
}

void SayfalariOnizle(QWidget *parent, const QList<TSayfa> &sayfalar, const QString &baslik)
{
    TFormOnizleme f(parent);
    f.SayfalariAta(sayfalar, baslik);
    f.exec();
}
