#pragma once
// The goals section of the level settings: one line per goal of the current level (one per colour
// in use for a colour goal, whose colours share one record), each with its count to collect and
// the number of matching targets already placed on the field. Every change rewrites the level's
// goal list from the lines and tells the editor the design changed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "platform/widgets/ListViewIcons.h"

namespace game {
class ALevelGoal;
class LevelDesign;
class LevelGoalInfo;
}  // namespace game

namespace game::editor {

class GoalsSection;

// One line: icon, on-field number, caption and count, remove button.
class GoalEntry : public platform::Behaviour {
public:
    static constexpr const char* FillCaption = "Заполнить";
    static constexpr const char* CollectAllCaption = "Собрать\nВсё";
    static constexpr const char* CollectCaption = "Собрать";

    GoalEntry() = default;
    GoalEntry(const GoalEntry& o)
        : Behaviour(o), _icon(o._icon), _onField(o._onField), _toCollectHeader(o._toCollectHeader),
          _toCollect(o._toCollect), _removeButton(o._removeButton) {}

    // Set in the template.
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::InputField> _onField;
    platform::Handle<platform::TextLabel> _toCollectHeader;
    platform::Handle<platform::InputField> _toCollect;
    platform::Handle<platform::Button> _removeButton;

    // The record the line edits; a colour goal's lines share theirs.
    platform::Ref<LevelGoalInfo> Info;
    // -1 plain goal; 0 to 6 a colour; 102 any colour; a skinned goal's skin.
    int32_t Index = -1;

    void Initialize(GoalsSection* section, platform::Ref<LevelGoalInfo> record, int32_t index);
    void UpdateOnFieldCounter();

    ALevelGoal* Prefab() const;
    bool NeedDestroyAllTargetsOnTheField() const { return _needDestroyAllTargetsOnTheField; }
    int32_t CurrentTargetsOnTheField() const { return _currentTargetsOnTheField; }
    // The line's count in its own record. Only the plain goal's "count" is added when missing.
    int32_t Count() const;
    void SetCount(int32_t count);

    void ToCollectEditedHandler(const std::string& text);
    void RemoveClickHandler();

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void UpdateIcon();
    void UpdateToCollectLabel();

    platform::Handle<GoalsSection> _goalsSection;
    platform::Handle<ALevelGoal> _prefab;
    bool _needDestroyAllTargetsOnTheField = false;
    int32_t _currentTargetsOnTheField = 0;
};

class GoalsSection : public platform::Behaviour {
public:
    GoalsSection() = default;
    GoalsSection(const GoalsSection& o) : Behaviour(o), _entryPrefab(o._entryPrefab), AddEntryButton(o.AddEntryButton) {}

    // Set in the template.
    platform::Handle<GoalEntry> _entryPrefab;
    platform::Handle<platform::Button> AddEntryButton;

    // The one record of each colour goal, by the name of its target, in the order met.
    platform::Dictionary<std::string, platform::Ref<LevelGoalInfo>> ColoredInfo;

    // Shows a level; none clears the section.
    void UpdateView(platform::Ref<LevelDesign> design);
    // Recounts the targets of every line on the field, then rewrites the design.
    void UpdateOnFieldCounters();
    // Rewrites the level's goal list from the lines.
    void UpdateDesign();
    void RemoveEntry(platform::Handle<GoalEntry> line);

    void AddEntryClickHandler();
    void ChooseHandler(const platform::ListViewIconsItemDescription& offer);
    bool AlreadyHasSameGoal(ALevelGoal& goal, int32_t index) const;

    // The lines in display order.
    std::vector<platform::Handle<GoalEntry>> Entries() const;
    const std::vector<platform::ListViewIconsItemDescription>& Descriptions() const { return _descriptions; }
    const platform::Ref<LevelDesign>& Design() const { return _design; }

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    // A line, or a record the loaded scene cannot show, kept as it is in its place.
    struct Item {
        platform::Handle<GoalEntry> line;
        platform::Ref<LevelGoalInfo> kept;
    };

    void ClearGoals();
    void AddNewEntry(platform::Ref<LevelGoalInfo> record);
    void ProccessColoredGoal(const platform::Ref<LevelGoalInfo>& record);
    void AddLine(platform::Ref<LevelGoalInfo> record, int32_t index);
    bool HasLine(const LevelGoalInfo* record, int32_t index) const;
    void UpdateDescriptions();

    platform::Ref<LevelDesign> _design;
    std::vector<Item> _items;
    std::vector<platform::ListViewIconsItemDescription> _descriptions;
};

}  // namespace game::editor
