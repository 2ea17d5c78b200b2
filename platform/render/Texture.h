#pragma once
// Textures, render textures and sprites. Pixels are RGBA8, row 0 at the bottom as the engine
// stores them; PNG files are written top row first.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vectors.h"

namespace platform {

class Texture {
public:
    virtual ~Texture() = default;
    std::string name;
    int32_t width() const noexcept { return width_; }
    int32_t height() const noexcept { return height_; }

    Color32 GetPixel32(int32_t x, int32_t y) const;
    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color c);
    void SetPixel32(int32_t x, int32_t y, Color32 c);
    std::vector<Color32> GetPixels32() const;
    void Fill(Color32 c);
    const std::vector<uint8_t>& RawData() const noexcept { return pixels_; }

protected:
    Texture(int32_t w, int32_t h);
    void Resize(int32_t w, int32_t h);
    size_t Offset(int32_t x, int32_t y) const;
    int32_t width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    friend class Texture2D;
};

class Texture2D final : public Texture {
public:
    Texture2D(int32_t width, int32_t height);
    static Ref<Texture2D> Create(int32_t width, int32_t height) { return std::make_shared<Texture2D>(width, height); }

    // Copies `source` (in the active render texture, or the screen when none) to (destX, destY).
    void ReadPixels(Rect source, int32_t destX, int32_t destY);
    void Apply() {}
    bool Reinitialize(int32_t width, int32_t height);
    std::vector<uint8_t> EncodeToPNG() const;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int32_t width, int32_t height, int32_t depth = 24);
    static Ref<RenderTexture> Create(int32_t width, int32_t height, int32_t depth = 24) {
        return std::make_shared<RenderTexture>(width, height, depth);
    }
    int32_t depth() const noexcept { return depth_; }
    bool Create();
    void Release();
    bool IsCreated() const noexcept { return created_; }
    // Draw calls recorded since creation: camera renders, blits into it, clears of it.
    int32_t RenderCount() const noexcept { return renders_; }
    int32_t BlitCount() const noexcept { return blits_; }
    int32_t ClearCount() const noexcept { return clears_; }
    void CountRender() { ++renders_; }
    void CountBlit() { ++blits_; }
    void CountClear() { ++clears_; }

    static Ref<RenderTexture> active();
    static void set_active(Ref<RenderTexture> rt);
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0);
    static void ReleaseTemporary(const Ref<RenderTexture>& rt);

private:
    int32_t depth_;
    bool created_ = false;
    int32_t renders_ = 0, blits_ = 0, clears_ = 0;
};

namespace Graphics {
// Copies the source's pixels into the target (nearest pixel when the sizes differ).
void Blit(const Texture& source, RenderTexture& dest);
}  // namespace Graphics

namespace GL {
// Clears the active render texture (or the screen) to the colour.
void Clear(bool clearDepth, bool clearColor, Color backgroundColor);
}  // namespace GL

// A region of a texture shown in the world: size in units = pixels / pixelsPerUnit.
class Sprite {
public:
    std::string name;
    Ref<Texture2D> texture;
    Rect rect;                      // pixels
    Vector2 pivot = {0.5f, 0.5f};   // normalised in the rect
    float pixelsPerUnit = 100.0f;

    // Local bounds around the pivot, in units.
    Bounds bounds() const;
    static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);
    // A named sprite without pixels, as tests and content fixtures build them.
    static Ref<Sprite> Named(std::string name, Vector2 sizeInPixels = {100.0f, 100.0f}, float pixelsPerUnit = 100.0f);
};

// The layer's PNG writer: RGBA8, one filter-free stored deflate stream, CRC-32 and Adler-32.
namespace Png {
std::vector<uint8_t> Encode(int32_t width, int32_t height, std::span<const uint8_t> rgbaBottomUp);
uint32_t Crc32(std::span<const uint8_t> bytes);
uint32_t Adler32(std::span<const uint8_t> bytes);
}  // namespace Png

}  // namespace platform
