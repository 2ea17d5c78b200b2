#pragma once
// The UI's listener lists (a button's onClick, a slider's onValueChanged): an Event with the
// engine's listener names. A listener's exception is logged and the rest still run.

#include "platform/base/Event.h"
#include "platform/loop/Guarded.h"

namespace platform {

template <class... A>
class UiEvent {
public:
    using Listener = Delegate<void(A...)>;
    void AddListener(Listener l) { event_ += std::move(l); }
    void RemoveListener(const Listener& l) { event_ -= l; }
    void RemoveAllListeners() { event_.Clear(); }
    int GetListenerCount() const { return event_.Count(); }
    void Invoke(A... args) const {
        if (event_.Empty()) return;
        Guarded([&] { event_.Invoke(args...); });
    }

private:
    Event<A...> event_;
};

}  // namespace platform
