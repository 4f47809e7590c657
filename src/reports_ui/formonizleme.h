#pragma once
#include "forms/formorj.h"
#include "reports/disaaktarma.h"
#include "reports/raportasarimi.h"
#include "reports/sayfa.h"

#include <QHash>
#include <QVariant>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TRaporFonksiyonlari;
class TSayfaTuvali;
class TVeriKaynagi;

// "Önizleme": a laid-out report page by page as it will print, zoomed, searched, its groups in an
// outline beside it; printed through the print dialog, exported to the formats of DisaBicimleri, sent
// as a PDF by e-mail. A report given with its design and sources is laid out again after "Sayfa
// Yapısı"; pages given as they are keep their paper.
class TFormOnizleme : public TFormOrj
{
    Q_OBJECT
public:
    // Asks where to save an export: the file chosen, empty when the user cancelled. Tests replace it.
    using DosyaAdiSorucuFn = std::function<QString(QWidget *parent, const QString &baslik, const QString &oneri, const QString &suzgec)>;
    static DosyaAdiSorucuFn DosyaAdiSorucu;

    explicit TFormOnizleme(QWidget *parent = nullptr);
    ~TFormOnizleme() override;

    // Lays the design out over the sources (not owned: they must outlive the form, as must the
    // functions). Design errors raise VemoError and leave the form as it was.
    void RaporAta(const TRaporTasarimi &tasarim, const QList<const TVeriKaynagi *> &kaynaklar,
                  const TRaporFonksiyonlari *fonksiyonlar = nullptr, const QHash<QString, QVariant> &degiskenler = {});
    void SayfalariAta(const QList<TSayfa> &sayfalar, const QString &baslik);

    const QList<TSayfa> &Sayfalar() const { return m_sayfalar; }
    const QString &Baslik() const { return m_baslik; }

    int Sayfa() const { return m_sayfa; } // from 0
    void SayfaGoster(int sayfa, double ustMm = 0);

    double Yakinlik() const;
    void YakinlikAta(double yakinlik);
    void Yakinlastir();
    void Uzaklastir();
    void SayfaGenisligi();
    void TumSayfa();

    // The next text holding the text in the search box (Turkish letter case ignored), after the one
    // found last, round to the start; shown on its page and marked. False when there is none.
    bool SonrakiniBul();
    int BulunanSayfa() const { return m_bulunanSayfa; }
    int BulunanOge() const { return m_bulunanOge; }

    // Lays the report out again on the paper, orientation and margins of `sayfa` (every page of the
    // design); false for pages given without their design.
    bool SayfaYapisiUygula(const TTasarimSayfasi &sayfa);
    bool SayfaYapisiDegisebilir() const { return m_tasarimVar; }
    TTasarimSayfasi SayfaYapisi() const;

    // Draws the pages onto the printer (its page range when one is chosen). Failures raise VemoError.
    void Yazdir(QPrinter &printer) const;
    // Writes the pages to a file (see DisaAktar of the report library).
    QStringList DisaAktar(TDisaBicim bicim, const QString &dosya) const;
    // Writes the report as a PDF into the temporary folder and hands it to the desktop's mail program
    // (a mailto address with the file as its attachment); returns the file.
    QString EpostaIleGonder();

    QAction *ActionYazdir;
    QAction *ActionEpostaGonder;
    QAction *ActionSayfaYapisi;
    QAction *ActionIlkSayfa;
    QAction *ActionOncekiSayfa;
    QAction *ActionSonrakiSayfa;
    QAction *ActionSonSayfa;
    QAction *ActionYakinlastir;
    QAction *ActionUzaklastir;
    QAction *ActionSayfaGenisligi;
    QAction *ActionTumSayfa;
    QAction *ActionBul;
    QAction *ActionSonrakiniBul;
    QAction *ActionAnaHat;
    QAction *ActionKapat;
    QToolButton *DisaAktarDugmesi;
    QMenu *DisaAktarMenusu;
    QSpinBox *SayfaNo;
    QLabel *SayfaSayisi;
    QComboBox *YakinlikKutusu;
    QLineEdit *BulKutusu;
    QTreeWidget *AnaHat;
    QScrollArea *Kaydirma;
    TSayfaTuvali *Tuval;
    QLabel *Durum;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void yerlestir();
    void sayfalarDegisti();
    void anaHatDoldur();
    void durumGuncelle();
    void yakinlikGoster();
    void yazdirDialog();
    void sayfaYapisiDialog();
    void disaAktarDialog(TDisaBicim bicim);
    void anaHatSecildi(QTreeWidgetItem *oge);
    QString dosyaKoku() const;

    QList<TSayfa> m_sayfalar;
    QString m_baslik;
    int m_sayfa = 0;
    bool m_ilkGosterim = true;

    bool m_tasarimVar = false;
    TRaporTasarimi m_tasarim;
    QList<const TVeriKaynagi *> m_kaynaklar;
    const TRaporFonksiyonlari *m_fonksiyonlar = nullptr;
    QHash<QString, QVariant> m_degiskenler;

    QString m_aranan; // upper case
    int m_bulunanSayfa = -1;
    int m_bulunanOge = -1;
};
