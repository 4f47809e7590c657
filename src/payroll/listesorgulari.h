#pragma once
#include "data/listesorgusu.h"

// The queries of the payroll definition lists. Each row carries the table's columns and the login names
// of who added it (EKLEYEN_ID) and last changed it (GUNCELLEYEN_ID).

listesorgusu::Tanim IsyeriListesiTanimi();
listesorgusu::Tanim DonemListesiTanimi();
listesorgusu::Tanim KatsayiListesiTanimi();
// The employees, with ADSOY ("ADI SOYADI") and the workplace's ISYERI_KOD and ISYERI_ADI; by key.
listesorgusu::Tanim SicilListesiTanimi();
// The order of the employee list when it serves to pick an employee by code.
QString SicilSeciciSiralamasi();
