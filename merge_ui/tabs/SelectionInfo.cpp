/*
 * Keeps track of the selected merge item and writes its state into a set of text labels. OnEnable
 * takes the item the info panel already shows and subscribes to slot selection; from then on
 * SlotSelectionHandler replaces the two stored handles. Update calls Refresh each frame, which
 * reads through those handles, so changing values such as charges need no events of their own.
 * OnDisable ends the subscription and forgets the item.
 */
#include "merge_ui/tabs/SelectionInfo.h"

#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "merge/contents/ASpawner.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {

// Callers build the text before this call runs, so hasData alone cannot guard a null item; that is
// why each caller also tests its pointer in the text argument.
void Show(const platform::Handle<platform::TextLabel>& label, bool hasData, const std::string& text) {
    if (label) label->set_text(hasData ? text : std::string());
}

std::string Number(const char* prefix, int32_t value) { return std::string(prefix) + std::to_string(value); }

#if defined(MORV_DEVELOPER_BUILD) && MORV_DEVELOPER_BUILD
constexpr bool DeveloperBuild = true;
#else
constexpr bool DeveloperBuild = false;
#endif

}  // namespace

void SelectionInfo::Awake() {
    if (!DeveloperBuild) set_enabled(false);
}

void SelectionInfo::OnEnable() {
    Project::OnSlotSelection() += platform::Bind(this, &SelectionInfo::SlotSelectionHandler);
    _listening = true;
    // The selection event reports later changes only, so an item selected before enabling is taken
    // from the panel.
    AMergeContent* current = _infoPanel ? _infoPanel->CurrentElement() : nullptr;
    _currentContent = platform::Handle<AMergeContent>(current);
    _currentSpawner = platform::Handle<ASpawner>(dynamic_cast<ASpawner*>(current));
}

void SelectionInfo::OnDisable() {
    // The flag pairs each removal with an earlier subscription, so disabling without having
    // listened removes nothing.
    if (_listening) Project::OnSlotSelection() -= platform::Bind(this, &SelectionInfo::SlotSelectionHandler);
    _listening = false;
    _currentContent = {};
    _currentSpawner = {};
}

void SelectionInfo::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(_infoPanel);
    // The list holds addresses because an initializer list copies its elements; remapping copies
    // would leave the members unchanged.
    for (auto* label : {&_name, &_grade, &_startDrop, &_maxDrop, &_restoreDrop, &_speedupDrop, &_adsDrop, &_timeLeft,
                        &_isCooldownComplete, &_charges, &_readyStacks, &_drops, &_spawnCost})
        remap.Remap(*label);
}

// An empty slot, or a block of another kind, clears the handles. An item that is no spawner sets
// the first handle only, which blanks the spawner labels.
void SelectionInfo::SlotSelectionHandler(Slot* slot) {
    ABlock* block = slot ? slot->Block() : nullptr;
    _currentContent = platform::Handle<AMergeContent>(dynamic_cast<AMergeContent*>(block));
    _currentSpawner = platform::Handle<ASpawner>(dynamic_cast<ASpawner*>(block));
}

AMergeContent* SelectionInfo::CurrentContent() const { return _currentContent ? _currentContent.Get() : nullptr; }
ASpawner* SelectionInfo::CurrentSpawner() const { return _currentSpawner ? _currentSpawner.Get() : nullptr; }

void SelectionInfo::Update() { Refresh(); }

void SelectionInfo::Refresh() {
    AMergeContent* item = CurrentContent();
    ASpawner* spawner = CurrentSpawner();
    Show(_name, item, item ? item->name() : std::string());
    Show(_grade, item, item ? Number("Grade:", item->Layer()) : std::string());
    // The fraction is cut off, not rounded: 12.9 shows as "TimeLeft:12".
    Show(_timeLeft, spawner, spawner ? Number("TimeLeft:", platform::TruncToInt32(spawner->TimeLeft())) : std::string());

    // Points into the spawner's own RunData, so it is used within this call and not stored. A
    // spawner without run data blanks the five labels below but keeps its name, grade and time.
    const SpawnerRuntimeData* run = spawner && spawner->RunData ? &*spawner->RunData : nullptr;
    Show(_drops, run, run ? Number("Drops:", spawner->GetLeftDropCount()) : std::string());
    Show(_isCooldownComplete, run,
         run ? std::string("Complete:") + (run->IsCooldownComplete ? "True" : "False") : std::string());
    Show(_charges, run, run ? Number("Charges:", run->ChargesLeft) : std::string());
    Show(_readyStacks, run, run ? Number("ReadyStacks:", run->ReadyStacksCount) : std::string());

    // Grade data is asked for only above layer 0; a spawner at layer 0 leaves the six labels below
    // empty.
    const SpawnData* grade = spawner && spawner->Layer() > 0 ? spawner->ActualGradeData() : nullptr;
    Show(_spawnCost, grade, grade ? Number("SpawnCost:", grade->SpawnCost) : std::string());
    Show(_startDrop, grade, grade ? Number("StartDrop:", grade->StartDropsCount) : std::string());
    Show(_maxDrop, grade, grade ? Number("MaxDrop:", grade->MaxDropsCount) : std::string());
    Show(_restoreDrop, grade, grade ? Number("RestoreDrop:", grade->RestoreDropsCount) : std::string());
    Show(_speedupDrop, grade, grade ? Number("SpeedupDrop:", grade->RestoreDropsCountForSpeedup) : std::string());
    Show(_adsDrop, grade, grade ? Number("AdsDrop:", grade->RestoreDropsCountForAds) : std::string());
}

}  // namespace game
