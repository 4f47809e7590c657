#pragma once
#include <QIcon>
#include <QList>
#include <QStringList>

// The desktop's file types: every known file-name extension (upper case, with the dot, sorted), and
// index for index its type description and small icon, from the MIME database and the icon theme.
// Built once, on first use.
class TFileAssociationDetails
{
public:
    static const TFileAssociationDetails &Instance();

    QStringList Extensions;
    QStringList Descriptions;
    QList<QIcon> Icons;

    int IndexOf(const QString &extension) const; // -1 when unknown

private:
    TFileAssociationDetails();
};
