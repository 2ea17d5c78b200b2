#pragma once
// Content loads by key or reference that hand their result to a callback. Loaded assets stay
// loaded: nothing here releases what it handed over.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/helpers/AsyncOperationHandleExtensions.h"
#include "platform/content/Content.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace platform {
class Sprite;
}

namespace game::AddressablesHelper {

using SpriteCallback = std::function<void(const platform::Ref<platform::Sprite>&)>;

inline constexpr const char* EmptyIdWarning = "AddressablesHelper warning: empty id";

// The callback gets the sprite, or null when the load failed; an empty key only logs a warning.
void LoadSprite(std::string_view id, SpriteCallback callback);
void LoadSprite(const platform::AssetReference& assetReference, SpriteCallback callback);

namespace detail {
void WarnEmptyId();

template <class T>
platform::Task<void> LoadAssetTask(platform::Ref<platform::ContentHandle<T>> handle, platform::CancellationToken token,
                                   std::function<void(const platform::AssetResult<T>&)> callback) {
    platform::AssetResult<T> asset = co_await AsyncOperationHandleExtensions::GetAwaiter(handle);
    if (!asset) co_return;
    // Cancelling turns the result away; the load itself ran to its end.
    if (token.IsCancellationRequested()) {
        platform::Content::Release(handle);
        co_return;
    }
    if (callback) callback(asset);
}
}  // namespace detail

// Returns at once. A cancelled token releases the loaded asset instead of handing it over; a
// failed load calls nothing and reaches the log as the task's unhandled error.
template <class T>
void LoadAsset(std::string_view id, platform::CancellationToken token,
               std::function<void(const platform::AssetResult<T>&)> callback) {
    if (id.empty()) {
        detail::WarnEmptyId();
        return;
    }
    detail::LoadAssetTask<T>(platform::Content::LoadAssetAsync<T>(id), std::move(token), std::move(callback)).Forget();
}

}  // namespace game::AddressablesHelper
