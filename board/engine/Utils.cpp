/*
 * Implements the grid distances, the conversion between field positions and slots, and the parsing
 * and building of text. Both conversions read the slot spacing from the Project hub on each call,
 * so they need the hub to exist and follow a changed spacing at once. The two parsers report bad
 * input by throwing FormatError, and the other text functions work on their arguments alone, apart
 * from GenerateKey's random source.
 */
#include "board/engine/Utils.h"

#include <cmath>
#include <cstdlib>

#include "board/engine/Project.h"
#include "platform/math/Mathf.h"
#include "platform/random/SubtractiveRandom.h"
#include "platform/regex/Regex.h"
#include "platform/text/Number.h"
#include "platform/text/Utf16.h"

namespace game::Utils {
namespace {

float DistanceBetweenSlots() {
    platform::Handle<Project> hub = Project::Main();
    if (!hub) throw platform::NullReferenceError("No board hub object: slot positions need its slot spacing.");
    return hub->DistanceBetweenSlots;
}

}  // namespace

// Steps when only straight moves are allowed; EightSideDistanceTo also allows slanted ones. From
// (0, 0) to (3, -2) they give 5 and 3.
int32_t FourSideDistanceTo(platform::Vector2Int c, platform::Vector2Int destination) {
    return std::abs(destination.x - c.x) + std::abs(destination.y - c.y);
}

int32_t EightSideDistanceTo(platform::Vector2Int c, platform::Vector2Int destination) {
    return std::max(std::abs(destination.x - c.x), std::abs(destination.y - c.y));
}

bool DistanceIsMoreThen(platform::Vector2 v, float maxDistance) {
    // Besides saving the multiplication, the box test settles a negative limit, whose sign
    // squaring would lose: with -1, even the zero vector counts as farther. A length equal to the
    // limit is not more, and DistanceIsLessThen accepts it.
    if (std::fabs(v.x) > maxDistance || std::fabs(v.y) > maxDistance) return true;
    return v.x * v.x + v.y * v.y > maxDistance * maxDistance;
}

bool DistanceIsLessThen(platform::Vector2 v, float maxDistance) {
    if (std::fabs(v.x) > maxDistance || std::fabs(v.y) > maxDistance) return false;
    return v.x * v.x + v.y * v.y <= maxDistance * maxDistance;
}

platform::Vector2 Rotate(platform::Vector2 v, float angle) {
    const float a = angle * platform::Mathf::PI / 180.0f;
    const float cos = platform::Mathf::Cos(a), sin = platform::Mathf::Sin(a);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

float Angle(platform::Vector2 v) {
    const float angle = platform::Vector2::Angle(v, {1.0f, 0.0f});
    // The angle to (1, 0) has no sign, so vectors pointing down are mirrored: (0, -1) measures 90
    // and gives 270.
    return v.y < 0.0f ? 360.0f - angle : angle;
}

platform::Vector2Int TransformPosToSlotPos(platform::Vector2 position) {
    const float d = DistanceBetweenSlots();
    // Inverse of SlotPosToLocalPosOnTheField. With a spacing of 2, position 5 gives 5 / 2 - 0.5 =
    // 2, and slot 2 maps back to 5. Borders fall on halves: position 2 gives 0.5 and slot 0,
    // position 4 gives 1.5 and slot 2.
    const float x = position.x / d - 0.5f;
    const float y = position.y / d - 0.5f;
    return {platform::Mathf::RoundToInt(x), platform::Mathf::RoundToInt(y)};
}

platform::Vector2 SlotPosToLocalPosOnTheField(platform::Vector2 slotPosition) {
    const float d = DistanceBetweenSlots();
    return {(slotPosition.x + 0.5f) * d, (slotPosition.y + 0.5f) * d};
}

platform::Vector2 SlotPosToLocalPosOnTheField(platform::Vector2Int position) {
    return SlotPosToLocalPosOnTheField(platform::Vector2{static_cast<float>(position.x), static_cast<float>(position.y)});
}

platform::Vector2Int ParseVector2Int(std::string_view raw) {
    // Not anchored, so text around the pair is ignored. Blanks are accepted only after the comma,
    // and decimals do not match.
    static const platform::Regex pattern(R"(\((?<x>-?\d+)\,\s*(?<y>-?\d+)\))");
    const platform::Match m = pattern.Match(raw);
    int32_t x = 0, y = 0;
    // Digits can match and still not fit 32 bits; the parse then fails and throws the same error.
    if (!m.Success || !platform::TryParseInt32(m.Groups("x").Value, x) ||
        !platform::TryParseInt32(m.Groups("y").Value, y))
        throw platform::FormatError("Can't to parse \"" + std::string(raw) +
                                    "\" to int2 format. It must have next format: (int,int)");
    return {x, y};
}

platform::Vector2 ParseVector2(std::string_view raw) {
    std::string plain;
    // Parentheses are dropped wherever they stand, so they need not be paired.
    for (char c : raw)
        if (c != '(' && c != ')') plain.push_back(c);
    const size_t comma = plain.find(',');
    if (comma == std::string::npos) throw platform::FormatError("Can't parse \"" + std::string(raw) + "\" as a 2-vector.");
    std::string_view second = std::string_view(plain).substr(comma + 1);
    // Cuts off anything after a second comma: "(1.5,2,7)" gives (1.5, 2).
    second = second.substr(0, second.find(','));
    float x = 0.0f, y = 0.0f;
    if (!platform::TryParseSingle(std::string_view(plain).substr(0, comma), x) ||
        !platform::TryParseSingle(second, y))
        throw platform::FormatError("Can't parse \"" + std::string(raw) + "\" as a 2-vector.");
    return {x, y};
}

double CheckSum(std::string_view text) {
    const std::u16string units = platform::utf16::ToUtf16(text);
    double sum = 0.0;
    uint32_t previous = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t unit = units[i];
        // Unsigned, so that overflow wraps instead of being undefined. For "ab" (97, 98) the
        // products are 1 * 1 * 98 = 98 and 2 * 98 * 99 = 19404, and the sum is 19502.
        const uint32_t product = static_cast<uint32_t>(i + 1) * (previous + 1u) * (unit + 1u);
        // The wrapped product is read as signed, so one of 2^31 or more lowers the sum. Changing
        // this cast would change the sums of longer texts.
        sum += static_cast<double>(static_cast<int32_t>(product));
        previous = unit;
    }
    return sum;
}

std::string GenerateKey(int32_t length) {
    static constexpr std::string_view chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
    std::string key;
    if (length < 1) return key;
    platform::SubtractiveRandom source;
    key.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        key.push_back(chars[static_cast<size_t>(source.Next(static_cast<int32_t>(chars.size())))]);
    return key;
}

std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix, bool addSpaces) {
    std::string_view s = name;
    // The prefix goes first and the suffix is sought in what is left, so the two cannot claim the
    // same characters. The size test for the suffix keeps the subtraction from wrapping below
    // zero.
    if (!prefix.empty() && s.substr(0, prefix.size()) == prefix) s.remove_prefix(prefix.size());
    if (!suffix.empty() && s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix)
        s.remove_suffix(suffix.size());
    return addSpaces ? NameFormat(s) : std::string(s);
}

std::string NameFormat(std::string_view name) {
    // Matches positions, not characters, so blanks are inserted and nothing is replaced:
    // "BigRedChip" becomes "Big Red Chip", and "ABC" becomes "A B C".
    static const platform::Regex pattern("(?<=.)(?=[A-Z])");
    return pattern.Replace(name, " ");
}

}  // namespace game::Utils
