#pragma once
#include "schema.h"

#include <QString>
#include <optional>

// One column of a table as the live database describes it, to compare with its definition.
struct CatalogColumn
{
    QString name;
    std::optional<schema::ColType> type; // empty when the backend's type is none the schema uses
    QString typeName;                    // the backend's own spelling of the type
    int length = 0;                      // for Text: the character limit
    bool nullable = true;
    QString defaultValue;                // the default's expression, empty without one
    QString defaultName;                 // the default's constraint name where the backend keeps one
    QString collation;                   // empty: the backend's default
};
