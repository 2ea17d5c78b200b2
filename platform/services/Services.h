#pragma once
// Where the game finds the current implementation of each outside service. One slot per
// interface, reset with the runtime; the first read after a reset installs the interface's
// headless default (its recording fake), so the game never sees a missing service. Tests install
// a fake of their own to script and inspect it:
//
//     auto& store = services::InstallFake<services::FakePurchasing>();
//     store.ScriptInitialize(true);
//
// Each interface header declares `template <> Ref<I> MakeDefaultService<I>();`, defined beside
// the interface's fake.

#include <utility>

#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace platform::services {

template <class I>
Ref<I> MakeDefaultService();

template <class I>
class Service {
public:
    // The installed implementation; the default one when none was installed since the reset.
    static I& Get() { return *Current(); }
    static Ref<I> Current() {
        Ref<I>& slot = StaticState<Slot>::Get().current;
        if (!slot) slot = MakeDefaultService<I>();
        return slot;
    }
    // Replaces the implementation (none puts the default back on the next read).
    static void Install(Ref<I> implementation) { StaticState<Slot>::Get().current = std::move(implementation); }

private:
    struct Slot {
        Ref<I> current;
    };
};

// Makes a fake, installs it for its interface (`F::Interface`) and returns it; it lives until
// the runtime resets or another implementation is installed.
template <class F>
F& InstallFake() {
    Ref<F> fake = MakeRef<F>();
    F& result = *fake;
    Service<typename F::Interface>::Install(std::move(fake));
    return result;
}

}  // namespace platform::services
