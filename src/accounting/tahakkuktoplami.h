#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TQonDM;

// The sums of a period's payroll records, by column name of TBL_PUANTAJ (KZ_TOPLAM1, SSK_ISCI, ...).
struct TTahakkukToplami
{
    int BordroTuru = 0; // the payroll type of a per-type row; 0 in the period's row
    int KisiSayisi = 0;
    QHash<QString, double> Tutar;

    double operator[](const QString &column) const { return Tutar.value(column); }
    double Kazanc(int i) const { return Tutar.value(QStringLiteral("KZ_TOPLAM%1").arg(i)); }
    double Kesinti(int j) const { return Tutar.value(QStringLiteral("KS_TOPLAM%1").arg(j)); }
};

// "Toplam Bul": the period's totals and the totals per payroll type (by type).
struct TTahakkukToplamlari
{
    TTahakkukToplami Donem;
    QList<TTahakkukToplami> Turler;
};

// The summed columns, in the order of the totals query.
const QStringList &TahakkukSutunlari();

// The totals of the payroll records of a period. Unless `tamami`, only the records of the payroll types
// in `turler` count (none when it is empty).
TTahakkukToplamlari TahakkukToplamBul(TQonDM &dm, int donemRef, bool tamami, const QList<int> &turler);
