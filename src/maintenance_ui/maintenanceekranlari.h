#pragma once

// Registers the maintenance screens with the main window's screen registry (forms/ekrankayitlari.h).
void MaintenanceEkranlariniKaydet();
