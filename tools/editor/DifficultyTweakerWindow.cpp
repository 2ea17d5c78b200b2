#include "tools/editor/DifficultyTweakerWindow.h"

#include "features/boosters/DifficultyTweakData.h"
#include "board/contents/AChip.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

ElementProbabilityEntry::ElementProbabilityEntry(const ElementProbabilityEntry& o)
    : Behaviour(o), _icon(o._icon), _countInput(o._countInput), _probabilityLabel(o._probabilityLabel) {}
ElementProbabilityEntry::~ElementProbabilityEntry() = default;
void ElementProbabilityEntry::Initialize(platform::Handle<AChip> element, int32_t count, float probability) {
    _element = element;
    _count = count;
    _probability = probability;
}
void ElementProbabilityEntry::set_Count(int32_t value) { _count = value; }
void ElementProbabilityEntry::set_Probability(float value) { _probability = value; }
void ElementProbabilityEntry::CountChangedHandler(const std::string& text) { (void)text; }
void ElementProbabilityEntry::ProbabilityChangedHandler(const std::string& text) { (void)text; }
void ElementProbabilityEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_countInput);
    remap.Remap(_probabilityLabel);
}

BonusesGiftEntry::BonusesGiftEntry(const BonusesGiftEntry& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _bonusesSection(o._bonusesSection), _movesLeftInput(o._movesLeftInput),
      _maxSpawnCountInput(o._maxSpawnCountInput) {}
BonusesGiftEntry::~BonusesGiftEntry() = default;
void BonusesGiftEntry::Initialize(const BonusGiftData& data) {
    _movesLeft = data.MovesLeft;
    _maxSpawnCount = data.MaxSpawnCount;
}
void BonusesGiftEntry::set_MovesLeft(int32_t value) { _movesLeft = value; }
void BonusesGiftEntry::set_MaxSpawnCount(int32_t value) { _maxSpawnCount = value; }
void BonusesGiftEntry::MovesLeftChangedHandler(const std::string& text) { (void)text; }
void BonusesGiftEntry::MaxSpawnCountChangedHandler(const std::string& text) { (void)text; }
void BonusesGiftEntry::DataChangeHandler(platform::Handle<ElementProbabilityEntry> entry) { (void)entry; }
void BonusesGiftEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(_bonusesSection);
    remap.Remap(_movesLeftInput);
    remap.Remap(_maxSpawnCountInput);
}

DifficultyTweakerWindow::DifficultyTweakerWindow(const DifficultyTweakerWindow& o)
    : Behaviour(o), _entryPrefab(o._entryPrefab), _panel(o._panel), _closeButton(o._closeButton) {}
DifficultyTweakerWindow::~DifficultyTweakerWindow() = default;
void DifficultyTweakerWindow::Show() {}
void DifficultyTweakerWindow::Close() {}
BonusGiftData DifficultyTweakerWindow::GetEmptyBonusGiftData() const { return {}; }
void DifficultyTweakerWindow::CreateBonusGiftEntry(const BonusGiftData& data) { (void)data; }
void DifficultyTweakerWindow::DataChangeHandler(platform::Handle<BonusesGiftEntry> entry) { (void)entry; }
void DifficultyTweakerWindow::SaveEntriesData() {}
void DifficultyTweakerWindow::ClearEntries() {}
void DifficultyTweakerWindow::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_entryPrefab);
    remap.Remap(_panel);
    remap.Remap(_closeButton);
}

}  // namespace game::editor
