/*
 * Keeps one record per configured window and turns it into a live object on demand. Initialize
 * fills the list, lookups hand out pointers into it, and CreateWindow either reuses the record's
 * object or starts an asynchronous load whose completion fills it in. The record's load_ marks
 * which load is still wanted, so releasing a window midway makes the late result be thrown away.
 */
#include "ui/windows/WindowsFactory.h"

#include <string>
#include <utility>

#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "ui/windows/BaseWindow.h"

namespace game {

// Works in any state and may be repeated, since both members are cleared. Clearing load_ during a
// pending load makes the completion handler see a mismatch and discard its result.
void WindowInstance::Destroy() {
    if (instance_) platform::Object::Destroy(instance_->gameObject());
    if (load_) platform::Content::Release(load_);
    load_ = nullptr;
    instance_ = nullptr;
}

void WindowsFactory::Initialize(platform::Ref<Contexts> contexts, const WindowsConfig& config) {
    contexts_ = std::move(contexts);
    if (initialized_) return;
    initialized_ = true;
    // With 3 windows and 2 zooms, entries 0 to 2 are windows and 3 to 4 are zooms, so a window
    // wins over a zoom of the same name or type.
    instances_.reserve(config.windows.size() + config.zooms.size());
    for (const WindowProperties& p : config.windows) instances_.push_back(std::make_unique<WindowInstance>(p));
    for (const WindowProperties& p : config.zooms) instances_.push_back(std::make_unique<WindowInstance>(p));
}

bool WindowsFactory::GetWindow(std::string_view name, WindowInstance*& window) const {
    for (const auto& w : instances_)
        if (w->Properties().name == name) {
            window = w.get();
            return true;
        }
    window = nullptr;
    return false;
}

bool WindowsFactory::GetWindow(WindowType type, WindowInstance*& window) const {
    for (const auto& w : instances_)
        if (w->Properties().type == type) {
            window = w.get();
            return true;
        }
    window = nullptr;
    return false;
}

void WindowsFactory::CreateWindow(WindowInstance& window, platform::Transform* parent, Action callback,
                                  Action failed) {
    if (window.instance_) {
        window.instance_->transform()->SetParent(parent, false);
        if (callback) callback();
        return;
    }
    auto pending = platform::Content::InstantiateAsync(window.Properties().assetReference.key, parent);
    // Set before the handler is attached, because the handler compares load_ with its own load.
    window.load_ = pending;
    WindowInstance* target = &window;
    // alive_ is the factory's last member and so is destroyed before instances_; the handler must
    // test it before touching target.
    std::weak_ptr<bool> alive = alive_;
    pending->OnCompleted([target, alive, callback, failed](platform::AsyncOperation& op) {
        auto* load = static_cast<platform::ContentHandle<platform::GameObject>*>(&op);
        // A load the window no longer waits for (its factory is gone, or it was released
        // meanwhile) is not delivered. A factory gone with its manager still runs `failed`, so
        // the one who asked hears that no window comes; `target` is gone with it.
        if (alive.expired()) {
            if (load->Result()) platform::Object::Destroy(load->Result());
            if (failed) failed();
            return;
        }
        // Neither callback nor failed runs on this path.
        if (target->load_.get() != load) {
            if (load->Result()) platform::Object::Destroy(load->Result());
            return;
        }
        platform::Handle<BaseWindow> made;
        if (load->Status() == platform::AsyncOperationStatus::Succeeded && load->Result())
            made = load->Result()->GetComponent<BaseWindow>();
        if (!made) {
            const std::string& name = target->Properties().name;
            if (load->Status() != platform::AsyncOperationStatus::Succeeded)
                platform::Debug::LogError("Could not load the template \"" + target->Properties().assetReference.key +
                                          "\" of window " + name);
            else
                platform::Debug::LogError("The template \"" + target->Properties().assetReference.key +
                                          "\" of window " + name + " has no BaseWindow on its root");
            // instance_ is still null here, so this only releases the load; the object made from a
            // template without a BaseWindow is destroyed separately below.
            target->Destroy();
            if (load->Result()) platform::Object::Destroy(load->Result());
            if (failed) failed();
            return;
        }
        // Stored before the callback so that it finds the object; load_ stays held until Destroy.
        target->instance_ = made;
        if (callback) callback();
    });
}

void WindowsFactory::DestroyWindow(WindowInstance& window) {
    // A cached window keeps instance_, so the next CreateWindow only reparents it.
    if (window.Properties().IsCached) return;
    window.Destroy();
}

}  // namespace game
