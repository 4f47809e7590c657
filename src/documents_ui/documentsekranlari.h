#pragma once

// Registers "Belgeler" with the main window's screen registry (forms/ekrankayitlari.h).
void DocumentsEkranlariniKaydet();
