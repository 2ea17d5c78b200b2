#pragma once
// Disposables: what a subscription returns, and groups of them.

#include <functional>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

namespace Disposable {
// Runs `dispose` once, on the first Dispose().
Ref<IDisposable> Create(std::function<void()> dispose);
Ref<IDisposable> Empty();
}  // namespace Disposable

// Disposes everything added; once disposed, anything added later is disposed at once.
class CompositeDisposable final : public IDisposable {
public:
    void Add(Ref<IDisposable> item);
    bool Remove(const Ref<IDisposable>& item);  // also disposes it
    void Clear();                               // disposes all, stays usable
    void Dispose() override;
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    bool IsDisposed() const noexcept { return disposed_; }

private:
    std::vector<Ref<IDisposable>> items_;
    bool disposed_ = false;
};

}  // namespace platform
