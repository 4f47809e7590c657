#pragma once
#include "payroll/puantajservisi.h"

#include "forms/formqueryg.h"

#include <QList>
#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TFormPuantajF;
struct TBildirge;

// "Puantaj Bilgileri": for the chosen payroll period, every employee employed in it with his or her
// payroll record of the period. Records are opened and created through "Değiştir" (the record screen
// "Puantaj Girişi", created once with this list), deleted, declared to the SGK and produced or
// recalculated for the whole period at once.
class TFormPuantajG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormPuantajG(QWidget *parent = nullptr);
    ~TFormPuantajG() override;

    QComboBox *ComboDonem;
    QAction *ActionDonemRefresh;
    QAction *ActionUcretFoyu;
    QAction *ActionPuantajListesi;
    QAction *ActionBankaListesi;
    QAction *ActionXmlOlustur;
    QAction *ActionTopluPuantaj;
    QAction *ActionDonemiYenidenHesapla;
    QAction *ActionDurdur;
    QProgressBar *IlerlemeCubugu;

    int DonemRef() const { return m_donem.Bilgi.REF; }
    const TDonemKaydi &Donem() const { return m_donem; }
    TFormPuantajF *PuantajFormu() const;

    // "Dönem Refresh": the periods again, newest first; a period still there stays chosen.
    void DonemleriYukle();
    // Chooses a period and loads its list.
    void DonemSec(int donemRef);

    void PuantajDegistir();
    void PuantajSil();
    void KayitDegistir(bool sadeceGoster = false) override;
    void KayitSil() override;
    int DegistirKaydet() override;
    // The history of the row's payroll record, not of the employee.
    void KayitGecmisi() override;
    void UcretFoyu();
    void XmlOlustur();
    TTopluSonuc TopluPuantaj();
    TTopluSonuc DonemiYenidenHesapla();
    void Durdur() { m_durdur = true; }

    // Asks where the declaration goes (empty: cancelled); tests replace it.
    static std::function<QString(QWidget *parent, const QString &oneri)> &XmlDosyaSorucu();
    // Asks which workplace to declare when the list has several: returns the index into `adlar`, or -1.
    static std::function<int(QWidget *parent, const QStringList &adlar)> &IsyeriSorucu();

    // While a batch runs, closing asks whether to stop it; the list closes itself once it stopped.
    bool Kapanabilir() override;
    bool KapanisErtelendi() const override { return m_kapanacak; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

private:
    // Opens the payroll reports of the main window with the report kind at that position.
    void raporlariAc(int raporTuru);
    void donemSecildi();
    QList<int> gorunenSatirlar() const;
    QList<int> gorunenSiciller() const; // employee keys of the rows, in the order shown
    // Tells what the declaration lacks and that a searched list declares only its rows; false when
    // the user stops.
    bool bildirgeOnaylandi(const TBildirge &bildirge);
    QVariant satirDegeri(const QString &alan);
    TTopluSonuc topluCalistir(const QString &baslik,
                              const std::function<TTopluSonuc(TPuantajServisi &, const TopluIlerleme &,
                                                              const std::atomic_bool *)> &is);
    // The batch's summary, with that of the later months when they were recalculated after it.
    void topluSonucGoster(const QString &baslik, const TTopluSonuc &s, const TTopluSonuc *sonraki = nullptr);

    std::unique_ptr<TPuantajServisi> m_servis;
    TDonemKaydi m_donem;
    QWidget *m_ilerlemePaneli = nullptr;
    QLabel *m_ilerlemeYazisi = nullptr;
    // A close while a batch runs: the user agreed to stop it, and the list closes when it has.
    bool kapanisSorusu();

    std::atomic_bool m_durdur{false};
    bool m_calisiyor = false;
    bool m_kapanacak = false;
};
