#include "sqlitefonksiyonlari.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

// The entry point SQLite looks for in vemo_trci.so: everything registered on the loading connection.
extern "C" __attribute__((visibility("default"))) int sqlite3_vemotrci_init(sqlite3 *db, char **,
                                                                             const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    SqliteFonksiyonlariniKaydet(db);
    return SQLITE_OK;
}
