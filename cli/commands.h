#pragma once
#include <QStringList>
#include <QTextStream>

// One function per sub-command of vemo-cli; each returns the process exit code.
int cmdInitDb(const QStringList &args, QTextStream &out, QTextStream &err);
int cmdCalc(const QStringList &args, QTextStream &out, QTextStream &err);
// The calculation of cmdCalc over a JSON text already read: 0 calculated, 1 calculation error, 2 bad input.
int calcJson(const QByteArray &text, QTextStream &out, QTextStream &err);
int cmdDefaultIni(const QStringList &args, QTextStream &out, QTextStream &err);
// The monthly SGK declaration: 0 written and every row passed the checks, 3 written with problems
// (printed), 1 not written, 2 bad options.
int cmdSgkXml(const QStringList &args, QTextStream &out, QTextStream &err);
// Loads a JSON document of master data and payroll records all or nothing: 0 loaded (counts printed),
// 1 nothing written (every problem printed as {"hata": [...]}), 2 bad options or unreadable JSON.
int cmdVeriYukle(const QStringList &args, QTextStream &out, QTextStream &err);
// The period list's batch actions: {"kaydedilen": n, "atlanan": n, "hatalar": [{"sicil", "mesaj"}]}; 0 when no
// employee failed, 1 otherwise (or when the period cannot be read), 2 bad options.
int cmdTopluPuantaj(const QStringList &args, QTextStream &out, QTextStream &err);
int cmdYenidenHesapla(const QStringList &args, QTextStream &out, QTextStream &err);
// The period's accrual voucher into the accounting database (printed as JSON; written unless --dry-run):
// 0 written (or would be written), 1 not written (missing accounts, unbalanced, database error), 2 bad options.
int cmdMuhasebe(const QStringList &args, QTextStream &out, QTextStream &err);
// A payroll report (101..107) of a period written as PDF, XLSX or CSV with the design the report form
// would print: 0 written (also when empty, which is said), 1 not written, 2 bad options.
int cmdReport(const QStringList &args, QTextStream &out, QTextStream &err);
// A full backup of the database into a folder, verified, recorded in the parameters: 0 written (its path
// printed), 1 not written, 2 bad options.
int cmdYedek(const QStringList &args, QTextStream &out, QTextStream &err);
// The structure check: the difference script against the program's schema printed, and run all or
// nothing with --uygula: 0 no difference (or applied), 3 differences not applied, 1 error, 2 bad options.
int cmdYapiKontrol(const QStringList &args, QTextStream &out, QTextStream &err);
// The first sheet of an .xls workbook, or the reason it cannot be read, in the program's own binary
// form on the standard output (maintenance/xlsokuyucu.h): 0 written, 2 bad options.
int cmdExcelOku(const QStringList &args, QTextStream &out, QTextStream &err);
