#pragma once
#include <QStringList>

// What the structure check found: the statements that turn the target into the reference, in the
// order they run, and in words what differs and what it leaves as it is (objects only the target has).
struct TYapiFarki
{
    QStringList Komutlar;
    QStringList Notlar;
    // The tables rebuilt (new table, copy, drop, rename): the foreign keys are checked after them.
    QStringList YenidenKurulan;

    bool Bos() const { return Komutlar.isEmpty(); }
    // The script as the result pane shows it: the notes as comments, the statements with "go" between
    // them, so that a selection of it runs through the batch runner as well.
    QString Metin() const;
};
