#pragma once
// One named value of a level design, kept as text with a kind prefix ("$f:", "$b:", "$c:",
// "$p:", or plain text). Typed reads of a text with a kind's prefix that does not parse throw
// FormatError; texts written by the setters always parse.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/data/ItemColor.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

class LevelParameter {
public:
    // The one key whose new parameter is not empty: generators read it as 1 and true.
    static constexpr std::string_view CanBeMovedKey = "CanBeMoved";

    std::string name;
    std::string Text;
    // Older copies of typed values: written by the setters, never read by the typed getters.
    platform::Vector2Int Coordinate;
    game::ItemColor ItemColor = game::ItemColor::Red;
    float Float = 0.0f;

    LevelParameter() = default;
    explicit LevelParameter(std::string parameterName);

    float FloatVal() const;
    void set_FloatVal(float value);
    // The number rounded half to even.
    int32_t Int() const;
    void set_Int(int32_t value);
    bool Bool() const;
    void set_Bool(bool value);
    game::ItemColor Color() const;
    void set_Color(game::ItemColor value);
    platform::Vector2Int Coord() const;
    void set_Coord(platform::Vector2Int value);

    // The kind's empty value when the text lacks its prefix; FormatError when it has the prefix
    // but does not parse. True when every typed read of the text would succeed.
    bool IsReadable() const;

    LevelParameter Clone() const { return *this; }
    // Same name and text; the older fields are not compared.
    bool Equals(const LevelParameter& other) const { return name == other.name && Text == other.Text; }
    friend bool operator==(const LevelParameter& a, const LevelParameter& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(LevelParameter, F(name), F(Text), F(Coordinate), F(ItemColor), F(Float))
};

}  // namespace game
