#pragma once
#include <QStringList>
#include <QTextStream>

// One function per sub-command of vemo-cli; each returns the process exit code.
int cmdInitDb(const QStringList &args, QTextStream &out, QTextStream &err);
int cmdCalc(const QStringList &args, QTextStream &out, QTextStream &err);
int cmdDefaultIni(const QStringList &args, QTextStream &out, QTextStream &err);
