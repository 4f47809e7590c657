#pragma once
#include "raportasarimi.h"
#include "sayfa.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <cmath>
#include <functional>

// The designer's work on one design, without a window: where the bands and objects of a page lie on
// the screen's picture of it (millimetres from the paper's top left corner), what the mouse is over,
// the selection, every change as one step that can be undone, copying and pasting objects.
//
// On the picture every band is a title strip (its kind and name) above its body, from the top margin
// down in design order; objects lie in the body as they print. Changes are whole-design snapshots:
// a design is small, and a snapshot cannot miss a field.
class TTasarimDuzenleyici
{
public:
    static constexpr double BaslikYuksekligi = 4.5; // mm: a band's title strip
    static constexpr double Adim = 0.5;             // mm: the grid moves and sizes snap to, an arrow key's step
    static constexpr int GeriAlmaSiniri = 200;

    // Sizing handles of a selected object, clockwise from the top left corner.
    enum TTutamac {
        TutamacYok = -1,
        SolUst,
        Ust,
        SagUst,
        Sag,
        SagAlt,
        Alt,
        SolAlt,
        Sol
    };

    // What lies under a point of the picture: an object (with a handle of the single selected one),
    // else a band's title strip or body, else nothing (Bant -1).
    struct TIsabet
    {
        int Bant = -1;
        bool Baslik = false;
        QString Nesne;
        int Tutamac = TutamacYok;
    };

    explicit TTasarimDuzenleyici(const TRaporTasarimi &tasarim);

    const TRaporTasarimi &Tasarim() const { return m_tasarim; }
    // Whether the design differs from the one the editor began with.
    bool Degisti() const;

    int SayfaIndeksi() const { return m_sayfa; }
    void SayfaSec(int sayfa);
    const TTasarimSayfasi &Sayfa() const { return m_tasarim.Sayfalar[m_sayfa]; }

    // The picture of the current page.
    QRectF BaslikAlani(int bant) const;
    QRectF BantAlani(int bant) const;
    QSizeF GorunumBoyutu() const;                         // the paper, longer when the bands need more room
    QRectF NesneAlani(const QString &ad) const;           // normalised: a line's box
    static QList<QPointF> Tutamaclar(const QRectF &alan); // by TTutamac
    TIsabet Bul(const QPointF &mm, double tolerans) const;
    // The objects of the current page as they print, their texts shown as written (expressions
    // unevaluated), for the page drawer.
    TSayfa Gorunum() const;

    // The band an object lies in on the current page, -1 when none.
    int NesneninBandi(const QString &ad) const;
    const TRaporNesnesi *Nesne(const QString &ad) const;
    const TRaporBandi *Bant(int bant) const;

    // Selection: objects by name (all in the current page), or one band.
    const QStringList &SeciliNesneler() const { return m_secili; }
    int SeciliBant() const { return m_seciliBant; }
    void NesneSec(const QString &ad, bool ekle); // ekle: added to, or taken out of, the selection
    void BantSec(int bant);
    void SecimiBirak();
    void TumunuSec();

    // Changes; each is one undo step, and leaves the design as it was when it raises VemoError.
    void TasarimAta(const TRaporTasarimi &tasarim);
    // By the keyboard: presses in a row with the same `birlesim` are one step.
    void Tasi(double dx, double dy, const QString &birlesim = {});
    void Boyutlandir(double dGenislik, double dYukseklik, const QString &birlesim = {});
    // A drag: the offset from where it began, snapped to the grid; one undo step when it ends.
    void SuruklemeBasla();
    void SurukleTasi(const QPointF &fark);
    void SurukleBoyutlandir(int tutamac, const QPointF &fark);
    // A move that ends over another band's body (hedefBant) takes the objects of one band there,
    // keeping where they lie on the picture.
    void SuruklemeBitir(int hedefBant = -1);
    void Sil();
    // Applies to every selected object (band). Calls with the same non-empty `birlesim` in a row
    // make one undo step: the letters typed into a text.
    void NesneleriDegistir(const std::function<void(TRaporNesnesi &)> &degisiklik, const QString &birlesim = {});
    void BantDegistir(const std::function<void(TRaporBandi &)> &degisiklik, const QString &birlesim = {});
    void NesneyiYenidenAdlandir(const QString &ad, const QString &yeniAd);
    void RaporBilgisiAta(const QString &adi, const QString &aciklama, const QString &birlesim = {});

    // A new object of its kind at a point of a band's body (mm from the band's corner); selected.
    QString NesneEkle(TNesneTuru tur, int bant, const QPointF &konum);
    // A text object with that text (a variable, a function call), at its least as wide as the text.
    QString MetinEkle(int bant, const QPointF &konum, const QString &metin);
    // A text object showing a field: [ALAN] for the band's own data source, [Kaynak."ALAN"] else.
    QString AlanEkle(int bant, const QPointF &konum, const QString &kaynak, const QString &alan);
    static QString AlanIfadesi(const QString &kaynak, const QString &alan, const QString &bantKaynagi);
    // The data source whose rows the band is printed with (the page's data band for groups).
    QString BantKaynagi(int bant) const;

    // A band of that kind, in its place among the others; false for a second one of a single kind
    // or a group footer without a header.
    bool BantEklenebilir(TBantTuru tur) const;
    int BantEkle(TBantTuru tur, const QString &kaynak = {});
    void BantSil();

    void SayfaYapisiAta(const TTasarimSayfasi &yapi); // paper, orientation and margins of the current page
    void SayfaEkle();                                 // A4 upright, 10 mm margins
    void SayfaSil();                                  // never the last one

    // The selected objects as a design of their own (the clipboard's content), and back: pasted into
    // the selected band (else the band they came from), a step down and right, with new names.
    QByteArray Kopyala() const;
    void Yapistir(const QByteArray &veri);

    bool GeriAlinabilir() const { return !m_geri.isEmpty(); }
    bool Yinelenebilir() const { return !m_ileri.isEmpty(); }
    void GeriAl();
    void Yinele();

    static double Yasla(double mm) { return std::round(mm / Adim) * Adim; }
    static QString BantTuruAdi(TBantTuru tur);   // "Ana Veri"
    static QString NesneTuruAdi(TNesneTuru tur); // "Metin"

private:
    struct Durum
    {
        TRaporTasarimi tasarim;
        int sayfa = 0;
        QStringList secili;
        int seciliBant = -1;
    };
    Durum durum() const;
    void durumAta(const Durum &d);
    // The state before a change onto the undo stack; the redo stack is dropped.
    void geriyeEkle(const Durum &once);
    void degistir(const std::function<void()> &degisiklik, const QString &birlesim = {});
    TRaporNesnesi *nesneBul(const QString &ad);
    QString yeniAd(const QString &onek) const;
    double bantUstu(int bant) const;

    TRaporTasarimi m_tasarim;
    QByteArray m_ilkXml;
    int m_sayfa = 0;
    QStringList m_secili;
    int m_seciliBant = -1;
    QList<Durum> m_geri;
    QList<Durum> m_ileri;
    QString m_sonBirlesim;
    // A drag in progress: the design as it was, and the selection's boxes then.
    bool m_surukleniyor = false;
    Durum m_suruklemeOncesi;
};
