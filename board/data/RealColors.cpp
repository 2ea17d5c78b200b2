/*
 * Supplies two separate sets of colours: a fixed table read by number, and a map in shared state
 * filled by decoding hex texts. The table can be read at any time, whereas the map needs
 * InitEffectColors to run first. A number outside the table yields white, so Get has a colour for
 * every input.
 */
#include "board/data/RealColors.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"

namespace game::RealColors {
namespace {

// Indexed by the number of the ItemColor, so the rows must keep to that enumeration's values.
constexpr std::array<platform::Color, 7> colors = {{
    {1.0f, 0.19f, 0.18f, 1.0f},
    {0.29f, 0.56f, 0.18f, 1.0f},
    {0.28f, 0.66f, 0.82f, 1.0f},
    {1.0f, 0.9f, 0.3f, 1.0f},
    {0.77f, 0.22f, 0.45f, 1.0f},
    {1.0f, 0.65f, 0.0f, 1.0f},
    {0.07f, 0.19f, 0.74f, 1.0f},
}};

// The effect colours' sources, in their stored order.
constexpr std::array<std::pair<ItemColor, std::string_view>, 7> _colors = {{
    {ItemColor::Red, "#FF6785"},
    {ItemColor::Blue, "#6186FF"},
    {ItemColor::Green, "#3BFF3B"},
    {ItemColor::DarkBlue, "#584FFF"},
    {ItemColor::Yellow, "#F5FF53"},
    {ItemColor::Orange, "#FFA361"},
    {ItemColor::Purple, "#D566FF"},
}};

struct EffectColors {
    platform::Dictionary<ItemColor, platform::Color> map;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Joins two hex digits into a byte and scales it to 0..1: "67" gives 6 * 16 + 7 = 103, and 103 /
// 255 is about 0.404.
float Channel(std::string_view hex, size_t at) {
    return static_cast<float>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0f;
}

}  // namespace

platform::Color Get(ItemColor color) {
    // The unsigned cast turns a negative value into a huge one, which takes the silent white
    // branch below; 7 to 99 also give white, but log an error.
    const auto index = static_cast<uint32_t>(color);
    if (index >= 100u) return platform::Color::white();
    if (index >= colors.size()) {
        platform::Debug::LogError("No chip colour for " + std::to_string(index));
        return platform::Color::white();
    }
    return colors[index];
}

int32_t GetColorsCount() { return static_cast<int32_t>(colors.size()); }

void InitEffectColors() {
    auto& map = platform::StaticState<EffectColors>::Get().map;
    map.Clear();
    map.Add(ItemColor::Unknown, platform::Color::white());
    // The channels start at 1, 3 and 5 because position 0 holds the "#".
    for (const auto& [color, hex] : _colors) map[color] = platform::Color(Channel(hex, 1), Channel(hex, 3), Channel(hex, 5), 1.0f);
}

const platform::Dictionary<ItemColor, platform::Color>& RiddleBombEffectColors() {
    return platform::StaticState<EffectColors>::Get().map;
}

}  // namespace game::RealColors
