#pragma once
// Shared ownership for plain objects, in place of garbage collection: null means none.

#include <memory>
#include <utility>

namespace platform {

template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace platform
