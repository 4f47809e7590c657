#pragma once

struct sqlite3;

// The Turkish collation TRCI, the Turkish LIKE, tr_fold and FN_DATE_STR on a raw SQLite handle: every
// connection of the program, and the loadable extension that gives the same to sqlite3 and other tools.
void SqliteFonksiyonlariniKaydet(sqlite3 *h);
