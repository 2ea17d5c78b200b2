#pragma once
// Makes and releases the objects of the configured windows. The window manager owns one and is
// its only caller.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "ui/windows/WindowProperties.h"

namespace platform {
class Transform;
}

namespace game {

class Contexts;

class WindowsFactory {
public:
    using Action = platform::Delegate<void()>;

    WindowsFactory() = default;
    WindowsFactory(const WindowsFactory&) = delete;
    WindowsFactory& operator=(const WindowsFactory&) = delete;

    // Keeps the contexts and makes one instance per configured window, then one per zoom zone,
    // in list order. A second call adds nothing: the list is built once for the run.
    void Initialize(platform::Ref<Contexts> contexts, const WindowsConfig& config);

    // The first configured window with that name or type; false when there is none.
    bool GetWindow(std::string_view name, WindowInstance*& window) const;
    bool GetWindow(WindowType type, WindowInstance*& window) const;

    // A cached object is moved under `parent` and `callback` runs inside this call; otherwise the
    // template is instantiated under `parent` and `callback` runs once it is ready. When the
    // template cannot be made into a window (unknown key, no BaseWindow on its root), the
    // error is logged, whatever was made is released and `failed` runs instead. `failed` also
    // runs when this factory is destroyed before the template is ready.
    void CreateWindow(WindowInstance& window, platform::Transform* parent, Action callback, Action failed);
    // Releases the object unless the window is cached.
    void DestroyWindow(WindowInstance& window);

    const std::vector<std::unique_ptr<WindowInstance>>& Instances() const noexcept { return instances_; }

private:
    platform::Ref<Contexts> contexts_;
    std::vector<std::unique_ptr<WindowInstance>> instances_;
    bool initialized_ = false;
    // Pending loads check it so none completes into a destroyed factory.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
