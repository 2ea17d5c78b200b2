#pragma once
// The scratch game's mask: the render texture the cover's material reads, and a record of every
// stamp drawn into it. Nothing is rasterised headless; the stamps are what the player uncovered.

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace platform {
class RenderTexture;
class Texture;
}  // namespace platform

namespace game {

class ScratchMask {
public:
    // The pixel projection a stamp was drawn through (a flipped one has bottom above top).
    struct PixelMatrix {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    struct Stamp {
        PixelMatrix matrix;
        // In the projection's pixels: x, y = left, top.
        platform::Rect rect;
        platform::Ref<platform::Texture> texture;
    };

    // A created render texture of the size, not yet cleared.
    ScratchMask(int32_t width, int32_t height, int32_t depth);

    const platform::Ref<platform::RenderTexture>& Texture() const noexcept { return texture_; }
    const std::vector<Stamp>& Stamps() const noexcept { return stamps_; }
    bool IsCreated() const;

    // Clears the colour (not the depth) with the mask as the active render target.
    void Clear(platform::Color color);
    // Records a stamp into the mask; the caller made it the active target.
    void DrawTexture(const PixelMatrix& matrix, const platform::Rect& rect, platform::Ref<platform::Texture> stamp);
    void Release();

private:
    platform::Ref<platform::RenderTexture> texture_;
    std::vector<Stamp> stamps_;
};

}  // namespace game
