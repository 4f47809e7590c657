#pragma once
#include <QString>

class TDM;
class QWidget;

// The first run on a database without its tables, before anybody logs in:
//  1. a database that does not exist yet (an SQLite file not there) is created through the settings
//     screen, whose questions the user answers in turn (create, save the settings, create the tables);
//     an error there shows the settings screen so that the user can finish by hand;
//  2. the application connection is opened on it, the structure check completes the schema (all of it
//     in an empty database, what is missing in one left half built; when it fails its screen shows the
//     log modally) and the current parameters are loaded.
// Returns true when the application connection is open on a database that has its tables.
bool IlkCalistirmaKurulumu(TDM &dm, QWidget *parent = nullptr, const QString &progDir = QString());
