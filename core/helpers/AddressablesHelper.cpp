/*
 * Starts sprite loads by key or reference and passes the outcome to a callback through the
 * handle's completion event. Both LoadSprite overloads meet in Watch; an empty key stops before
 * any load, and its callback is never called. ThrowFailure serves the awaiters, whose GetResult
 * calls it for any status but Succeeded.
 */
#include "core/helpers/AddressablesHelper.h"

#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/render/Texture.h"

namespace game {

void AsyncOperationHandleExtensions::ThrowFailure(const platform::ContentHandleBase& handle) {
    // The load's own exception goes first and keeps its type for the catcher; isDone only picks
    // the text when there is none.
    if (handle.OperationException()) std::rethrow_exception(handle.OperationException());
    throw platform::InvalidOperationError(handle.isDone() ? "The content load failed without an error."
                                                          : "The content load has not completed.");
}

namespace AddressablesHelper {

namespace {

void Watch(const platform::Ref<platform::ContentHandle<platform::Sprite>>& handle, SpriteCallback callback) {
    // The handler reads the result from the operation it is given, so the handle does not hold
    // itself alive through its own event.
    handle->OnCompleted([callback = std::move(callback)](platform::AsyncOperation& op) {
        if (callback) callback(static_cast<platform::ContentHandle<platform::Sprite>&>(op).Result());
    });
}

}  // namespace

void detail::WarnEmptyId() { Log::MessageWarning(EmptyIdWarning); }

void LoadSprite(std::string_view id, SpriteCallback callback) {
    if (id.empty()) {
        detail::WarnEmptyId();
        return;
    }
    Watch(platform::Content::LoadAssetAsync<platform::Sprite>(id), std::move(callback));
}

void LoadSprite(const platform::AssetReference& assetReference, SpriteCallback callback) {
    Watch(assetReference.LoadAssetAsync<platform::Sprite>(), std::move(callback));
}

}  // namespace AddressablesHelper

}  // namespace game
