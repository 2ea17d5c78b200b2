#pragma once
// The entity framework's events: C# multicast semantics (`+=` appends, duplicates allowed; `-=`
// removes the last equal handler; a raise calls the handlers present when it started) like
// platform::Event, but the handler list is shared with a running raise through a plain,
// non-atomic count, so raising and re-subscribing allocate nothing once the list has capacity.
// Group and entity events fire on every component change; that is why they do not use Event.
// A framework object that listens on every change (a collector) connects a plain function and
// its object instead of a delegate: it keeps its place in the order of handlers, but is called
// without going through std::function.

#include <utility>
#include <vector>

#include "platform/base/Event.h"

namespace platform::ecs {

template <class... A>
class Signal {
public:
    using Handler = Delegate<void(A...)>;
    using Direct = void (*)(void* target, A...);

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Drop(list_); }

    Signal& operator+=(Handler h) {
        if (!h) return *this;
        Own().push_back(Entry{nullptr, nullptr, std::move(h)});
        return *this;
    }

    Signal& operator-=(const Handler& h) {
        if (h) RemoveLast([&h](const Entry& e) { return !e.call && e.handler == h; });
        return *this;
    }

    // Appends `direct`, called with `target`; duplicates allowed, as for handlers.
    void Connect(void* target, Direct direct) {
        if (direct) Own().push_back(Entry{direct, target, Handler()});
    }
    // Removes the last connection of this function and target, if any.
    void Disconnect(void* target, Direct direct) {
        RemoveLast([&](const Entry& e) { return e.call == direct && e.target == target; });
    }

    // Inlined into every raise: most signals have no handlers, and the one a collector connects
    // is then reached without a call in between.
    [[gnu::always_inline]] inline void Invoke(A... args) const { InvokeKnown<nullptr>(args...); }
    void operator()(A... args) const { Invoke(args...); }
    // As Invoke, with `Known` called inline where it is connected: a raiser that knows who
    // usually listens saves the call through the pointer.
    template <Direct Known>
    [[gnu::always_inline]] inline void InvokeKnown(A... args) const {
        List* list = list_;
        if (!list || list->handlers.empty()) return;
        ++list->refs;
        struct Hold {
            List* l;
            ~Hold() { Drop(l); }
        } hold{list};
        for (const Entry& e : list->handlers) {
            if (!e.call) e.handler(args...);
            else if constexpr (Known != nullptr) {
                if (e.call == Known) Known(e.target, args...);
                else e.call(e.target, args...);
            } else {
                e.call(e.target, args...);
            }
        }
    }

    int Count() const noexcept { return list_ ? static_cast<int>(list_->handlers.size()) : 0; }
    bool Empty() const noexcept { return Count() == 0; }
    bool Contains(const Handler& h) const {
        if (!list_) return false;
        for (const Entry& e : list_->handlers)
            if (!e.call && e.handler == h) return true;
        return false;
    }
    // Removes every handler; a raise under way still calls the ones it started with.
    void Clear() {
        if (!list_) return;
        if (list_->refs == 1) {
            list_->handlers.clear();
        } else {
            Drop(list_);
            list_ = nullptr;
        }
    }

private:
    struct Entry {
        Direct call;      // null for a handler
        void* target;     // what `call` is called with
        Handler handler;  // empty for a connection
    };
    struct List {
        int refs = 1;
        std::vector<Entry> handlers;
    };

    template <class Pred>
    void RemoveLast(Pred matches) {
        if (!list_) return;
        for (size_t i = list_->handlers.size(); i-- > 0;) {
            if (matches(list_->handlers[i])) {
                std::vector<Entry>& own = Own();
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }

    [[gnu::always_inline]] static void Drop(List* l) noexcept {
        if (l && --l->refs == 0) Delete(l);
    }
    [[gnu::noinline]] static void Delete(List* l) noexcept { delete l; }

    // The list to change in place: a copy when a raise still walks the current one.
    std::vector<Entry>& Own() {
        if (!list_) {
            list_ = new List();
        } else if (list_->refs > 1) {
            List* copy = new List();
            copy->handlers = list_->handlers;
            Drop(list_);
            list_ = copy;
        }
        return list_->handlers;
    }

    mutable List* list_ = nullptr;
};

}  // namespace platform::ecs
