/*
 * Holds the single program-wide report designer function, which stays empty until something
 * assigns it.
 */
#include "raportasarimcisi.h"

TRaporTasarimcisi &RaporTasarimcisi()
{
    static TRaporTasarimcisi tasarimci;
    return tasarimci;
}
