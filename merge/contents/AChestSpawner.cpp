/*
 * Takes a chest from waiting, through its timed opening, to handing out its last item. The
 * presence of drop data separates a waiting chest from a started one, and _secondsToOpen above
 * zero holds the drops back. The first tap generates the set and stamps StartTime; UpdateState
 * then works out the remaining time from the clock, and later taps reach SpawnPrefab through
 * ASpawner. Freeze and SetRuntimeData carry the opening through storage by recording when it
 * stopped and moving StartTime forward.
 */
#include "merge/contents/AChestSpawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotView.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/contents/Storage.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"

namespace game {

namespace {

constexpr int64_t TicksPerSecond = 10'000'000;
constexpr const char* OtherChestOpeningToken = "popup_otherchestopening";

int64_t NowTicks() { return platform::DateTime::Now().Ticks(); }

// A missing parameter gives none and leaves `error` alone; unreadable text gives none and fills
// `error`. Callers use that difference to log damaged data but stay quiet about a chest that was
// never opened.
std::optional<DropData> ReadDrops(SlotContent* content, std::string& error) {
    if (!content || !content->HasParameter(AChestSpawner::DropDataKey)) return std::nullopt;
    try {
        return platform::JsonUtility::FromJson<DropData>(content->Item(AChestSpawner::DropDataKey)->Text);
    } catch (const platform::Exception& e) {
        error = e.Message();
        return std::nullopt;
    }
}

}  // namespace

ChestConfiguration* AChestSpawner::ChestConfig() const { return dynamic_cast<ChestConfiguration*>(Configuration()); }

// Real time since StartTime scaled by DevtimeMultiplier: with a multiplier of 2, 30 real seconds
// count as 60. The tick difference is divided as a double and narrowed to float only at the end.
float AChestSpawner::ElapsedSeconds() {
    if (!_dropRuntimeData) return 0.0f;
    const double seconds = static_cast<double>(NowTicks() - _dropRuntimeData->StartTime) / TicksPerSecond;
    return static_cast<float>(DevtimeMultiplier() * seconds);
}

int32_t AChestSpawner::SpeedUpPrice() const {
    // A container without a price per time cannot be sped up for gems.
    if (!_dropRuntimeData || _dropRuntimeData->PriceForTime < 1 || _secondsToOpen <= 0) return 0;
    // PriceForTime is the number of seconds one unit of price covers, and a started unit is
    // charged in full: 125 seconds left at 60 per unit cost 3.
    return static_cast<int32_t>(std::ceil(static_cast<double>(_secondsToOpen) / _dropRuntimeData->PriceForTime));
}

// A chest that has begun to open no longer merges, whatever its grade allows, since it already
// holds a generated set.
bool AChestSpawner::IsMergable() const {
    if (!IsWaiting()) return false;
    ChestConfiguration* config = ChestConfig();
    const ContainerData* data = config ? config->GetContainerData(Layer()) : nullptr;
    return data && data->CanMerge;
}

bool AChestSpawner::HasDrops() const { return !IsWaiting() && GetLeftDropCount() > 0; }

// A waiting chest reports the count configured for its grade, a started one the items really left.
// HasDrops therefore checks IsWaiting first, or an untouched chest would seem ready to drop.
int32_t AChestSpawner::GetLeftDropCount() const {
    if (_dropRuntimeData) return static_cast<int32_t>(_dropRuntimeData->Drops.size());
    ChestConfiguration* config = ChestConfig();
    return config ? config->GetDropsCount(Layer()) : 0;
}

// Chests on the board are judged by their running timer, stored ones by the FreezeTime in their
// saved data, because Freeze sets the timer to zero.
bool AChestSpawner::IsAnyChestOpening() {
    if (auto contents = RuntimeContentManager())
        for (const auto& handle : contents->All)
            if (auto* chest = dynamic_cast<AChestSpawner*>(handle.Get()); chest && chest->_secondsToOpen > 0)
                return true;
    if (Storage* storage = Storage::SharedInstance())
        for (const auto& record : storage->GetAllChests())
            if (IsOpening(record.get())) return true;
    return false;
}

bool AChestSpawner::IsOpening(SlotContent* content) {
    std::string error;
    const std::optional<DropData> drops = ReadDrops(content, error);
    return drops && drops->FreezeTime > 0;
}

void AChestSpawner::SetDropsRuntimeData(int32_t layer) {
    ChestConfiguration* config = ChestConfig();
    if (!config || config->GradesCount() < 1) {
        platform::Debug::LogError(Utils::FormatText("{0} has no container data; it cannot open.", name()),
                                  gameObject());
        return;
    }
    // Grades count from 1, so 0 or less is read as grade 1. A grade the configuration lacks takes
    // the container of the last one but still passes the requested number to GenerateDrops.
    layer = std::max(layer, 1);
    const ContainerData* container = config->GetContainerData(layer);
    if (!container) {
        platform::Debug::LogError(Utils::FormatText("{0} No container data for layer {1} found! Last layer {2} taken",
                                                    name(), layer, config->GradesCount()),
                                  gameObject());
        container = config->GetLastData();
    }
    _dropRuntimeData = config->GenerateDrops(*container, layer);
    _dropRuntimeData->StartTime = NowTicks();
    // Set here and not left to the next UpdateState, so that a second tap, or a tap on another
    // timed chest, already finds this one opening.
    _secondsToOpen = static_cast<float>(_dropRuntimeData->SecondsBeforeDrop);
    std::string names;
    for (const ItemData& item : _dropRuntimeData->Drops) names += (names.empty() ? "" : ",") + item.Name;
    platform::Debug::Log(Utils::FormatText("Generated drop data for {0}, layer {1}\n{2}", name(), layer, names),
                         gameObject());
    Project::DataChanged().Invoke(this);
}

// The tap that starts the opening returns null and spawns nothing; so does a tap while the timer
// runs. Once open, the tap goes to the base spawner.
AMergeContent* AChestSpawner::TapSpawn(int32_t& layerIndex, const ItemData* predefinedDropData) {
    layerIndex = Layer() - 1;
    if (!IsWaiting()) {
        if (_secondsToOpen > 0) return nullptr;
        return ASpawner::TapSpawn(layerIndex, predefinedDropData);
    }
    ChestConfiguration* config = ChestConfig();
    // Only a grade with a refresh time has to wait for other chests. One without it can be started
    // while another is opening.
    if (config && config->HasRefreshTime(Layer()) && IsAnyChestOpening()) {
        if (auto effects = EffectManager()) effects->ShowText(OtherChestOpeningToken, Position(), "");
        return nullptr;
    }
    SetDropsRuntimeData(Layer());
    Project::OnSlotPress().Invoke(Slot());
    return nullptr;
}

AMergeContent* AChestSpawner::SpawnPrefab(int32_t& layerIndex) {
    layerIndex = 0;
    if (_secondsToOpen > 0 || !HasDrops()) return nullptr;
    // Copied, not referenced: the erase below removes the element, and UpdateState may kill the
    // chest, which resets the whole drop data.
    const ItemData item = _dropRuntimeData->Drops.front();
    _dropRuntimeData->Drops.erase(_dropRuntimeData->Drops.begin());
    // Item layers count from 1 and the returned index from 0, so an item of layer 3 gives 2.
    layerIndex = item.Layer - 1;
    // The last item taken also empties the chest, which goes in this same step.
    UpdateState();
    auto pool = Content();
    AMergeContent* prefab = pool ? pool->GetPrefab<AMergeContent>(item.Name) : nullptr;
    if (!prefab)
        platform::Debug::LogError(Utils::FormatText("{0}: no template {1} for its drop.", name(), item.Name),
                                  gameObject());
    return prefab;
}

void AChestSpawner::SpeedUp(bool forFree) {
    (void)forFree;
    // Listeners are called before the timer is cleared, so they can still read the remaining time
    // and the price that follows from it.
    Project::OnChestSpeedUp().Invoke(this);
    if (!_dropRuntimeData) return;
    _secondsToOpen = 0;
    // Clearing _secondsToOpen would not last by itself, since UpdateState works it out again from
    // StartTime. A 300-second chest gets a start 300 seconds ago.
    _dropRuntimeData->StartTime = NowTicks() - _dropRuntimeData->SecondsBeforeDrop * TicksPerSecond;
}

void AChestSpawner::Freeze() {
    if (_dropRuntimeData) {
        // The clock, not the last frame, says whether time is left: a chest that opened since
        // then is stored as open and blocks no other.
        if (_secondsToOpen > 0)
            _secondsToOpen = std::max(0.0f, static_cast<float>(_dropRuntimeData->SecondsBeforeDrop) - ElapsedSeconds());
        // FreezeTime doubles as the mark of a chest stored while opening: 0 means it was already
        // open. It has to be set before the drop data is saved, or IsOpening would not see it in
        // the record.
        _dropRuntimeData->FreezeTime = _secondsToOpen > 0 ? NowTicks() : 0;
    }
    _secondsToOpen = 0;
}

// Works on a saved record, which need not be this chest's own state, so the grade is read from the
// record too. The result is -1, for no timer, when the opening never started, the grade has no
// container, or fewer than 10 seconds are left. With 300 seconds to open and a freeze 120 seconds
// after the start, it gives 180 for as long as the chest stays stored.
int32_t AChestSpawner::GetTimeLeftFromData(SlotContent* content) {
    std::string error;
    const std::optional<DropData> drops = ReadDrops(content, error);
    if (!error.empty())
        platform::Debug::LogError(
            Utils::FormatText("{0}: its saved opening cannot be read ({1}); no timer is shown.", name(), error),
            gameObject());
    if (!drops || drops->StartTime <= 0) return -1;
    ChestConfiguration* config = ChestConfig();
    int32_t layer = 0;
    try {
        if (content->HasParameter(LayerKey)) layer = content->Item(LayerKey)->Int();
    } catch (const platform::Exception&) {
        layer = 0;
    }
    const ContainerData* container = config ? config->GetContainerData(layer) : nullptr;
    if (!container) return -1;
    // A frozen chest's clock stopped when it was stored.
    const int64_t until = drops->FreezeTime > 0 ? drops->FreezeTime : NowTicks();
    const int64_t left = container->SecondsToOpen - (until - drops->StartTime) / TicksPerSecond;
    return left < 10 ? -1 : static_cast<int32_t>(left);
}

void AChestSpawner::UpdateState() {
    UpdateCovering();
    // Under a cover nothing below runs: the status is not touched and an emptied chest is not
    // removed.
    if (_isUnderCover) return;
    SpawnerStatus* status = Status();
    if (!_dropRuntimeData) {
        if (status) status->ToggleActivity(true);
        Project::StatusUpdateCall().Invoke(this);
        if (status) status->ChangeActivityEffect(true);
        return;
    }
    if (_dropRuntimeData->Drops.empty()) {
        // Keeps the hit and the collected event from being repeated when an update arrives while
        // the chest is already going.
        if (IsDestroying()) return;
        Hit(HitReason::Reaction, true, true);
        Project::OnChestCollected().Invoke(this);
        return;
    }
    const float elapsed = ElapsedSeconds();
    const float opening = static_cast<float>(_dropRuntimeData->SecondsBeforeDrop);
    _secondsToOpen = std::max(0.0f, opening - elapsed);
    // The comparison is strict. A chest with no opening time has 0 elapsed of 0 right after its
    // start and takes the other branch once, where the check on `opening` avoids dividing by zero
    // and shows a full timer. Its _secondsToOpen is 0 already, so it can be tapped.
    if (elapsed > opening) {
        _secondsToOpen = 0;
        if (status) {
            status->ChangeActivityEffect(false);
            status->ToggleActivity(true);
        }
        Project::StatusUpdateCall().Invoke(this);
    } else {
        if (status) {
            status->ChangeActivityEffect(true);
            status->ToggleActivity(false);
        }
        Project::StatusUpdateCall().Invoke(this);
        // The timer takes the share that has passed: 90 of 300 seconds give 0.3.
        if (status) status->UpdateTimer(opening > 0 ? elapsed / opening : 1.0f);
    }
}

void AChestSpawner::SetRuntimeData(SlotContent* info) {
    UpdateRuntimeData();
    std::string error;
    _dropRuntimeData = ReadDrops(info, error);
    if (!error.empty())
        platform::Debug::LogError(
            Utils::FormatText("{0}: its saved \"drops\" is not readable ({1}); it waits to be opened.", name(), error),
            gameObject());
    _secondsToOpen = 0;
    if (!_dropRuntimeData) return;
    if (_dropRuntimeData->FreezeTime > 0) {
        // Time spent in the inventory does not count towards the opening.
        _dropRuntimeData->StartTime += NowTicks() - _dropRuntimeData->FreezeTime;
        _dropRuntimeData->FreezeTime = 0;
    }
    _secondsToOpen = std::max(0.0f, static_cast<float>(_dropRuntimeData->SecondsBeforeDrop) - ElapsedSeconds());
}

// What is left in a chest is tracked in _dropRuntimeData, so the spawner's own record is simply
// replaced by a fresh one with a single charge.
void AChestSpawner::UpdateRuntimeData() {
    SpawnerRuntimeData data;
    data.ChargesLeft = 1;
    RunData = data;
}

// Unlike the base version, which asks the collections, this compares the grade with the
// configuration's count. Grade 1 decides for the whole chest kind: if it cannot merge, the
// indicator is left as it is.
void AChestSpawner::UpdateGradeIndicator() {
    game::Slot* slot = Slot();
    ChestConfiguration* config = ChestConfig();
    const ContainerData* first = config ? config->GetContainerData(1) : nullptr;
    if (!slot || !slot->View || !first || !first->CanMerge) return;
    const bool moving = Mover() && Mover()->IsMoving();
    slot->View->UpdateGradeIndicator(!moving && !IsUnderCover() && !IsDiscolorized() &&
                                     Layer() >= config->GradesCount());
}

platform::Ref<platform::Sprite> AChestSpawner::GetIcon(int32_t layerIndex) {
    if (_icons.empty()) return nullptr;
    // An index outside the list falls back to the first icon, so a chest with one picture can
    // serve several grades.
    if (layerIndex < 0 || layerIndex >= static_cast<int32_t>(_icons.size())) layerIndex = 0;
    const auto& icon = _icons[static_cast<size_t>(layerIndex)];
    return icon ? icon->sprite : nullptr;
}

platform::Handle<platform::SpriteRenderer> AChestSpawner::GetMainRenderer() {
    return _icons.empty() ? nullptr : _icons.front();
}

void AChestSpawner::OnChangeLayer(int32_t layer) {
    Project::ContentLayerChanged().Invoke(this);
    ChestConfiguration* config = ChestConfig();
    const ContainerData* data = config ? config->GetContainerData(layer) : nullptr;
    // A grade that needs no time starts by itself, without a tap. IsWaiting keeps a set that was
    // already generated from being replaced when the layer is applied again.
    if (IsWaiting() && data && data->SecondsToOpen == 0) SetDropsRuntimeData(layer);
    // A single layer object serves every grade and is not switched; toggling it by index would
    // hide it above grade 1.
    if (_layers.size() > 1)
        for (size_t i = 0; i < _layers.size(); ++i)
            if (_layers[i]) _layers[i]->SetActive(static_cast<int32_t>(i) + 1 == layer);
    UpdateGradeIndicator();
}

void AChestSpawner::SaveActualDataTo(SlotContent& data) {
    AMergeContent::SaveActualDataTo(data);
    // A waiting chest writes no drop data, and SetRuntimeData reads that absence back as waiting.
    if (_dropRuntimeData) data.Item(DropDataKey)->Text = platform::JsonUtility::ToJson(*_dropRuntimeData);
}

void AChestSpawner::OnKill() {
    // Without this reset a chest reused from the pool would come back already started, with the
    // old set.
    _dropRuntimeData.reset();
    _secondsToOpen = 0;
    ASpawner::OnKill();
}

}  // namespace game
