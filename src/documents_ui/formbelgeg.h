#pragma once
#include "forms/formqueryg.h"

#include <QImage>
#include <functional>

class TFormBelgeF;

// "Belgeler": the document archive. Files come in through the record form, by dropping them onto the
// list or by scanning a page; "Görüntüle" opens a copy with the desktop's program for its type.
class TFormBelgeG : public TFormQueryG_V11
{
    Q_OBJECT
public:
    explicit TFormBelgeG(QWidget *parent = nullptr);

    QAction *ActionGoruntule;
    QAction *ActionTara;

    static constexpr int EnFazlaBirakilan = 10;

    void Goruntule();
    void Tara();
    // Files dropped onto the list: each in turn loaded into a new document and shown in its form.
    void DosyalariAl(const QStringList &paths);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    // A new row in the record form, prepared by `hazirla` (false: nothing to show) and shown modally.
    void yeniBelge(const std::function<bool(TFormBelgeF &)> &hazirla);
};
