#pragma once
// Class-wide mutable state (singletons, static events, caches) that resets with the runtime,
// so every test starts clean and a simulated restart forgets what a real one would.
//
//     struct Cache { Dictionary<std::string, int> byName; };
//     StaticState<Cache>::Get().byName[...]
//
// State is created on first use and destroyed by StaticRegistry::ResetAll(), newest first.

#include <memory>

namespace platform {

class StaticRegistry {
public:
    using ResetFn = void (*)();
    // Destroys every registered state, newest first; the next Get() creates it anew.
    static void ResetAll();
    static void Register(ResetFn reset);
};

template <class T>
class StaticState {
public:
    static T& Get() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            StaticRegistry::Register(&Reset);
        }
        return *slot;
    }
    static bool Exists() noexcept { return static_cast<bool>(Slot()); }
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() noexcept {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

}  // namespace platform
