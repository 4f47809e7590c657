#pragma once
#include "forms/formqueryg.h"

#include <functional>
#include <optional>

// The employee chosen in the picker.
struct TSicilSecimi
{
    int Ref = 0;
    QString Kod;
    QString Adi;
};

// "Sicil Bilgileri": the employee register. Also the modal employee picker of other screens.
class TFormSicilG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormSicilG(QWidget *parent = nullptr);

    QAction *ActionTopluSms;

    // Picker mode: ordered by code, every row loaded, "Seç" shown, positioned on `kod` when shown.
    void SeciciHazirla(const QString &kod);
    // The current row as a choice (after the picker was accepted); none when the list is empty.
    std::optional<TSicilSecimi> Secim() const;

    // Opens the picker modally; the chosen employee, or none when the user cancelled.
    static std::optional<TSicilSecimi> SicilSec(QWidget *parent, const QString &kod = QString());
    // How the picker is run; tests replace it to drive the list.
    static std::function<int(TFormSicilG &)> &SeciciGosterici();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString m_konumKod;
};
