#pragma once
// The content registry: named templates (object trees built by C++ builders that set designer
// values), sprites, text assets, designer assets and built-in resources, by key and type. Loads
// by key complete in the update phase after a configurable number of frames (1 by default) and
// fail for a missing key or a key of another type.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/content/AsyncOperationStatus.h"
#include "platform/scene/Handle.h"
#include "platform/loop/AsyncOperation.h"
#include "platform/scene/GameObject.h"

namespace platform {

struct TextAsset {
    std::string name;
    std::string text;
};

// Scene objects come back as handles, everything else shared.
template <class T>
using AssetResult = std::conditional_t<std::is_base_of_v<Object, T>, Handle<T>, Ref<T>>;

class ContentHandleBase : public AsyncOperation {
public:
    const std::string& key() const noexcept { return key_; }
    AsyncOperationStatus Status() const noexcept { return status_; }
    // The failure, or null.
    std::exception_ptr OperationException() const noexcept { return error_; }
    bool IsValid() const noexcept { return !released_; }

protected:
    friend class ContentLoader;
    friend struct Content;
    std::string key_;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::exception_ptr error_;
    bool released_ = false;
    std::type_index type_ = typeid(void);
    const std::type_info* typeInfo_ = &typeid(void);
    // The parent may go while the load waits; the load then fails instead of using it.
    Handle<Transform> parent_;
    bool hasParent_ = false;
    bool instantiate_ = false;
    int32_t framesLeft_ = 0;
    virtual void SetResult(const Ref<void>& asset, Object* object) = 0;
};

template <class T>
class ContentHandle final : public ContentHandleBase {
public:
    // None until succeeded.
    const AssetResult<T>& Result() const noexcept { return result_; }
    // The result; rethrows the failure (for awaiting code).
    AssetResult<T> GetResult() const {
        if (status_ == AsyncOperationStatus::Failed && error_) std::rethrow_exception(error_);
        return result_;
    }

private:
    void SetResult(const Ref<void>& asset, Object* object) override {
        if constexpr (std::is_base_of_v<Object, T>)
            result_ = Handle<T>(dynamic_cast<T*>(object));
        else
            result_ = std::static_pointer_cast<T>(asset);
        (void)asset;
        (void)object;
    }
    AssetResult<T> result_{};
};

class ContentLoader;

struct Content {
    // A template's builder returns the root it made; it runs once, on first use, and its objects
    // never run hooks (copies do).
    using TemplateBuilder = std::function<Handle<GameObject>()>;

    template <class T>
    static void RegisterAsset(std::string key, Ref<T> asset) {
        static_assert(!std::is_base_of_v<Object, T>, "register scene objects as templates");
        Register(std::move(key), typeid(T), std::static_pointer_cast<void>(std::move(asset)));
    }
    static void RegisterText(std::string key, std::string text);
    static void RegisterTemplate(std::string key, TemplateBuilder builder);
    static bool Contains(std::string_view key);
    // Every registered key, in registration order.
    static std::vector<std::string> Keys();
    static void Remove(std::string_view key);

    // The template's tree, built now if needed; none for an unknown key.
    static Handle<GameObject> GetTemplate(std::string_view key);

    template <class T>
    static Ref<ContentHandle<T>> LoadAssetAsync(std::string_view key) {
        auto h = MakeRef<ContentHandle<T>>();
        Start(h, key, typeid(T), false, nullptr);
        return h;
    }
    // A copy of the template under `parent` (or at the root of the active scene).
    static Ref<ContentHandle<GameObject>> InstantiateAsync(std::string_view key, Transform* parent = nullptr);
    static void Release(const Ref<ContentHandleBase>& handle);
    static int32_t ReleaseCount();

    static int32_t loadFrames();
    static void set_loadFrames(int32_t frames);
    static int32_t PendingLoads();

private:
    static void Register(std::string key, std::type_index type, Ref<void> asset);
    static void Start(const Ref<ContentHandleBase>& h, std::string_view key, const std::type_info& type, bool instantiate,
                      Transform* parent);
};

// A designer-set reference to content by key.
struct AssetReference {
    std::string key;
    bool RuntimeKeyIsValid() const { return !key.empty(); }
    template <class T>
    Ref<ContentHandle<T>> LoadAssetAsync() const {
        return Content::LoadAssetAsync<T>(key);
    }
};

// Built-in resources shipped with the build (text such as "dev_version").
struct Resources {
    static void RegisterText(std::string name, std::string text);
    // Null when there is none.
    static Ref<TextAsset> LoadText(std::string_view name);
};

// `co_await handle` in a task: the result, or the load's own failure.
template <class T>
struct ContentAwaiter {
    Ref<ContentHandle<T>> handle;
    bool await_ready() const noexcept { return handle->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const { handle->AddAwaiter(h); }
    AssetResult<T> await_resume() const { return handle->GetResult(); }
};
template <class T>
ContentAwaiter<T> operator co_await(const Ref<ContentHandle<T>>& handle) {
    return {handle};
}

}  // namespace platform
