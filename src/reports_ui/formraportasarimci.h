#pragma once
#include "forms/formorj.h"
#include "reports/raportasarimi.h"
#include "reports/sayfa.h"
#include "reports/tasarimduzenleyici.h"

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QToolButton;
class TAlanListesi;
class TOzellikPaneli;
class TRaporFonksiyonlari;
class TSayfaTuvali;
class TTasarimTuvali;
class TVeriKaynagi;

// "Rapor Tasarımcısı": a report's design edited on its pages drawn to scale (bands, objects, the
// selected one's properties, the fields of the data sources to drop onto a band), in a preview laid
// out over those sources, or as its XML. Every change can be undone. Designs are opened from and
// saved to files in the folder "Rapor" below the program's folder; the caller stores the design.
class TFormRaporTasarimci : public TFormOrj
{
    Q_OBJECT
public:
    // Asks for a design file to open (kaydet false) or to save to: the file chosen, empty when the
    // user cancelled. Tests replace it.
    using DosyaSorucuFn = std::function<QString(QWidget *parent, bool kaydet, const QString &baslik, const QString &oneri)>;
    static DosyaSorucuFn DosyaSorucu;

    // Sources and functions are not owned and must outlive the form.
    TFormRaporTasarimci(const TRaporTasarimi &tasarim, const QString &raporAdi, const QList<const TVeriKaynagi *> &kaynaklar,
                        const TRaporFonksiyonlari *fonksiyonlar = nullptr, QWidget *parent = nullptr);
    ~TFormRaporTasarimci() override;

    TTasarimDuzenleyici &Duzenleyici() { return m_duzenleyici; }
    const TRaporTasarimi &Tasarim() const { return m_duzenleyici.Tasarim(); }

    // The folder the file dialogs start in, made when it is missing.
    static QString TasarimKlasoru();
    // Reads a design file into the designer (one undo step); failures raise VemoError.
    void DosyadanAc(const QString &dosya);
    void DosyayaKaydet(const QString &dosya) const;

    // The preview laid out again over the sources; false when the design cannot be (its error shown).
    bool OnizlemeYenile();
    const QList<TSayfa> &OnizlemeSayfalari() const { return m_onizleme; }
    // Applies the XML of the source tab; false (the design as it was, the error shown) when it is not a design.
    bool XmlUygula();

    // Everything shown again from the editor's design.
    void Yenile();

    QAction *ActionTasarimAc;
    QAction *ActionTasarimKaydet;
    QAction *ActionKapat;
    QAction *ActionGeriAl;
    QAction *ActionYinele;
    QAction *ActionKopyala;
    QAction *ActionYapistir;
    QAction *ActionSil;
    QAction *ActionTumunuSec;
    QAction *ActionMetinEkle;
    QAction *ActionCizgiEkle;
    QAction *ActionDikdortgenEkle;
    QAction *ActionResimEkle;
    QAction *ActionOnayKutusuEkle;
    QAction *ActionBantSil;
    QAction *ActionSayfaYapisi;
    QAction *ActionSayfaEkle;
    QAction *ActionSayfaSil;
    QAction *ActionYakinlastir;
    QAction *ActionUzaklastir;
    QList<QAction *> BantEkleEylemleri; // one per band kind, in the order of TBantTuru
    QMenu *BantEkleMenusu;

    QMenuBar *Menu;
    TAlanListesi *AlanListesi;
    TOzellikPaneli *Ozellikler;
    QTabWidget *Sekmeler;
    QTabBar *SayfaSekmeleri;
    QScrollArea *Kaydirma;
    TTasarimTuvali *Tuval;
    // the preview tab
    QSpinBox *OnizlemeSayfaNo;
    QLabel *OnizlemeDurumu;
    QScrollArea *OnizlemeKaydirma;
    TSayfaTuvali *OnizlemeTuvali;
    // the source tab
    QPlainTextEdit *XmlMetni;
    QLabel *XmlDurumu;
    QLabel *Durum;

    // The page as wide as the view (at most its real size).
    void SayfaGenisligi();

protected:
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void eylemleriKur();
    void menuyuKur();
    QWidget *tasarimSekmesi();
    QWidget *onizlemeSekmesi();
    QWidget *kaynakSekmesi();
    void sekmeDegisti(int sekme);
    void xmlDoldur();
    void degisti();
    void eylemleriGuncelle();
    void sayfaSekmeleriniDoldur();
    void uygula(const std::function<void()> &islem);
    void araciSec(QAction *eylem, TNesneTuru tur);
    void listedenEkle(const QString &kaynak, const QString &alan, const QString &metin);
    void kopyala();
    void yapistir();
    void sayfaYapisiDialog();
    void acDialog();
    void kaydetDialog();
    void onizlemeSayfasiGoster(int sayfa);

    TTasarimDuzenleyici m_duzenleyici;
    QString m_raporAdi;
    QList<const TVeriKaynagi *> m_kaynaklar;
    const TRaporFonksiyonlari *m_fonksiyonlar;
    QList<TSayfa> m_onizleme;
    int m_oncekiSekme = 0;
    bool m_ilkGosterim = true;
    bool m_onizlemeYakinligi = false; // the preview's zoom was fitted
};
