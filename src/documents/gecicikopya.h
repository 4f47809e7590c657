#pragma once
#include <QByteArray>
#include <QString>

// Copies of stored documents and pictures handed to the desktop's programs: our own names in a folder
// only this user can enter, made once per run and removed with everything in it when the program ends.

// The folder; a VemoError when it cannot be made.
QString GeciciKlasor();
// Writes the bytes under a new name of ours with the given extension (".pdf", or empty) and returns
// the path; a VemoError with the reason when the write fails.
QString GeciciKopyaYaz(const QByteArray &bytes, const QString &uzanti);
