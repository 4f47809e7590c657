/*
 * Builds once, from the MIME database, a sorted catalogue of extensions with index-aligned
 * descriptions and icons. Instance keeps it in a function-local static, and IndexOf finds an
 * extension by binary search over the QMap order it was filled in.
 */
#include "fileassociationdetails.h"

#include <QMap>
#include <QMimeDatabase>
#include <algorithm>

TFileAssociationDetails::TFileAssociationDetails()
{
    QMap<QString, QMimeType> turler; // sorted, first type of an extension kept
    const QMimeDatabase db;
    for (const QMimeType &t : db.allMimeTypes())
        for (const QString &suffix : t.suffixes()) {
            if (suffix.contains(u'.'))
                continue; // "tar.gz" and the like: the archive names the last part only
            const QString ext = u'.' + suffix.toUpper();
            // When several types claim one extension, the type the database itself picks for
            // "a.<suffix>" replaces an earlier one; otherwise the first seen stays.
            if (!turler.contains(ext) || db.mimeTypeForFile(QStringLiteral("a.") + suffix, QMimeDatabase::MatchExtension) == t)
                turler.insert(ext, t);
        }
    for (auto it = turler.cbegin(); it != turler.cend(); ++it) {
        Extensions << it.key();
        Descriptions << it.value().comment();
        // Falls back from the type's icon to its generic icon to "text-x-generic"; a theme without
        // any of them still leaves a null icon.
        QIcon icon = QIcon::fromTheme(it.value().iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(it.value().genericIconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
        Icons << icon;
    }
}

const TFileAssociationDetails &TFileAssociationDetails::Instance()
{
    static const TFileAssociationDetails catalog;
    return catalog;
}

int TFileAssociationDetails::IndexOf(const QString &extension) const
{
    // Binary search holds because the list was filled in QMap's ascending key order; the
    // comparison is case-sensitive, so callers pass ".PDF", not ".pdf".
    const auto it = std::lower_bound(Extensions.cbegin(), Extensions.cend(), extension);
    return it != Extensions.cend() && *it == extension ? int(it - Extensions.cbegin()) : -1;
}
