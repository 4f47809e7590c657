#pragma once
#include "reports/raporbandi.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class TTasarimDuzenleyici;

// The designer's properties of what is selected: of the objects (the first one's values shown, an
// edit applied to all), of a band, or of the report when nothing is. Every edit goes to the editor at
// once, as an undoable step. Lengths are typed in millimetres with a decimal comma or point.
class TOzellikPaneli : public QWidget
{
    Q_OBJECT
public:
    explicit TOzellikPaneli(TTasarimDuzenleyici &duzenleyici, QWidget *parent = nullptr);

    // Shows the editor's selection again.
    void Yenile();
    // The names offered for a data band's source.
    void KaynakAdlariAta(const QStringList &adlar);

    // A length or size as typed: "15,5", "15.5" and "15,5 mm" all read 15.5; nothing readable: false.
    static bool SayiOku(const QString &metin, double &deger);
    static QString SayiYaz(double deger); // "15,5"

    QLabel *Baslik;
    QStackedWidget *Sayfalar;

    // objects
    QLineEdit *Ad;
    QPlainTextEdit *Metin;
    QLineEdit *Dosya;
    QComboBox *YaziTipi;
    QLineEdit *Boyut;
    QCheckBox *Kalin;
    QCheckBox *Italik;
    QCheckBox *AltiCizili;
    QToolButton *Renk;
    QComboBox *Yatay;
    QComboBox *Dikey;
    QCheckBox *Kaydir;
    QCheckBox *Buyur;
    QCheckBox *BandaUzat;
    QCheckBox *SifirsaBos;
    QCheckBox *Ifadeler;
    QCheckBox *OraniKoru;
    QCheckBox *KenarSol;
    QCheckBox *KenarUst;
    QCheckBox *KenarSag;
    QCheckBox *KenarAlt;
    QLineEdit *KenarKalinligi;
    QToolButton *KenarRengi;
    QToolButton *Dolgu;
    QComboBox *Bicim;
    QLineEdit *X;
    QLineEdit *Y;
    QLineEdit *Genislik;
    QLineEdit *Yukseklik;

    // bands
    QLabel *BantTuru;
    QLineEdit *BantAdi;
    QLineEdit *BantYuksekligi;
    QComboBox *VeriKaynagi;
    QLineEdit *Kosul;
    QComboBox *Grup;
    QCheckBox *YeniSayfa;
    QCheckBox *Tekrarla;
    QCheckBox *BirArada;

    // the report
    QLineEdit *RaporAdi;
    QPlainTextEdit *Aciklama;

Q_SIGNALS:
    void Degisti();

private:
    using NesneDegisikligi = std::function<void(TRaporNesnesi &)>;
    using BantDegisikligi = std::function<void(TRaporBandi &)>;

    QWidget *nesneSayfasi();
    QWidget *bantSayfasi();
    QWidget *raporSayfasi();
    void nesneDegistir(const NesneDegisikligi &degisiklik, const QString &birlesim = {});
    void bantDegistir(const BantDegisikligi &degisiklik, const QString &birlesim = {});
    void calistir(const std::function<void()> &degisiklik);
    QLineEdit *sayiKutusu(const char *ad, const std::function<void(double)> &uygula);
    QCheckBox *onayKutusu(const char *ad, const QString &yazi, const std::function<void(bool)> &uygula);
    QToolButton *renkDugmesi(const char *ad, const QString &baslik, bool bosOlabilir, const std::function<void(QColor)> &uygula);
    void nesneGoster();
    void bantGoster();
    void raporGoster();

    TTasarimDuzenleyici &m_duzenleyici;
    bool m_dolduruluyor = false;
    QFormLayout *m_metinDuzeni = nullptr;
    QGroupBox *m_yaziKutusu = nullptr;
    QGroupBox *m_cerceveKutusu = nullptr;
    QFormLayout *m_cerceveDuzeni = nullptr;
    QWidget *m_kenarlar = nullptr;
    QFormLayout *m_bantDuzeni = nullptr;
    QLabel *m_sayfaBilgisi = nullptr;
};
