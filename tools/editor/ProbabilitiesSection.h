#pragma once
// The generation probabilities section of the level settings: one line per chip and colour the
// level's generators drop, with its weight and its minimum and maximum on the field, and the
// chooser of chips still to add. Every edit goes straight into the level's probability record;
// the editor's field then gets a fresh generator and the editor hears that the design changed.
// The section also keeps the level's colours to generate in step with the simple chip's weights.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "platform/widgets/ListViewIcons.h"

namespace game {
class ASlotContent;
class LevelDesign;
class ProbabilityRuntime;
}  // namespace game

namespace game::editor {

class ProbabilitiesSection;

// One line of the section: a chip in one colour with its weight and field limits.
class ProbabilityEntry : public platform::Behaviour {
public:
    // The largest minimum or maximum a line takes.
    static constexpr int32_t MaxOnFieldLimit = 999;

    ProbabilityEntry() = default;
    ProbabilityEntry(const ProbabilityEntry& o)
        : Behaviour(o), _icon(o._icon), _minLabel(o._minLabel), _maxLabel(o._maxLabel),
          _probabilityLabel(o._probabilityLabel), _removeButton(o._removeButton) {}

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::InputField> _minLabel;
    platform::Handle<platform::InputField> _maxLabel;
    platform::Handle<platform::InputField> _probabilityLabel;
    platform::Handle<platform::Button> _removeButton;

    platform::Event<platform::Handle<ProbabilityEntry>> Remove;
    platform::Event<platform::Handle<ProbabilityEntry>> OnChange;

    // Fills the line without raising anything; the values go through the line's rules.
    void Initialize(platform::Handle<ProbabilitiesSection> section, platform::Handle<ASlotContent> element,
                    ItemColor colorIndex, float probability, int32_t min, int32_t max);

    const platform::Handle<ASlotContent>& Element() const { return _element; }
    const std::string& Name() const { return _name; }
    ItemColor Color() const { return _color; }
    float Probability() const { return _probability; }
    int32_t Min() const { return _min; }
    int32_t Max() const { return _max; }

    // A weight above 1 is taken for the old per-mille form and scaled down by tenths until it is
    // at most 1; a negative one (or one that is not a finite number) becomes 0.
    static float WeightRule(float value);
    static int32_t LimitRule(int32_t value);
    // The weight a designer's text means; none for empty text, text that is not a number, and
    // infinities or NaN, which no weight can be.
    static std::optional<float> ReadWeight(const std::string& text);
    // The weight as the line shows it, with three decimals.
    static std::string WeightText(float value);

    void ProbabilityInputHandler(const std::string& text);
    void MinInputHandler(const std::string& text);
    void MaxInputHandler(const std::string& text);
    void RemoveClickHandler();

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SetProbability(float value);
    void SetLimit(int32_t& field, const std::string& text);
    void ShowValues();

    platform::Handle<ProbabilitiesSection> _section;
    platform::Handle<ASlotContent> _element;
    std::string _name;
    ItemColor _color = ItemColor::Red;
    float _probability = 0.0f;
    int32_t _min = 0;
    int32_t _max = 0;
};

class ProbabilitiesSection : public platform::Behaviour {
public:
    // The chip whose weights decide the level's colours to generate.
    static constexpr const char* SimpleChipName = "SimpleChip";
    // The weight and limits a chip starts with when the designer adds it.
    static constexpr float NewEntryProbability = 0.1f;

    ProbabilitiesSection() = default;
    ProbabilitiesSection(const ProbabilitiesSection& o)
        : Behaviour(o), _entryPrefab(o._entryPrefab), AddEntryButton(o.AddEntryButton) {}
    ~ProbabilitiesSection() override;

    platform::Handle<ProbabilityEntry> _entryPrefab;
    platform::Handle<platform::Button> AddEntryButton;

    // Shows a level (or none): builds a generator over its record, when it has one, and the lines.
    void UpdateView(platform::Ref<LevelDesign> design);
    // Opens the chooser of chips to add, while the editor has a level.
    void ShowChooseWindow();
    // The level's colours to generate: each real colour in which the simple chip has a weight.
    void UpdateGenerationColors();
    // Stores one chip's weight and limits in one colour, then refreshes the lines, the editor's
    // field and the editor.
    void ChangeProbability(const std::string& name, ItemColor color, float probability, int32_t min, int32_t max);
    void ChooseHandler(const platform::ListViewIconsItemDescription& offer);

    const std::vector<platform::Handle<ProbabilityEntry>>& Entries() const { return _entries; }
    const std::vector<platform::ListViewIconsItemDescription>& Descriptions() const { return _descriptions; }
    const platform::Ref<LevelDesign>& Design() const { return _design; }
    const platform::Ref<ProbabilityRuntime>& Runtime() const { return _probabilityRuntime; }

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void BindRuntime();
    void UpdateEntries();
    void ClearEntries();
    void CreateNewEntry(const platform::Handle<ASlotContent>& element, ItemColor color, float probability, int32_t min,
                        int32_t max);
    void UpdateDescriptions();
    void EntryChangeHandler(platform::Handle<ProbabilityEntry> entry);
    void EntryRemoveHandler(platform::Handle<ProbabilityEntry> entry);

    std::vector<platform::Handle<ProbabilityEntry>> _entries;
    platform::Ref<LevelDesign> _design;
    platform::Ref<ProbabilityRuntime> _probabilityRuntime;
    std::vector<platform::ListViewIconsItemDescription> _descriptions;
};

}  // namespace game::editor
