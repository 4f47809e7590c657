#pragma once

// Hands the report preview and designer to the form framework (list printing, "Formu Yazdır"), which
// stands below them.
void ReportsEkranlariniKaydet();
