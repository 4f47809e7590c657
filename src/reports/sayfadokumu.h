#pragma once
#include "sayfa.h"

#include <QList>
#include <QString>

// A plain-text listing of laid-out pages, one primitive a line, positions in millimetres with two
// decimals: what the golden tests compare and what a developer reads to see why a page looks as it does.
QString SayfaDokumu(const QList<TSayfa> &sayfalar);
