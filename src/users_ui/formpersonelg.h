#pragma once
#include "forms/formqueryg.h"

#include <QPointer>
#include <functional>

#include "formmenuyetkif.h"

// The user list: every TBL_PERSONEL row (users, roles and the everybody row) in REF order.
class TFormPersonelG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormPersonelG(QWidget *parent = nullptr);

    QAction *ActionYetkiler;
    QAction *ActionGrupEkle;
    QAction *ActionTopluSms;

    // "Grup Ekle": the user form on a new role row (TIP 3).
    void GrupEkle();
    // "Yetkiler": the rights form of the selected row, created once per list and reused.
    void Yetkiler();
    TFormMenuYetkiF *YetkiFormu() const { return m_yetkiFormu; }

    // How the rights form is shown; tests replace it.
    static std::function<int(TFormMenuYetkiF &)> &YetkiFormuGosterici();

protected:
    void FormFAfterCreate(TFormQueryF *form, QAction *trigger) override;

private:
    QPointer<TFormMenuYetkiF> m_yetkiFormu;
};
