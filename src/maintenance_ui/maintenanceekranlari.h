#pragma once

// Registers the database maintenance screens with the main window's screen registry
// (forms/ekrankayitlari.h), keyed by the main window's action that opens them.
void MaintenanceEkranlariniKaydet();
