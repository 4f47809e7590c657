#pragma once

// Registers "Muhasebeleştirme" with the main window's screen registry (forms/ekrankayitlari.h).
void AccountingEkranlariniKaydet();
