/*
 * Owns the scratch cover's render texture and a growing list of stamps. Clear acts on the texture
 * only, so stamps recorded earlier stay in the list.
 */
#include "world/objects/ScratchMask.h"

#include "platform/render/Texture.h"

namespace game {

ScratchMask::ScratchMask(int32_t width, int32_t height, int32_t depth)
    : texture_(platform::RenderTexture::Create(width, height, depth)) {
    texture_->Create();
}

bool ScratchMask::IsCreated() const { return texture_->IsCreated(); }

void ScratchMask::Clear(platform::Color color) {
    // The active target is global state, so the caller's one is remembered and put back after the
    // clear.
    platform::Ref<platform::RenderTexture> previous = platform::RenderTexture::active();
    platform::RenderTexture::set_active(texture_);
    platform::GL::Clear(false, true, color);
    platform::RenderTexture::set_active(previous);
}

void ScratchMask::DrawTexture(const PixelMatrix& matrix, const platform::Rect& rect,
                              platform::Ref<platform::Texture> stamp) {
    // Counts the blit on the texture, then records the stamp.
    texture_->CountBlit();
    stamps_.push_back(Stamp{matrix, rect, std::move(stamp)});
}

void ScratchMask::Release() { texture_->Release(); }

}  // namespace game
