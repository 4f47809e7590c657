#pragma once
#include "core/verror.h"

// A save of a record screen refused because the stored row is no longer the one the screen opened:
// another workstation (or a batch) changed it meanwhile. The screen offers to reload or to overwrite.
class TKayitCakismasi : public VemoError
{
public:
    TKayitCakismasi()
        : VemoError(QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi."))
    {
    }
};
