/*
 * Converts colours between RGB, HSV and HTML-style text. HSV works on float channels with hue as a
 * fraction of a full turn, while the text functions go through the byte channels of `Color32`.
 * Parsing takes either a known colour name or a hash sign with 3, 4, 6 or 8 hex digits, and
 * writing gives upper-case hex without the hash sign.
 */
#include "platform/math/Color.h"

#include <cmath>

#include "platform/base/Exception.h"

namespace platform {

float& Color::operator[](int i) {
    switch (i) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw IndexOutOfRangeError("Invalid Color index(" + std::to_string(i) + ")!");
    }
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float maxc = rgb.maxColorComponent();
    const float minc = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    v = maxc;
    const float delta = maxc - minc;
    // Black and greys have no hue, and the divisions below would be by zero, so both hue and
    // saturation are reported as 0.
    if (maxc <= 0.0f || delta == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / maxc;
    float hue;
    // The largest channel picks the third of the colour wheel and the other two give the offset,
    // in sixths of a turn. For (1, 0.5, 0) that is 0.5, so the hue is 0.5 / 6, about 0.083.
    if (rgb.r == maxc) hue = (rgb.g - rgb.b) / delta;
    else if (rgb.g == maxc) hue = 2.0f + (rgb.b - rgb.r) / delta;
    else hue = 4.0f + (rgb.r - rgb.g) / delta;
    hue /= 6.0f;
    // Happens when red leads and blue exceeds green: (1, 0, 0.5) gives about -0.083, which becomes
    // 0.917.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    // Only the three colour channels are overwritten below, so alpha stays that of white.
    Color c = white();
    if (s == 0.0f) {
        c.r = c.g = c.b = v;
    } else if (v == 0.0f) {
        c.r = c.g = c.b = 0.0f;
    } else {
        const float t = h * 6.0f;
        const int sector = Mathf::FloorToInt(t);
        const float f = t - static_cast<float>(sector);
        // In each sector one channel is at `v`, one at the floor `p`, and the third falls along
        // `q` or rises along `u` as `f` goes from 0 to 1.
        const float p = v * (1.0f - s), q = v * (1.0f - s * f), u = v * (1.0f - s * (1.0f - f));
        // The double remainder keeps hues outside 0 to 1 on the wheel: a hue of 1 gives sector 6
        // and so 0, and sector -1 becomes 5.
        switch (((sector % 6) + 6) % 6) {
            case 0: c.r = v, c.g = u, c.b = p; break;
            case 1: c.r = q, c.g = v, c.b = p; break;
            case 2: c.r = p, c.g = v, c.b = u; break;
            case 3: c.r = p, c.g = q, c.b = v; break;
            case 4: c.r = u, c.g = p, c.b = v; break;
            default: c.r = v, c.g = p, c.b = q; break;
        }
        // With `hdr` set, a `v` above 1 passes through to the channels.
        if (!hdr) {
            c.r = Mathf::Clamp01(c.r);
            c.g = Mathf::Clamp01(c.g);
            c.b = Mathf::Clamp01(c.b);
        }
    }
    return c;
}

namespace ColorUtility {

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint8_t r, g, b;
};
// Names must be in lower case, because `EqualsIgnoreCase` folds only the caller's text.
constexpr NamedColor kNames[] = {
    {"red", 255, 0, 0},     {"cyan", 0, 255, 255},    {"blue", 0, 0, 255},      {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0}, {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255}, {"white", 255, 255, 255}, {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"gray", 128, 128, 128}, {"black", 0, 0, 0},       {"orange", 255, 165, 0},  {"brown", 165, 42, 42},
    {"maroon", 128, 0, 0},  {"green", 0, 128, 0},     {"olive", 128, 128, 0},   {"navy", 0, 0, 128},
    {"teal", 0, 128, 128},  {"aqua", 0, 255, 255},    {"magenta", 255, 0, 255},
};

bool EqualsIgnoreCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    // Both must end together, so "re" or "redd" does not match "red".
    return i == a.size() && b[i] == '\0';
}

std::string Hex(uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High digit first and always two digits: 200 gives "C8" and 5 gives "05".
    return {kDigits[v >> 4], kDigits[v & 15]};
}
}  // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
    // Reset before parsing, so a failed parse leaves a default `Color` and not the caller's old
    // value.
    color = Color{};
    if (text.empty()) return false;
    if (text.front() != '#') {
        for (const NamedColor& n : kNames) {
            if (EqualsIgnoreCase(text, n.name)) {
                color = Color32(n.r, n.g, n.b, 255);
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // Checked before the loop, so `digits` cannot overflow its eight places.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha starts opaque and is replaced only by the 4 and 8 digit forms.
    uint8_t ch[4] = {0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Short form: each digit stands for itself twice (#F80 is #FF8800).
        for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(digits[i] * 17);
    } else {
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
        for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    color = Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::string ToHtmlStringRGB(Color color) {
    // The conversion to bytes happens once here, so the text can hold only 256 levels per channel.
    // Alpha is left out.
    const Color32 c(color);
    return Hex(c.r) + Hex(c.g) + Hex(c.b);
}

std::string ToHtmlStringRGBA(Color color) {
    const Color32 c(color);
    return Hex(c.r) + Hex(c.g) + Hex(c.b) + Hex(c.a);
}

}  // namespace ColorUtility

}  // namespace platform
