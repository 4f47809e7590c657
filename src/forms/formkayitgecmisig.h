#pragma once
#include "formqueryg.h"

// The audit entries of one record ("Değişiklik Geçmişi"), newest first; a row shows its protocol.
class TFormKayitGecmisiG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormKayitGecmisiG(QWidget *parent = nullptr);
    void KayitDegistir(bool sadeceGoster = false) override;
};
