/*
 * Holds colours in two forms, four floats for arithmetic and four bytes for compact storage, and
 * converts implicitly between them. The float form also converts to and from Vector4, whose
 * comparison its == borrows. Float arithmetic does not clamp, so a channel can leave 0..1 and stay
 * there until the conversion to bytes clamps and rounds it. The arithmetic operators treat alpha
 * like the other three channels.
 */
#pragma once
// The engine's colours: Color (floats, usually 0..1) and Color32 (bytes), with HTML colour text.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math/Vectors.h"

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at zero, so Color{} equals clear() and not black(), whose alpha is 1.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Not pure 1, 1, 0: the channels are 235/255 and 4/255, so comparing with a hand-written (1,
    // 1, 0) by Equals fails.
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    float& operator[](int i);
    // Shares the lookup of the non-const overload; returning a float by value keeps callers from
    // writing to a const colour through it.
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // The weights add up to 1, so white gives 1 and pure green 0.587. Alpha plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return LerpUnclamped(x, y, t);
    }
    static Color LerpUnclamped(Color x, Color y, float t) {
        // With t outside 0..1 this extrapolates: 0.2 to 0.6 at t = 1.5 gives 0.8.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hue, saturation and value in 0..1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Alpha is scaled too: white() * 0.5f is a half-transparent grey. Code that only wants to dim
    // a colour has to restore alpha afterwards.
    friend Color operator*(Color x, float f) { return {x.r * f, x.g * f, x.b * f, x.a * f}; }
    friend Color operator*(float f, Color x) { return {x.r * f, x.g * f, x.b * f, x.a * f}; }
    friend Color operator/(Color x, float f) { return {x.r / f, x.g / f, x.b / f, x.a / f}; }
    // With the vector tolerance.
    friend bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    // Exact, channel by channel, so a NaN channel makes a colour unequal even to itself.
    // GradientColorKey compares with this and not with the tolerant ==.
    bool Equals(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, times 255, rounded half to even.
    Color32(Color c)
        : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a)) {}
    // A byte survives the trip to float and back, because Channel rounds to the nearest step: 128
    // becomes about 0.50196 and then 128 again.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Clamping t keeps each result between its two input bytes, so the narrowing in LerpChannel
    // cannot wrap.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {LerpChannel(x.r, y.r, t), LerpChannel(x.g, y.g, t), LerpChannel(x.b, y.b, t), LerpChannel(x.a, y.a, t)};
    }

    friend constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

private:
    // Clamping comes before scaling so that 2.0 ends as 255 and does not overflow the byte. For
    // 0.5 the product is 127.5, which goes to the even 128.
    static uint8_t Channel(float f) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f)); }
    static uint8_t LerpChannel(uint8_t x, uint8_t y, float t) {
        // y - x is computed as int, so a falling channel works: 200 to 100 at t = 0.25 gives 175.
        // The fraction is cut off, not rounded: 0 to 255 at 0.5 gives 127, where Channel would
        // give 128.
        return static_cast<uint8_t>(TruncToInt32(static_cast<float>(x) + static_cast<float>(y - x) * t));
    }
};

namespace ColorUtility {
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha 1 when left out) or a colour name ("red",
// "teal", ...), any letter case. On failure `color` is cleared and false returned.
bool TryParseHtmlString(std::string_view text, Color& color);
// Upper-case hex digits without "#".
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);
}  // namespace ColorUtility

// Copying these as raw bytes stays valid; adding a member or copy constructor that breaks this
// stops the build here.
static_assert(std::is_trivially_copyable_v<Color>);
static_assert(std::is_trivially_copyable_v<Color32>);

}  // namespace platform
