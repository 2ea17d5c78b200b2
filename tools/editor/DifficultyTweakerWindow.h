#pragma once
// The difficulty tweaker window: one row per bonus gift of the difficulty settings file, each
// with a row per bonus chip. Every change is written to the file at once.

#include <cstdint>
#include <string>
#include <vector>

#include "match3/rules/DifficultyTweakData.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Fwd.h"
#include "platform/ui/Fwd.h"
#include "tools/editor/UIController.h"

namespace game {
class AChip;
}  // namespace game

namespace game::editor {

// One bonus chip of a gift.
class ElementProbabilityEntry : public platform::Behaviour {
public:
    ElementProbabilityEntry() = default;
    ElementProbabilityEntry(const ElementProbabilityEntry& o);
    ~ElementProbabilityEntry() override;

    // Set in the template.
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::InputField> _countInput;
    platform::Handle<platform::InputField> _probabilityLabel;

    platform::Event<platform::Handle<ElementProbabilityEntry>> OnChange;

    // The row saves the chip under its template's name.
    void Initialize(platform::Handle<AChip> element, int32_t count, float probability);
    // A bonus stored under `name`; without a chip (a name the catalogue does not know) the row
    // shows no icon and keeps the stored count and probability as they are until edited.
    void Initialize(const std::string& name, platform::Handle<AChip> element, int32_t count, float probability);
    platform::Handle<AChip> Element() const { return _element; }
    const std::string& Name() const { return _name; }
    int32_t Count() const { return _count; }
    void set_Count(int32_t value);
    float Probability() const { return _probability; }
    void set_Probability(float value);
    void CountChangedHandler(const std::string& text);
    void ProbabilityChangedHandler(const std::string& text);
    // The bonus as the row would save it.
    ElementProbabilityData Data() const;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void ShowValues();

    platform::Handle<AChip> _element;
    std::string _name;
    int32_t _count = 0;
    float _probability = 0.0f;
};

// One gift: its bonus rows, moves left and maximum spawn count.
class BonusesGiftEntry : public platform::Behaviour {
public:
    BonusesGiftEntry() = default;
    BonusesGiftEntry(const BonusesGiftEntry& o);
    ~BonusesGiftEntry() override;

    // Set in the template.
    platform::Handle<ElementProbabilityEntry> _entryPrefab;
    platform::Handle<platform::Transform> _bonusesSection;
    platform::Handle<platform::InputField> _movesLeftInput;
    platform::Handle<platform::InputField> _maxSpawnCountInput;

    std::vector<platform::Handle<ElementProbabilityEntry>> BonusProbabilities;
    platform::Event<platform::Handle<BonusesGiftEntry>> OnChange;

    void Initialize(const BonusGiftData& data);
    int32_t MovesLeft() const { return _movesLeft; }
    void set_MovesLeft(int32_t value);
    int32_t MaxSpawnCount() const { return _maxSpawnCount; }
    void set_MaxSpawnCount(int32_t value);
    void MovesLeftChangedHandler(const std::string& text);
    void MaxSpawnCountChangedHandler(const std::string& text);
    void DataChangeHandler(platform::Handle<ElementProbabilityEntry> entry);
    // The gift as loaded, with the row's moves left, maximum spawn count and bonuses; fields the
    // row does not show keep their loaded values.
    BonusGiftData Data() const;

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    BonusGiftData _data;
    int32_t _movesLeft = 0;
    int32_t _maxSpawnCount = 0;
};

class DifficultyTweakerWindow : public platform::Behaviour, public IDifficultyTweakerWindow {
public:
    DifficultyTweakerWindow() = default;
    DifficultyTweakerWindow(const DifficultyTweakerWindow& o);
    ~DifficultyTweakerWindow() override;

    // Set in the scene.
    platform::Handle<BonusesGiftEntry> _entryPrefab;
    platform::Handle<platform::Transform> _panel;
    platform::Handle<platform::Button> _closeButton;

    void Show() override;
    void Close();
    BonusGiftData GetEmptyBonusGiftData() const;
    void CreateBonusGiftEntry(const BonusGiftData& data);
    void DataChangeHandler(platform::Handle<BonusesGiftEntry> entry);
    void SaveEntriesData();
    void ClearEntries();
    const std::vector<platform::Handle<BonusesGiftEntry>>& Entries() const { return _entries; }

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::vector<platform::Handle<BonusesGiftEntry>> _entries;
};

}  // namespace game::editor
