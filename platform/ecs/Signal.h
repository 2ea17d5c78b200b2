#pragma once
// The entity framework's events: C# multicast semantics (`+=` appends, duplicates allowed; `-=`
// removes the last equal handler; a raise calls the handlers present when it started) like
// platform::Event, but the handler list is shared with a running raise through a plain,
// non-atomic count, so raising and re-subscribing allocate nothing once the list has capacity.
// Group and entity events fire on every component change; that is why they do not use Event.

#include <utility>
#include <vector>

#include "platform/base/Event.h"

namespace platform::ecs {

template <class... A>
class Signal {
public:
    using Handler = Delegate<void(A...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Drop(list_); }

    Signal& operator+=(Handler h) {
        if (!h) return *this;
        Own().push_back(std::move(h));
        return *this;
    }

    Signal& operator-=(const Handler& h) {
        if (!list_) return *this;
        for (size_t i = list_->handlers.size(); i-- > 0;) {
            if (list_->handlers[i] == h) {
                std::vector<Handler>& own = Own();
                own.erase(own.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        return *this;
    }

    void Invoke(A... args) const {
        List* list = list_;
        if (!list || list->handlers.empty()) return;
        ++list->refs;
        struct Hold {
            List* l;
            ~Hold() { Drop(l); }
        } hold{list};
        for (const Handler& h : list->handlers) h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

    int Count() const noexcept { return list_ ? static_cast<int>(list_->handlers.size()) : 0; }
    bool Empty() const noexcept { return Count() == 0; }
    bool Contains(const Handler& h) const {
        if (!list_) return false;
        for (const Handler& x : list_->handlers)
            if (x == h) return true;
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
    struct List {
        int refs = 1;
        std::vector<Handler> handlers;
    };

    static void Drop(List* l) noexcept {
        if (l && --l->refs == 0) delete l;
    }

    // The list to change in place: a copy when a raise still walks the current one.
    std::vector<Handler>& Own() {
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
