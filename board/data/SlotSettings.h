#pragma once
// One active slot of a level design and the contents lying in it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/ParameterList.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/math/VectorInt.h"

namespace game {

// One content of a slot: a template name, its kind and its settings.
class SlotContent : public ILevelParameters {
public:
    enum class Type : int32_t { Chip = 0, Block = 1, Modifier = 2, Cover = 3, Unknown = 4 };
    PLATFORM_NESTED_ENUM(Type, Chip, Block, Modifier, Cover, Unknown)

    static constexpr std::string_view SkinKey = "skin";
    static constexpr std::string_view LayerKey = "layer";

    std::string name;
    Type type = Type::Chip;
    ParameterList parameters;

    SlotContent() = default;
    // A new content measures one slot: "xsize" and "ysize" are the number 1.
    SlotContent(std::string contentName, Type contentType);

    // Find or create: reading a key adds it.
    platform::Ref<LevelParameter> Item(std::string_view key);
    bool HasParameter(std::string_view index) const { return Parameters::Has(parameters, index); }
    ParameterPrefixView FindAllStartWith(std::string prefix) const override;
    // Removes every parameter of that name.
    void RemoveParameter(std::string_view key) { Parameters::RemoveAll(parameters, key); }

    // Size in slots; reading creates a missing "xsize" or "ysize", which then reads 0.
    platform::Vector2Int RectangularSize();
    void set_RectangularSize(platform::Vector2Int size);

    SlotContent Clone() const;
    bool Equals(const SlotContent& other) const;
    friend bool operator==(const SlotContent& a, const SlotContent& b) { return a.Equals(b); }
    int32_t GetHashCode() const;

    PLAT_RECORD(SlotContent, F(name), F(type), F(parameters))
};

// An active slot: its coordinate and, in insertion order, at most one chip, one block and one
// cover and any number of modifiers.
class SlotSettings {
public:
    std::vector<platform::Ref<SlotContent>> Content;
    platform::Vector2Int Position;

    SlotSettings() = default;
    explicit SlotSettings(platform::Vector2Int position) : Position(position) {}

    // The first content of that kind, or none.
    platform::Ref<SlotContent> Chip() const { return FirstOfType(SlotContent::Type::Chip); }
    platform::Ref<SlotContent> Block() const { return FirstOfType(SlotContent::Type::Block); }
    platform::Ref<SlotContent> Cover() const { return FirstOfType(SlotContent::Type::Cover); }
    // Removes every content of that kind, then appends the given one retyped to it.
    void set_Chip(const platform::Ref<SlotContent>& value) { SetOfType(SlotContent::Type::Chip, value); }
    void set_Block(const platform::Ref<SlotContent>& value) { SetOfType(SlotContent::Type::Block, value); }
    void set_Cover(const platform::Ref<SlotContent>& value) { SetOfType(SlotContent::Type::Cover, value); }

    // The block, else the chip.
    platform::Ref<SlotContent> Current() const;
    // The content shown on top: cover, block, chip, else the last content.
    platform::Ref<SlotContent> GetCurrentContent() const;
    bool HasContent(std::string_view contentName) const { return GetContentByName(contentName) != nullptr; }
    platform::Ref<SlotContent> GetContentByName(std::string_view contentName) const;
    // From the end of the list, the first content with a "color" parameter.
    platform::Ref<SlotContent> GetColoredContent() const;
    // From the end of the list, the first content of that kind.
    platform::Ref<SlotContent> GetContentByType(SlotContent::Type contentType) const;
    void RemoveContent(std::string_view contentName);
    void AddContent(const platform::Ref<SlotContent>& content) { Content.push_back(content); }

    // Contents cloned in order, then the chip and the block moved to the end.
    SlotSettings Clone() const;
    bool Equals(const SlotSettings& other) const;
    friend bool operator==(const SlotSettings& a, const SlotSettings& b) { return a.Equals(b); }
    int32_t GetHashCode() const { return Position.x ^ (Position.y << 2); }

    PLAT_RECORD(SlotSettings, F(Content, "content"), F(Position, "position"))

private:
    platform::Ref<SlotContent> FirstOfType(SlotContent::Type contentType) const;
    void SetOfType(SlotContent::Type contentType, const platform::Ref<SlotContent>& value);
};

}  // namespace game
