#pragma once

class TQuery;

// The audit columns of a row about to be saved by the current user at the server's time: for a new
// row (also a copy, whose copied audit values do not belong to it) the creation columns and
// KAYIT_DURUM 0, on every save the update columns.
void DenetimSutunlariniYaz(TQuery &q, bool yeniKayit);
