/*
 * Keeps the contents of a slot in one ordered list and answers questions about them by scanning
 * it. No separate chip, block or cover is stored: each is found by its type, and setting one
 * removes the old entries of that type before appending the new one. List order therefore matters,
 * both to the lookups that run from the end and to equality. Contents are shared records, so a
 * change made through a returned one shows in the slot.
 */
#include "board/data/SlotSettings.h"

#include <algorithm>
#include <functional>

namespace game {

using platform::Ref;

SlotContent::SlotContent(std::string contentName, Type contentType) : name(std::move(contentName)), type(contentType) {
    set_RectangularSize({1, 1});
}

Ref<LevelParameter> SlotContent::Item(std::string_view key) { return Parameters::FindOrCreate(parameters, key); }

ParameterPrefixView SlotContent::FindAllStartWith(std::string prefix) const {
    return ParameterPrefixView(parameters, std::move(prefix));
}

// Not const, because Item appends a missing key; a mere size query can thus lengthen the parameter
// list and alter later comparisons.
platform::Vector2Int SlotContent::RectangularSize() { return {Item("xsize")->Int(), Item("ysize")->Int()}; }

void SlotContent::set_RectangularSize(platform::Vector2Int size) {
    Item("xsize")->set_FloatVal(static_cast<float>(size.x));
    Item("ysize")->set_FloatVal(static_cast<float>(size.y));
}

SlotContent SlotContent::Clone() const {
    SlotContent copy;
    copy.name = name;
    copy.type = type;
    copy.parameters = Parameters::Clone(parameters);
    return copy;
}

bool SlotContent::Equals(const SlotContent& other) const {
    return name == other.name && type == other.type && Parameters::Equal(parameters, other.parameters);
}

int32_t SlotContent::GetHashCode() const {
    // Parameters are left out, so contents that differ only in them share a hash, and editing them
    // does not change it. The sum is unsigned so that it wraps instead of overflowing.
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<std::string>{}(name)) + static_cast<uint32_t>(type));
}

Ref<SlotContent> SlotSettings::FirstOfType(SlotContent::Type contentType) const {
    for (const auto& c : Content)
        if (c && c->type == contentType) return c;
    return nullptr;
}

void SlotSettings::SetOfType(SlotContent::Type contentType, const Ref<SlotContent>& value) {
    // Keep the value alive even when it is itself one of the removed contents.
    Ref<SlotContent> keep = value;
    std::erase_if(Content, [&](const auto& c) { return c && c->type == contentType; });
    // An empty value only clears the type: nothing is appended.
    if (keep) {
        keep->type = contentType;
        AddContent(keep);
    }
}

Ref<SlotContent> SlotSettings::Current() const {
    if (auto block = Block()) return block;
    return Chip();
}

Ref<SlotContent> SlotSettings::GetCurrentContent() const {
    if (auto cover = Cover()) return cover;
    if (auto block = Block()) return block;
    if (auto chip = Chip()) return chip;
    // Reached when the slot holds only other kinds, such as modifiers; the one added last is
    // taken.
    return Content.empty() ? nullptr : Content.back();
}

Ref<SlotContent> SlotSettings::GetContentByName(std::string_view contentName) const {
    for (const auto& c : Content)
        if (c && c->name == contentName) return c;
    return nullptr;
}

Ref<SlotContent> SlotSettings::GetColoredContent() const {
    for (auto it = Content.rbegin(); it != Content.rend(); ++it)
        if (*it && (*it)->HasParameter("color")) return *it;
    return nullptr;
}

Ref<SlotContent> SlotSettings::GetContentByType(SlotContent::Type contentType) const {
    for (auto it = Content.rbegin(); it != Content.rend(); ++it)
        if (*it && (*it)->type == contentType) return *it;
    return nullptr;
}

void SlotSettings::RemoveContent(std::string_view contentName) {
    auto it = std::find_if(Content.begin(), Content.end(), [&](const auto& c) { return c && c->name == contentName; });
    if (it != Content.end()) Content.erase(it);
}

SlotSettings SlotSettings::Clone() const {
    SlotSettings copy(Position);
    copy.Content = CloneRefList(Content);
    // Replacing a content moves it to the end, so [block, chip, modifier] becomes [block,
    // modifier, chip] here and [modifier, chip, block] after the next line. As Equals compares in
    // order, such a copy does not equal its source.
    if (auto chip = copy.Chip()) copy.set_Chip(platform::MakeRef<SlotContent>(chip->Clone()));
    if (auto block = copy.Block()) copy.set_Block(platform::MakeRef<SlotContent>(block->Clone()));
    return copy;
}

bool SlotSettings::Equals(const SlotSettings& other) const {
    return Position == other.Position && RefListEquals(Content, other.Content);
}

}  // namespace game
