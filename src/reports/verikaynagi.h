#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows a report walks: a named source with named fields, read by row and field position. Field names
// are found whatever their letter case.
class TVeriKaynagi
{
public:
    explicit TVeriKaynagi(QString adi) : m_adi(std::move(adi)) {}
    virtual ~TVeriKaynagi() = default;

    const QString &Adi() const { return m_adi; }
    virtual QStringList AlanAdlari() const = 0;
    virtual int AlanIndeksi(const QString &alan) const = 0; // -1: no such field
    virtual int SatirSayisi() const = 0;
    virtual QVariant Deger(int satir, int alan) const = 0;

private:
    QString m_adi;
};
