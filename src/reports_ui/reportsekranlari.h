#pragma once

// Hands the report preview and designer to the form framework (list printing, "Formu Yazdır"), which
// stands below them, and the designer to the design list ("Tasarla").
void ReportsEkranlariniKaydet();
