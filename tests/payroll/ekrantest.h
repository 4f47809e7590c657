#pragma once
#include "oturumtest.h"
#include "scopedhook.h"

#include "forms/formqueryf.h"
#include "forms/formqueryg.h"

#include <optional>

namespace vemotest {

// Fixture of the screen tests: a logged-in session whose record forms, opened by lists, run through
// `modal` instead of a real modal loop.
class EkranTest : public OturumTest
{
protected:
    // The next record form a list opens is shown and handed to `drive`, which returns the result.
    void modal(std::function<int(TFormQueryF &)> drive)
    {
        m_modal.emplace(TFormQueryG_V11::ModalGosterici(), [drive](TFormQueryF &f) {
            f.show();
            return drive(f);
        });
    }
    QVariant scalar(const QString &sql) { return dm->ScalarSQL(sql); }

private:
    std::optional<ScopedHook<std::function<int(TFormQueryF &)>>> m_modal;
};

} // namespace vemotest
