#pragma once

// Hands the report preview to the form framework (list printing, "Formu Yazdır"), which stands below it.
void ReportsEkranlariniKaydet();
