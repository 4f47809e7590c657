#pragma once
#include "fissatiri.h"

#include <QList>
#include <QString>

class TQonDM;

// The working voucher of one accounting screen: a temporary table of the application database, made
// when the screen opens and dropped when it closes. Its name carries the creation time and a number of
// this process, so two screens open at once (even within one second) never share one.
class TCalismaFisi
{
public:
    explicit TCalismaFisi(TQonDM &dm);
    ~TCalismaFisi(); // drops the table
    TCalismaFisi(const TCalismaFisi &) = delete;
    TCalismaFisi &operator=(const TCalismaFisi &) = delete;

    const QString &TabloAdi() const { return m_tablo; }
    void Bosalt();
    // The first line (lowest REF) of an account code; Ref 0 when there is none.
    TFisSatiri Bul(const QString &hpkod);
    // Stores a line: a new one, or the changed amounts and details of the line with its Ref.
    void Yaz(const TFisSatiri &satir, bool yeni);
    QList<TFisSatiri> Satirlar(); // in REF order

private:
    TQonDM &m_dm;
    QString m_tablo;
};
