/*
 * Holds images as plain byte arrays and fills, copies, clears and saves them on the CPU.
 * ReadPixels and GL::Clear work on the shared active render texture, or on the screen buffer when
 * there is none, so their result depends on the last set_active call. EncodeToPNG passes the raw
 * bytes to the Png functions, which reverse the row order and wrap the data in checksummed chunks.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {
struct ActiveTarget {
    Ref<RenderTexture> active;
};
}  // namespace

Texture::Texture(int32_t w, int32_t h) { Resize(w, h); }

void Texture::Resize(int32_t w, int32_t h) {
    if (w < 0 || h < 0) throw ArgumentError("width", "Texture sizes cannot be negative.");
    width_ = w;
    height_ = h;
    // Four bytes per pixel, all zero, so a resize discards the old picture and leaves transparent
    // black.
    pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

size_t Texture::Offset(int32_t x, int32_t y) const {
    // Out-of-range reads and writes clamp to the edge, as a clamped texture samples.
    x = std::clamp(x, 0, std::max(0, width_ - 1));
    y = std::clamp(y, 0, std::max(0, height_ - 1));
    // At width 4, pixel (1, 2) is number 2 * 4 + 1 = 9 and starts at byte 36.
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
}

Color32 Texture::GetPixel32(int32_t x, int32_t y) const {
    // With no pixels, even the clamped offset 0 would be out of range.
    if (pixels_.empty()) return {};
    const size_t o = Offset(x, y);
    return {pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]};
}

Color Texture::GetPixel(int32_t x, int32_t y) const { return GetPixel32(x, y); }
void Texture::SetPixel(int32_t x, int32_t y, Color c) { SetPixel32(x, y, Color32(c)); }

void Texture::SetPixel32(int32_t x, int32_t y, Color32 c) {
    // Writes outside the texture are dropped before Offset could clamp them onto an edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t o = Offset(x, y);
    pixels_[o] = c.r;
    pixels_[o + 1] = c.g;
    pixels_[o + 2] = c.b;
    pixels_[o + 3] = c.a;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (size_t o = 0; o < pixels_.size(); o += 4) out.push_back({pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]});
    return out;
}

void Texture::Fill(Color32 c) {
    for (size_t o = 0; o < pixels_.size(); o += 4) {
        pixels_[o] = c.r;
        pixels_[o + 1] = c.g;
        pixels_[o + 2] = c.b;
        pixels_[o + 3] = c.a;
    }
}

Texture2D::Texture2D(int32_t width, int32_t height) : Texture(width, height) {}

bool Texture2D::Reinitialize(int32_t width, int32_t height) {
    Resize(width, height);
    return true;
}

void Texture2D::ReadPixels(Rect source, int32_t destX, int32_t destY) {
    Ref<RenderTexture> rt = RenderTexture::active();
    // The casts cut off fractions, so a source x of 2.9 reads from column 2.
    const int32_t sx = static_cast<int32_t>(source.x), sy = static_cast<int32_t>(source.y);
    const int32_t w = static_cast<int32_t>(source.width), h = static_cast<int32_t>(source.height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Beyond the edge of a render texture this repeats its edge pixels. SetPixel32 drops
            // whatever falls outside the destination.
            const Color32 c = rt ? rt->GetPixel32(sx + x, sy + y) : ScreenInfo::BufferPixel(sx + x, sy + y);
            SetPixel32(destX + x, destY + y, c);
        }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return Png::Encode(width_, height_, pixels_); }

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth) : Texture(width, height), depth_(depth) {}

// The pixels exist from construction on, so Create and Release only switch the flag; Release keeps
// both the contents and the counters.
bool RenderTexture::Create() {
    created_ = true;
    return true;
}

void RenderTexture::Release() { created_ = false; }

Ref<RenderTexture> RenderTexture::active() { return StaticState<ActiveTarget>::Get().active; }
void RenderTexture::set_active(Ref<RenderTexture> rt) { StaticState<ActiveTarget>::Get().active = std::move(rt); }

// Each call makes a new texture; there is no pool. ReleaseTemporary only marks it released, and
// the memory goes with the last Ref.
Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth) {
    auto rt = Create(width, height, depth);
    rt->Create();
    return rt;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& rt) {
    if (rt) rt->Release();
}

namespace Graphics {
void Blit(const Texture& source, RenderTexture& dest) {
    // Counted before the size check, so a blit from an empty source still shows in BlitCount.
    dest.CountBlit();
    const int32_t w = dest.width(), h = dest.height();
    if (source.width() <= 0 || source.height() <= 0) return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            dest.SetPixel32(x, y, source.GetPixel32(x * source.width() / w, y * source.height() / h));
}
}  // namespace Graphics

namespace GL {
void Clear(bool, bool clearColor, Color backgroundColor) {
    Ref<RenderTexture> rt = RenderTexture::active();
    // A clear of depth alone is counted too, though it changes no pixels.
    if (rt) rt->CountClear();
    if (!clearColor) return;
    if (rt) rt->Fill(Color32(backgroundColor));
    else ScreenInfo::ClearBuffer(Color32(backgroundColor));
}
}  // namespace GL

Bounds Sprite::bounds() const {
    // The fallback avoids dividing by zero or getting a negative size.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    const Vector3 size{rect.width / ppu, rect.height / ppu, 0.0f};
    // The origin is the pivot. A 200 x 100 rect at 100 pixels per unit with pivot (0, 0) has size
    // (2, 1) and centre (1, 0.5).
    const Vector3 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
    return Bounds(center, size);
}

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // The name must be read before the Ref is moved away below.
    if (texture) s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

Ref<Sprite> Sprite::Named(std::string name, Vector2 size, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->rect = Rect{0.0f, 0.0f, size.x, size.y};
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace Png {
namespace {
// Most significant byte first, as PNG and the Adler-32 trailer of zlib need it.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
// The length counts the data only, while the CRC covers the type and the data. The start is kept
// as an index because the inserts may reallocate the buffer. The type must have at least four
// characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(std::span<const uint8_t>(out.data() + start, out.size() - start)));
}
}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Each entry is the result of shifting one byte value through eight bit steps, so the
            // loop below can take a whole byte at a time.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
    uint32_t a = 1, b = 0;
    for (uint8_t x : bytes) {
        // Reducing at each byte keeps both sums far from overflow. The single byte 97 gives a = 98
        // and b = 98, so the result is 0x00620062; empty input gives 1.
        a = (a + x) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> Encode(int32_t width, int32_t height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0) throw ArgumentError("width", "A PNG needs a positive size.");
    const size_t row = static_cast<size_t>(width) * 4;
    // Checked up front because the row copies below read from a raw pointer.
    if (rgba.size() < row * static_cast<size_t>(height)) throw ArgumentError("rgba", "Too few pixels for the size.");
    // Scan lines top first, each behind filter byte 0.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int32_t y = height - 1; y >= 0; --y) {
        raw.push_back(0);
        const uint8_t* p = rgba.data() + row * static_cast<size_t>(y);
        raw.insert(raw.end(), p, p + row);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block holds its length in 16 bits, so longer data is split. A 200 x 200 image
        // has 801 * 200 = 160200 raw bytes and needs blocks of 65535, 65535 and 29130.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and its complement are written low byte first, unlike the big-endian PNG
        // numbers.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // The checksum is taken over the raw scan lines, not over the block headers.
    Put32(z, Adler32(raw));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    // Eight bits per channel, colour type RGBA, then the standard compression and filter methods
    // and no interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}
}  // namespace Png

}  // namespace platform
