/*
 * Builds one fixed table of twelve rows and its matching display columns for the grid tests.
 * Sample() declares seven typed fields and appends each row through a lambda that turns C strings
 * into QStrings and dates into midnight QDateTimes. Columns() gives one display column per field,
 * tied to it by field name. The enum values 0 to 6 follow the field order that both lists use.
 */
#pragma once
#include "forms/griddata.h"
#include "forms/gridcolumn.h"
#include "testdb.h" // QString in test messages

#include <QDateTime>

// A dozen employees with Turkish names, cities, wages, dates and codes: the rows most grid tests use.
namespace gridtest {

enum Field { REF, ADI, SEHIR, UCRET, TARIH, DURUM, AKTIF };

inline TGridData Sample()
{
    using schema::ColType;
    TGridData d;
    d.Fields = {{QStringLiteral("REF"), ColType::Integer},  {QStringLiteral("ADI"), ColType::Text},
                {QStringLiteral("SEHIR"), ColType::Text},   {QStringLiteral("UCRET"), ColType::Float},
                {QStringLiteral("TARIH"), ColType::DateTime}, {QStringLiteral("DURUM"), ColType::Integer},
                {QStringLiteral("AKTIF"), ColType::Integer}};
    // Values go in field order. An invalid QDate becomes a null QVariant. The wage is taken as a
    // QVariant so that it can be null as well.
    auto row = [&d](int ref, const char *name, const char *city, QVariant wage, QDate date, int status, int active) {
        d.Rows.append({ref, QString::fromUtf8(name), QString::fromUtf8(city), wage,
                       date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant(), status, active});
    };
    row(1, "Zeynep", "İstanbul", 12000.0, QDate(2024, 1, 2), 0, 1);
    row(2, "Çağla", "Ankara", 1500.5, QDate(2023, 12, 10), 1, 1);
    row(3, "Cemil", "Iğdır", 200.0, QDate(2024, 3, 15), 0, 0);
    // The only negative wage.
    row(4, "İpek", "İzmir", -5.0, QDate(2023, 6, 1), 0, 1);
    // The only row with both a null wage and a null date; its name begins with a lowercase dotless
    // ı.
    row(5, "ılgaz", "Ankara", QVariant(), QDate(), 1, 1);
    row(6, "Şule", "İstanbul", 3000.0, QDate(2022, 2, 2), 0, 1);
    row(7, "Selim", "Ordu", 2500.25, QDate(2021, 5, 5), 0, 0);
    // The status 7 here has no caption in the DURUM look-up column, which lists only 0 and 1.
    row(8, "Ömer", "İzmir", 4100.0, QDate(2020, 8, 8), 7, 1);
    row(9, "Oya", "İstanbul", 999.99, QDate(2019, 9, 9), 0, 1);
    row(10, "Ünal", "Ordu", 750.0, QDate(2018, 10, 10), 1, 0);
    // The only wage with more than two decimals, while the UCRET column shows two.
    row(11, "Uğur", "Iğdır", 1234567.891, QDate(2017, 11, 11), 0, 1);
    row(12, "ışık", "Ankara", 10.0, QDate(2016, 12, 12), 0, 1);
    return d;
}

inline QList<TGridColumn> Columns()
{
    // Column names match the field names in Sample(). UCRET shows 2 decimals, and DURUM maps 0 and
    // 1 to captions.
    return {TGridColumn::Integer(QStringLiteral("REF"), QStringLiteral("Ref")),
            TGridColumn::Text(QStringLiteral("ADI"), QStringLiteral("Adı"), 110),
            TGridColumn::Text(QStringLiteral("SEHIR"), QStringLiteral("Şehir"), 90),
            TGridColumn::Number(QStringLiteral("UCRET"), QStringLiteral("Ücret"), 2, 110),
            TGridColumn::Date(QStringLiteral("TARIH"), QStringLiteral("İşe Giriş")),
            TGridColumn::LookUp(QStringLiteral("DURUM"), QStringLiteral("Kayıt Durum"),
                                {{0, QStringLiteral("Aktif")}, {1, QStringLiteral("Kapalı")}}, 90),
            TGridColumn::Check(QStringLiteral("AKTIF"), QStringLiteral("Aktif"))};
}

} // namespace gridtest
