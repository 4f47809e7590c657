#pragma once
#include "forms/formqueryg.h"
#include "maintenance/applogsorgusu.h"

class QComboBox;
class QLineEdit;
class TDateEdit;

// "İşlem Akışı İzleme": the audit log, newest first, filtered by user, days and table; grouped by the
// day, week or month columns through the group band. Opened for one record by the lists' "Değişiklik
// Geçmişi". It never changes the log.
class TFormAppLogG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormAppLogG(QWidget *parent = nullptr);

    QComboBox *EditPersonel;
    TDateEdit *EditIlkTarih;
    TDateEdit *EditSonTarih;
    QLineEdit *EditTabloAdi;

    applogsorgusu::TFiltre Filtre() const;
    void KayitDegistir(bool sadeceGoster = false) override;

    // The history of one record, modal: what "Değişiklik Geçmişi" of a list opens.
    static void KayitGecmisiAc(QWidget *parent, const QString &tablo, int anahtar);

private:
    QWidget *filtrePaneli();
    void filtreUygula();
};
