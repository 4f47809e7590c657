#pragma once
#include <utility>

namespace vemotest {

// Replaces one of the program's process-wide hooks (a static std::function slot such as
// TFormQueryG_V11::ModalGosterici()) while it lives and puts the previous value back when it goes, also
// when a failed assertion ends the test early: a lambda holding a finished test's locals never stays
// installed for the next test.
template <class Slot>
class ScopedHook
{
public:
    template <class F>
    ScopedHook(Slot &slot, F &&replacement) : m_slot(slot), m_previous(std::exchange(slot, Slot(std::forward<F>(replacement))))
    {}
    ~ScopedHook() { m_slot = std::move(m_previous); }
    ScopedHook(const ScopedHook &) = delete;
    ScopedHook &operator=(const ScopedHook &) = delete;

private:
    Slot &m_slot;
    Slot m_previous;
};

template <class Slot, class F>
ScopedHook(Slot &, F &&) -> ScopedHook<Slot>;

} // namespace vemotest
