#pragma once

// Registers the payroll screens with the main window's screen registry (forms/ekrankayitlari.h),
// one line per screen, keyed by the name of the main window's action that opens it.
void PayrollEkranlariniKaydet();
