/*
 * Holds the single program-wide preview function, which stays empty until something assigns it.
 */
#include "raporonizleyici.h"

TRaporOnizleyici &RaporOnizleyici()
{
    static TRaporOnizleyici onizleyici;
    return onizleyici;
}
