/*
 * Runs a board item that hands out other items: drops are spent by a tap or by an automatic
 * routine and won back by a countdown, an ad or a speed-up. RunData holds the saved state, and
 * _cooldownTimer is the number of seconds worked out from its RefreshStartTime, where 0 means no
 * countdown. A tap goes from TapSpawn through SpawnPrefab and DrawFrom to DropItem; Update goes
 * through UpdateState and UpdateStatus to a refill in RefreshDrops or AppplyRestoredDrops. The
 * grade must be set first, because ActualGradeData finds the limits by it. A refill can also
 * downgrade or destroy the spawner, so RefreshDrops checks its state again after such a step.
 */
#include "merge/contents/ASpawner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/ToolsLogic.h"
#include "merge/rule/MergeContentMover.h"
#include "merge/rule/MergeDragRule.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/DateTime.h"

namespace game {

namespace {

constexpr double TicksPerSecond = 10'000'000.0;
constexpr const char* EmptyToken = "popup_empty";
constexpr const char* BoardFullToken = "popup_boardfull";
constexpr const char* RefusalSound = "goal";
// Seconds before each automatic drop, the first one included.
constexpr float AutoDropPause = 0.3f;

int64_t NowTicks() { return platform::DateTime::Now().Ticks(); }

// Rounds to the nearest tick, so a product that lands just under a whole tick does not lose one.
int64_t SecondsToTicks(double seconds) { return static_cast<int64_t>(std::llround(seconds * TicksPerSecond)); }

}  // namespace

ASpawner::ASpawner() = default;
// Passes on the base part alone; drops, timer, subscriptions and status start from their defaults,
// so a copy shares no run-time state with its source.
ASpawner::ASpawner(const ASpawner& o) : AMergeContent(o) {}

ASpawner::~ASpawner() {
    // A spawner destroyed without being killed must not leave its handlers on the hub.
    if (_listensLevelCreated) Project::LevelCreated() -= _onLevelCreated;
    StopListeningAutoDrop();
}

SpawnerStatus* ASpawner::Status() const { return _status.Get(); }

SpawnerConfiguration* ASpawner::Configuration() const {
    // The base's lookup read in place: a tap asks for it several times.
    MergeContentConfiguration* config = _configuration.Get();
    if (!config) return nullptr;
    const std::type_info& type = typeid(*config);
    // The type is compared as well as the address, because another configuration may later live at
    // the same address. A failed cast is remembered too, as null.
    if (config != _castFrom || &type != _castType) {
        _castConfiguration = dynamic_cast<SpawnerConfiguration*>(config);
        _castFrom = config;
        _castType = &type;
    }
    return _castConfiguration;
}

const SpawnData* ASpawner::ActualGradeData() const {
    SpawnerConfiguration* config = Configuration();
    // Grade 0 is a spawner being set up or killed: it has no grade to ask for.
    if (!config || Layer() < 1) return nullptr;
    return config->GetData(Layer());
}

// Price falls in proportion to the time left and is rounded up. With PriceForTime 10,
// RefreshSeconds 300 and 91 seconds left it is ceil(3.03) = 4. It is 0 while drops remain or at
// most one second is left.
int32_t ASpawner::SpeedUpPrice() const {
    if (HasDrops() || _cooldownTimer <= 1.0f) return 0;
    const SpawnData* data = ActualGradeData();
    if (!data || data->RefreshSeconds < 1) return 0;
    return static_cast<int32_t>(
        std::ceil(static_cast<double>(data->PriceForTime) * _cooldownTimer / data->RefreshSeconds));
}

int32_t ASpawner::GetRefreshPrice() const {
    const SpawnData* data = ActualGradeData();
    return data ? data->PriceForTime : 0;
}

bool ASpawner::HasDrops() const { return RunData && RunData->DropsLeft > 0; }

int32_t ASpawner::GetLeftDropCount() const { return RunData ? RunData->DropsLeft : 0; }

void ASpawner::SetDropsCount(int32_t count) {
    if (RunData) RunData->DropsLeft = count;
}

bool ASpawner::CanSpawn() const {
    const SpawnData* data = ActualGradeData();
    return data && SpawnerConfiguration::HasDropTable(*data);
}

// True once a started countdown has run out on an empty spawner whose grade has a mutation. Such a
// spawner waits for the tap, so UpdateStatus treats it as active and RefreshDrops does not refill
// it.
bool ASpawner::CanMutateByTap() const {
    if (!RunData || RunData->RefreshStartTime == 0 || _cooldownTimer > 0 || HasDrops()) return false;
    const SpawnData* data = ActualGradeData();
    return data && SpawnerConfiguration::HasMutation(*data);
}

bool ASpawner::CanSpeedupPartial() const {
    const SpawnData* data = ActualGradeData();
    if (!data || data->RestoreDropsCountForAds < 1) return false;
    // Without a record no ad restore has been counted yet, so nothing limits the first one.
    return !_dropsRestoreData || _dropsRestoreData->CanRestoreForAds(*data);
}

std::vector<ElementProbabilityData> ASpawner::GetCurrentProbability() const {
    const SpawnData* data = ActualGradeData();
    if (!data || !data->Probability) return {};
    return *data->Probability;
}

// Gives a value above zero in every case, which the callers need because they divide by it and
// rely on time moving forward.
float ASpawner::DevtimeMultiplier() {
    SessionInfo* session = Current();
    if (!session) return 1.0f;
    const float multiplier = session->DevtimeMultiplier;
    if (multiplier > 0.0f) return multiplier;
    // The timer is worked out on nearly every update, so the error is logged once and not again
    // until OnKill clears the flag.
    if (!_devtimeReported) {
        _devtimeReported = true;
        platform::Debug::LogError(
            Utils::FormatText("{0}: game-time multiplier {1} would stop its refresh; 1 is used.", name(), multiplier),
            gameObject());
    }
    return 1.0f;
}

void ASpawner::SyncCooldownWithDevTime() {
    if (IsOutOfSession() || !RunData) return;
    if (const SpawnData* data = ActualGradeData()) SyncCooldownWithDevTime(*data);
}

// Works the timer out from the clock instead of counting frames, so time spent away counts too.
// With RefreshSeconds 60, a start 25 seconds ago and multiplier 2 it gives 60 - 50 = 10. A
// negative result is kept: it says how long the refresh is overdue.
void ASpawner::SyncCooldownWithDevTime(const SpawnData& data) {
    if (IsOutOfSession() || !RunData) return;
    const double elapsed = static_cast<double>(NowTicks() - RunData->RefreshStartTime) / TicksPerSecond;
    _cooldownTimer = static_cast<float>(data.RefreshSeconds - DevtimeMultiplier() * elapsed);
}

void ASpawner::UpdateCooldown() {
    if (const SpawnData* data = ActualGradeData()) UpdateCooldown(*data);
}

void ASpawner::UpdateCooldown(const SpawnData& data) {
    if (data.RefreshSeconds < 1) return;
    SyncCooldownWithDevTime(data);
    if (_cooldownTimer > 0) {
        // The status gets the finished share of the period: 15 of 60 seconds left gives 0.75.
        if (SpawnerStatus* status = Status()) status->UpdateTimer(1.0f - _cooldownTimer / data.RefreshSeconds);
    } else if (RunData) {
        // Clears the mark of an earlier refresh, which would otherwise keep RestoreState and
        // TryStartAutoCooldown from acting on this one.
        RunData->IsCooldownComplete = false;
    }
}

// Returns the dropped item, or null when nothing was dropped. An auto dropper ignores taps
// silently, while a spawner ready to mutate spends a charge instead of a drop. layerIndex is
// zero-based, hence the + 1 where DropItem takes a grade.
AMergeContent* ASpawner::TapSpawn(int32_t& layerIndex, const ItemData* predefinedDropData) {
    layerIndex = 0;
    if (_isAutoDrop) return nullptr;
    if (CanMutateByTap()) {
        TrySpendCharge();
        return nullptr;
    }
    const bool hasDrops = HasDrops();
    if (hasDrops) {
        // The free slot is looked for before the draw, so a tap on a full board costs no drop.
        game::Slot* slot = nullptr;
        if (auto field = FieldAssistant()) {
            const platform::Vector3 p = Position();
            slot = field->FindNearestSlot({p.x, p.y}, &MergeDragRule::EmptySlotCondition);
        }
        if (slot) {
            // The draw runs even when the result is predefined, because it also takes the drop off
            // the count and starts the refresh. The predefined item then replaces only what was
            // drawn.
            AMergeContent* prefab = SpawnPrefab(layerIndex);
            if (predefinedDropData) {
                auto pool = Content();
                prefab = pool ? pool->GetPrefab<AMergeContent>(predefinedDropData->Name) : nullptr;
                layerIndex = predefinedDropData->Layer - 1;
            }
            return prefab ? DropItem(prefab, layerIndex + 1, slot) : nullptr;
        }
    }
    Project::SoundCall().Invoke(std::string(RefusalSound));
    // The same refusal has two texts: drops without a free slot mean a full board, otherwise the
    // spawner is empty.
    if (auto effects = EffectManager()) effects->ShowText(hasDrops ? BoardFullToken : EmptyToken, Position(), "");
    return nullptr;
}

AMergeContent* ASpawner::SpawnPrefab(int32_t& layerIndex) {
    layerIndex = 0;
    SpawnerConfiguration* config = Configuration();
    SpawnData* data = config && Layer() >= 1 ? config->GetData(Layer()) : nullptr;
    if (!data || !data->Probability || data->Probability->empty()) {
        platform::Debug::LogError(name() + " has no drop probabilities!", gameObject());
        return nullptr;
    }
    // The draw takes a drop off RunData, so it cannot go on without it.
    if (!RunData) return nullptr;
    return DrawFrom(*data->Probability, layerIndex, data);
}

AMergeContent* ASpawner::DrawFrom(std::vector<ElementProbabilityData>& table, int32_t& layerIndex,
                                  const SpawnData* grade) {
    // Normalises the grade's own table in place at its first draw; a zero in the first entry
    // stands for not yet done. The table must not be empty, which SpawnPrefab checks beforehand.
    if (table.front().NormalizedValue == 0.0f) SpawnerConfiguration::NormalizeProbability(table);
    const ElementProbabilityData* entry = SpawnerConfiguration::Choose(table);
    if (!entry) return nullptr;
    // Name and count are taken from the entry before TryStartDropsRefresh raises its events, so
    // nothing a handler does to the table can affect the rest of this draw.
    const std::string itemName = entry->Name;
    RunData->DropsLeft -= 1;
    layerIndex = entry->Count;
    TryStartDropsRefresh(grade);
    auto pool = Content();
    AMergeContent* prefab = pool ? DropTemplate(pool, itemName) : nullptr;
    if (!prefab) return nullptr;
    // The tools may change the drawn index, but only once the template is known, since they are
    // given both.
    layerIndex = ToolsLogic()->AmplifyDrop(layerIndex, prefab);
    return prefab;
}

// Remembers the last template found, keyed by pool, content version and item name. If the
// remembered object is gone, its handle gives null and the pool is asked again.
AMergeContent* ASpawner::DropTemplate(const platform::Handle<ContentPool>& pool, const std::string& itemName) {
    // Every tap asks for its drop's template; the answer stands while the pool's name map does.
    const uint64_t version = pool->ContentVersion();
    // The pool answers, so it lives: the same slot and generation are the same live pool.
    const bool samePool = _dropPool.Index() == pool.Index() && _dropPool.Generation() == pool.Generation();
    if (samePool && _dropPoolVersion == version && _dropName == itemName)
        if (AMergeContent* known = _dropTemplate.Get()) return known;
    AMergeContent* prefab = pool->GetPrefab<AMergeContent>(itemName);
    // A template found through an alias is not kept: the aliases may change at any time.
    if (prefab && pool->HasPrefab(itemName)) {
        _dropPool = pool;
        _dropPoolVersion = version;
        _dropName = itemName;
        _dropTemplate = platform::Handle<AMergeContent>(prefab);
    }
    return prefab;
}

// Starts a countdown after a drop was spent. The grade may be passed in to save a second lookup;
// null means look it up here.
void ASpawner::TryStartDropsRefresh(const SpawnData* grade) {
    const SpawnData* data = grade ? grade : ActualGradeData();
    if (!data || !RunData) return;
    if (RunData->DropsLeft >= data->MaxDropsCount) return;
    // A spawner with charges refills only when it is empty, so a partly used stock starts no
    // countdown.
    if (data->ChargesCount > 0 && RunData->DropsLeft > 0) return;
    // A running countdown keeps its start. Otherwise every further tap would push the refill back
    // by a whole period.
    if (_cooldownTimer <= 0) RunData->RefreshStartTime = NowTicks();
    if (RunData->DropsLeft < 1) Project::OnSpawnerRunOut().Invoke(this);
    UpdateStatus();
}

// Grade is 1-based here. Gives null outside a session or when the session has no merge rule.
AMergeContent* ASpawner::DropItem(AMergeContent* prefab, int32_t layer, game::Slot* target) {
    SessionInfo* session = Current();
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    return rule ? rule->DropItem(prefab, layer, Position(), target) : nullptr;
}

// Brings display and stock up to date. An idle spawner waits for its timer to fall below zero and
// then refills, while an active one only collects the periods already due.
void ASpawner::UpdateStatus() {
    const bool active = HasDrops() || CanMutateByTap();
    if (SpawnerStatus* status = Status()) status->ToggleActivity(active);
    Project::StatusUpdateCall().Invoke(this);
    if (SpawnerStatus* status = Status()) status->Colorize(ToolsLogic());
    if (!active) {
        const SpawnData* data = ActualGradeData();
        if (!data) return;
        // A grade without a refresh period has nothing to wait for and refills at once.
        if (data->RefreshSeconds < 1) {
            RefreshDrops();
            return;
        }
        UpdateCooldown(*data);
        if (_cooldownTimer < 0) RefreshDrops();
    } else {
        AppplyRestoredDrops();
    }
    if (showActivityAnimation()) {
        // The animation plays only with drops at hand and no countdown running, and is switched
        // only on a change because this runs on each update.
        const bool wanted = _cooldownTimer <= 0 && HasDrops();
        if (wanted != _isAnimatingActivity) ToggleActivityAnimation(wanted);
    }
}

// Pays out each overdue period while drops remain below the maximum. With a 60 second period, 2
// drops per period, a maximum of 5, none left and a start 130 seconds ago, the timer is -70. The
// first pass gives 2 drops and -10, the second gives 4 drops and 50, and the loop ends.
void ASpawner::AppplyRestoredDrops() {
    const SpawnData* data = ActualGradeData();
    if (!data || !RunData || RunData->RefreshStartTime == 0 || RunData->DropsLeft >= data->MaxDropsCount) return;
    // Without a period there is nothing to count down; the loop below would never end.
    if (data->RefreshSeconds < 1) return;
    UpdateCooldown(*data);
    // Nothing overdue (the common case between refreshes): no period to count.
    if (!(_cooldownTimer < 0)) return;
    const float multiplier = DevtimeMultiplier();
    // The period in real clock ticks: at multiplier 2 a 60 second period lasts 30 real seconds. It
    // is kept at one tick or more so that each pass moves the start forward.
    const int64_t periodTicks = std::max<int64_t>(1, SecondsToTicks(data->RefreshSeconds / multiplier));
    while (_cooldownTimer < 0) {
        int64_t periods = 1;
        if (data->RestoreDropsCount > 0) {
            RunData->DropsLeft = std::min(RunData->DropsLeft + data->RestoreDropsCount, data->MaxDropsCount);
            if (RunData->DropsLeft >= data->MaxDropsCount) {
                // A full stock ends the countdown, and the time left over from it is dropped
                // rather than saved for later.
                RunData->RefreshStartTime = 0;
                _cooldownTimer = 0;
                return;
            }
        } else {
            // Periods that pay nothing are skipped together, not one by one.
            periods = static_cast<int64_t>(std::floor(-_cooldownTimer / data->RefreshSeconds)) + 1;
        }
        // Moving the start by whole periods keeps the part of the current one that has passed.
        // When periods pay nothing, a timer of -130 with a 60 second period gives floor(2.17) + 1
        // = 3 periods, which brings the timer to 50.
        RunData->RefreshStartTime += periods * periodTicks;
        SyncCooldownWithDevTime(*data);
    }
}

// Ends a finished countdown: downgrade first, then refill by the rules of auto drop, charges or
// plain restoring, then start the next period if there is still room.
void ASpawner::RefreshDrops() {
    if (!RunData) return;
    RunData->IsCooldownComplete = true;
    Downgrading(Slot());
    // Downgrading can destroy the spawner, and a killed one has grade 0; neither may be refilled.
    // One that is ready to mutate stays empty until it is tapped.
    if (IsDestroying() || Layer() == 0 || CanMutateByTap()) return;
    const SpawnData* data = ActualGradeData();
    // The grade is looked up only now because the downgrade may have changed it, and a kill would
    // have cleared RunData.
    if (!data || !RunData) return;
    if (_isAutoDrop) {
        RunData->DropsLeft = data->RestoreDropsCount;
        TryAutoDrop();
    } else {
        if (data->ChargesCount > 0) {
            // Each refill costs one charge, and the last one destroys the spawner, which the next
            // line looks for.
            TrySpendCharge();
            if (IsDestroying() || Layer() == 0) return;
            RunData->DropsLeft = data->StartDropsCount;
        }
        AppplyRestoredDrops();
    }
    if (_cooldownTimer <= 0 && RunData->DropsLeft < data->MaxDropsCount) {
        // With a period of 60 and a timer of -10 this gives 50. The start is then set 10 seconds
        // back from now, so the new countdown also reads 50.
        _cooldownTimer += static_cast<float>(data->RefreshSeconds);
        if (_cooldownTimer < 0) {
            AppplyRestoredDrops();
        } else {
            // The overshoot of the finished period carries into the next one.
            const double elapsed = (data->RefreshSeconds - _cooldownTimer) / DevtimeMultiplier();
            RunData->RefreshStartTime = NowTicks() - SecondsToTicks(elapsed);
            SyncCooldownWithDevTime();
        }
    }
    Project::DataChanged().Invoke(this);
}

// Stamps the moment the clock stops. SetRuntimeData later uses the stamp to move the start forward
// by the time spent frozen.
void ASpawner::Freeze() {
    if (RunData) RunData->FreezeTime = NowTicks();
    _cooldownTimer = 0;
}

void ASpawner::TrySpendCharge() {
    const SpawnData* data = ActualGradeData();
    // A grade with ChargesCount below 1 does not count charges, so it is never used up here.
    if (!data || data->ChargesCount < 1 || !RunData) return;
    // The last charge is not taken off the count but ends the item, through a hit during a session
    // and at once outside one. Callers must expect the spawner to be going away afterwards.
    if (RunData->ChargesLeft == 1) {
        if (IsOutOfSession())
            DestroyImmediately(HitReason::RunOut);
        else
            Hit(HitReason::Reaction, true, true);
        return;
    }
    RunData->ChargesLeft -= 1;
}

// Starts the countdown without a tap for the two kinds that need it: auto droppers and spawners
// that mutate.
void ASpawner::TryStartAutoCooldown() {
    if (_cooldownTimer > 0 || HasDrops()) return;
    const SpawnData* data = ActualGradeData();
    if (!data || !RunData) return;
    if (!_isAutoDrop && !SpawnerConfiguration::HasMutation(*data)) return;
    // A countdown already completed must not begin again, or a spawner waiting to mutate would
    // keep starting over.
    if (RunData->IsCooldownComplete) return;
    RunData->DropsLeft = 0;
    RunData->RefreshStartTime = NowTicks();
    UpdateCooldown();
}

// May be called at any time, since it starts the routine only on a created level, in an uncovered
// slot, with drops to give and no other routine running.
void ASpawner::TryAutoDrop() {
    if (!_isAutoDrop) return;
    SessionInfo* session = Current();
    if (!session || !session->MergeRule || !session->MergeRule->IsLevelCreated()) return;
    if (!Slot() || IsUnderCover()) return;
    if (!HasDrops() && _cooldownTimer > 0) return;
    if (_isAutoDropInProgress || IsDestroying() || !HasDrops()) return;
    StartCoroutine(DropNearRoutine());
}

// Drops one item after each pause until TryDropNear fails for want of drops, a free neighbour or a
// template. The run as a whole then costs one charge.
platform::Routine ASpawner::DropNearRoutine() {
    if (_isAutoDropInProgress) co_return;
    _isAutoDropInProgress = true;
    while (true) {
        co_yield WaitForSecondsAsFixedFrames(AutoDropPause);
        if (!TryDropNear()) {
            // Cleared before the charge is spent, because spending the last one destroys the
            // spawner.
            _isAutoDropInProgress = false;
            TrySpendCharge();
            co_return;
        }
    }
}

// Drops into a randomly chosen free neighbouring slot. A false result ends the run in
// DropNearRoutine.
bool ASpawner::TryDropNear() {
    if (!HasDrops()) return false;
    game::Slot* slot = Slot();
    if (!slot || !slot->FallPath) return false;
    _nearSlots.clear();
    for (const auto& pair : slot->FallPath->NearSlot)
        if (MergeDragRule::EmptySlotCondition(pair.Value.Get())) _nearSlots.push_back(pair.Value.Get());
    if (_nearSlots.empty()) return false;
    game::Slot* target = ConsequentRandom::RandomElement(_nearSlots);
    // Read before the draw: emptying the stock there can trigger a refresh that downgrades or
    // destroys the spawner, and the event must carry the grade that made the drop.
    const int32_t grade = Layer();
    int32_t layerIndex = 0;
    AMergeContent* prefab = SpawnPrefab(layerIndex);
    if (!prefab) return false;
    AMergeContent* dropped = DropItem(prefab, layerIndex + 1, target);
    Project::ContentSpawned().Invoke(dropped, this, SpawnSource::Auto, grade);
    return true;
}

void ASpawner::UpdateCovering() {
    const bool covered = IsUnderCover();
    if (covered == _isUnderCover) return;
    _isUnderCover = covered;
    if (SpawnerStatus* status = Status()) status->Show(!covered);
    // An auto dropper whose clock has never started starts it when its cover changes, so it does
    // not depend on a tap.
    if (_isAutoDrop && RunData && RunData->RefreshStartTime == 0) {
        RunData->RefreshStartTime = NowTicks();
        UpdateCooldown();
    }
}

void ASpawner::UpdateState() {
    UpdateCovering();
    // A covered spawner is not refreshed here. Since the timer comes from a stored start, the
    // missed periods are caught up after uncovering.
    if (!_isUnderCover) UpdateStatus();
}

void ASpawner::SetStartDropAndResetCooldown() {
    const SpawnData* data = ActualGradeData();
    if (!data) return;
    if (!RunData) ForceSetRunData();
    RunData->DropsLeft = data->StartDropsCount;
    // With drops at hand there is nothing to count down, so the start is cleared; an empty spawner
    // begins a full period now.
    RunData->RefreshStartTime = HasDrops() ? 0 : NowTicks();
    if (RunData->RefreshStartTime < 1)
        _cooldownTimer = 0;
    else
        SyncCooldownWithDevTime();
}

void ASpawner::SpeedUp(bool forFree) {
    const SpawnData* data = ActualGradeData();
    if (!data || !RunData) return;
    // Replaces the stock instead of adding to it. If the new count is below the maximum, the
    // running countdown keeps its old start.
    RunData->DropsLeft = data->RestoreDropsCountForSpeedup;
    if (RunData->DropsLeft < data->MaxDropsCount) {
        SyncCooldownWithDevTime();
    } else {
        RunData->RefreshStartTime = 0;
        _cooldownTimer = 0;
    }
    if (!forFree) Project::DataChanged().Invoke(this);
}

void ASpawner::RestoreForAds() {
    const SpawnData* data = ActualGradeData();
    if (!data || !RunData) return;
    if (_dropsRestoreData)
        _dropsRestoreData->ProcessRestore();
    else
        _dropsRestoreData = DropsRestoreData(1, NowTicks());
    // Adds to the stock without a cap: 4 left plus 3 with a maximum of 5 gives 7 and ends the
    // countdown.
    RunData->DropsLeft += data->RestoreDropsCountForAds;
    if (RunData->DropsLeft < data->MaxDropsCount) {
        SyncCooldownWithDevTime();
    } else {
        RunData->RefreshStartTime = 0;
        _cooldownTimer = 0;
    }
    Project::DataChanged().Invoke(this);
}

// Reads saved content rather than this spawner's own state and gives the whole seconds left, or -1
// when no timer should show. A 120 second refresh started 50 seconds ago gives 70; started 115
// seconds ago it leaves 5, which is under the limit of 10 and gives -1.
int32_t ASpawner::GetTimeLeftFromData(SlotContent* content) {
    if (!content || !content->HasParameter(DataKey)) return -1;
    std::optional<SpawnerRuntimeData> data;
    int32_t layer = 0;
    try {
        data = platform::JsonUtility::FromJson<SpawnerRuntimeData>(content->Item(DataKey)->Text);
        if (!data || data->DropsLeft >= 1 || data->RefreshStartTime == 0) return -1;
        layer = content->Item(LayerKey)->Int();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("{0}: its saved refresh cannot be read ({1}); no timer is shown.", name(), e.Message()),
            gameObject());
        return -1;
    }
    SpawnerConfiguration* config = Configuration();
    const SpawnData* grade = config && layer >= 1 ? config->GetData(layer) : nullptr;
    if (!grade) return -1;
    const int64_t seconds = (NowTicks() - data->RefreshStartTime) / static_cast<int64_t>(TicksPerSecond);
    const int64_t left = grade->RefreshSeconds - seconds;
    return left < 10 ? -1 : static_cast<int32_t>(left);
}

void ASpawner::ToggleActivityAnimation(bool isOn) {
    if (NativeAnimator) NativeAnimator->SetState(std::string(_activityAnimationTrigger()), isOn);
    _isAnimatingActivity = isOn;
}

void ASpawner::ForceSetRunData() {
    SpawnerRuntimeData data;
    if (const SpawnData* grade = ActualGradeData()) {
        // An auto dropper starts empty and earns its first drops through the countdown.
        data.DropsLeft = _isAutoDrop ? 0 : grade->StartDropsCount;
        data.ChargesLeft = grade->ChargesCount;
    }
    RunData = data;
}

// _isAutoDrop also records that the two handlers are attached. The early return prevents a second
// subscription, and StopListeningAutoDrop detaches only what was attached here.
void ASpawner::SetAutoDrop() {
    if (_isAutoDrop) return;
    const SpawnData* data = ActualGradeData();
    _isAutoDrop = data && data->AutoDrop;
    if (!_isAutoDrop) return;
    Project::OnDragEnd() += _onDragEnd;
    Project::OnSlotContentDestroyed() += _onContentDestroyed;
}

void ASpawner::StopListeningAutoDrop() {
    if (!_isAutoDrop) return;
    Project::OnDragEnd() -= _onDragEnd;
    Project::OnSlotContentDestroyed() -= _onContentDestroyed;
    _isAutoDrop = false;
}

// Restores RunData from the saved content, or falls back to a fresh state when it is missing or
// unreadable.
void ASpawner::SetRuntimeData(SlotContent* info) {
    if (!info || !info->HasParameter(DataKey)) {
        UpdateRuntimeData();
        return;
    }
    // The grade is set ahead of the base settings because the stacks and the refresh below are
    // worked out from the grade's data.
    if (info->HasParameter(LayerKey)) {
        try {
            set_Layer(info->Item(LayerKey)->Int());
        } catch (const platform::Exception&) {
            // The base settings report the layer and give grade 1.
            set_Layer(1);
        }
    }
    const std::string& text = info->Item(DataKey)->Text;
    try {
        std::vector<std::string> wrongKinds;
        RunData = platform::JsonUtility::FromJson<SpawnerRuntimeData>(text, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError(Utils::FormatText("{0}: saved \"spawn\" value {1}; it is kept as new.", name(), wrong),
                                      gameObject());
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("{0}: its saved \"spawn\" is not readable ({1}); it starts afresh.", name(), e.Message()),
            gameObject());
        RunData.reset();
    }
    if (!RunData) {
        UpdateRuntimeData();
        return;
    }
    // Saved stacks are turned into plain drops, 3 stacks of 4 adding 12, and then zeroed so that a
    // later load does not pay them again.
    if (RunData->ReadyStacksCount > 0) {
        if (const SpawnData* data = ActualGradeData())
            RunData->DropsLeft += RunData->ReadyStacksCount * data->RestoreDropsCount;
        RunData->ReadyStacksCount = 0;
    }
    if (RunData->FreezeTime > 0) {
        // Time spent in the inventory does not count towards the refresh.
        if (RunData->RefreshStartTime != 0) RunData->RefreshStartTime += NowTicks() - RunData->FreezeTime;
        RunData->FreezeTime = 0;
    }
    RestoreState();
}

// An overdue refresh is settled first, because the two calls after it depend on the drops and
// timer it leaves.
void ASpawner::RestoreState() {
    const SpawnData* data = ActualGradeData();
    if (data && data->RefreshSeconds > 0 && RunData && RunData->RefreshStartTime != 0 &&
        !RunData->IsCooldownComplete) {
        SyncCooldownWithDevTime();
        if (_cooldownTimer < 0) RefreshDrops();
    }
    TryStartAutoCooldown();
    TryAutoDrop();
}

// Does nothing without a grade or before the level is created; RunData that already exists is
// kept.
void ASpawner::UpdateRuntimeData() {
    if (Layer() == 0) return;
    SessionInfo* session = Current();
    if (!session || !session->MergeRule || !session->MergeRule->IsLevelCreated()) return;
    if (!RunData) ForceSetRunData();
    TryStartAutoCooldown();
}

// Takes a downgradable spawner one step down, or replaces it with its element once its grade is
// used up. IsDowngradable expects a zero-based index, hence Layer() - 1 held at 0 or more.
void ASpawner::Downgrading(game::Slot* slot) {
    SpawnerConfiguration* config = Configuration();
    if (!config || !config->IsDowngradable(std::max(Layer() - 1, 0))) return;
    if (IsOutOfSession()) {
        Project::DataChanged().Invoke(this);
        return;
    }
    if (Layer() <= 0) {
        std::string elementName = name();
        // Builds the element's name from the spawner's own: "WoodSpawner" becomes "WoodElement".
        // The loop ends because the inserted word does not contain the one searched for.
        for (size_t at = elementName.find("Spawner"); at != std::string::npos; at = elementName.find("Spawner", at))
            elementName.replace(at, 7, "Element");
        auto pool = Content();
        auto field = FieldAssistant();
        ASlotContent* prefab = pool ? pool->GetPrefab<ASlotContent>(elementName) : nullptr;
        if (prefab && slot && field) {
            ASlotContent* created = field->CreateNewContent(prefab, slot, {0, 0, 0}, ItemColor::Unknown);
            if (auto* item = dynamic_cast<AMergeContent*>(created)) {
                item->Initialize();
                // The replacement comes in at its highest grade, so the chain goes on downwards
                // from there.
                item->set_Layer(item->GetLayerCount());
                item->OnChangeLayer(item->Layer());
            }
        }
        Project::DataChanged().Invoke(this);
        return;
    }
    Hit(HitReason::Reaction, false, true);
    // If the spawner outlived the hit, it gets the starting stock of the grade it now has.
    if (Layer() > 0 && !IsDestroying() && RunData)
        if (const SpawnData* data = ActualGradeData()) RunData->DropsLeft = data->StartDropsCount;
}

// Puts the grade's mutation in the slot when the spawner ends, except when it was sold. Grade 0 is
// read as 1, so a spawner whose grade has run out still finds its data.
void ASpawner::Mutation(game::Slot* slot) {
    const int32_t grade = std::max(Layer(), 1);
    SpawnerConfiguration* config = Configuration();
    const SpawnData* data = config ? config->GetData(grade) : nullptr;
    if (!data || !SpawnerConfiguration::HasMutation(*data) || HitReason() == HitReason::Selling) return;
    auto pool = Content();
    auto field = FieldAssistant();
    ASlotContent* prefab = pool ? pool->GetPrefab<ASlotContent>(data->Mutation->Name) : nullptr;
    if (!prefab || !slot || !field) return;
    ASlotContent* created = field->CreateNewContent(prefab, slot, {0, 0, 0}, ItemColor::Unknown);
    if (!created) return;
    if (auto* item = dynamic_cast<AMergeContent*>(created)) {
        item->Initialize();
        // The grade is stored before OnChangeLayer is called, because a spawner's own
        // OnChangeLayer reads Layer() and not just its argument.
        item->set_Layer(data->Mutation->Layer);
        item->OnChangeLayer(data->Mutation->Layer);
    }
    Project::ContentSpawned().Invoke(created, this, SpawnSource::Mutation, grade);
}

void ASpawner::Awake() {
    AMergeContent::Awake();
    _toolsLogic = platform::MakeRef<game::ToolsLogic>(this);
}

void ASpawner::Initialize() {
    // The flag keeps a repeated call from subscribing twice; the check on _status likewise
    // prevents a second status object.
    if (!_listensLevelCreated) {
        Project::LevelCreated() += _onLevelCreated;
        _listensLevelCreated = true;
    }
    if (!_status)
        if (auto pool = Content())
            // The status is decoration: a board without its template still spawns.
            if (auto* prefab = pool->GetPrefab<SpawnerStatus>(std::function<bool(SpawnerStatus*)>())) {
                SpawnerStatus* status = pool->Emit<SpawnerStatus>(prefab, false, false);
                if (status) {
                    // Placed under the animator's transform where there is one, so the status
                    // moves with the animated look.
                    platform::Transform* parent = NativeAnimator ? NativeAnimator->transform() : transform();
                    status->transform()->SetParent(parent, false);
                    status->transform()->set_localPosition({0, 0, 0});
                    status->transform()->set_localScale({1, 1, 1});
                    _status = platform::Handle<SpawnerStatus>(status);
                }
            }
    if (SpawnerConfiguration* config = Configuration()) config->CheckData(this);
    AMergeContent::Initialize();
}

// Returns the object to a blank state for its next use from the pool. The handlers come off first,
// so no event reaches a half-cleared spawner.
void ASpawner::OnKill() {
    if (_listensLevelCreated) {
        Project::LevelCreated() -= _onLevelCreated;
        _listensLevelCreated = false;
    }
    StopListeningAutoDrop();
    StopAllCoroutines();
    // A stopped routine does not get to clear its own flag; left set, it would block every
    // automatic drop in the next life.
    _isAutoDropInProgress = false;
    RunData.reset();
    _dropsRestoreData.reset();
    _cooldownTimer = 0;
    set_Layer(0);
    // Starting as covered makes the first uncovered update count as a change, so UpdateCovering
    // shows the status and can start the clock.
    _isUnderCover = true;
    _devtimeReported = false;
    if (_status) {
        _status->Kill();
        _status = nullptr;
    }
    ToggleActivityAnimation(false);
    AMergeContent::OnKill();
}

void ASpawner::Update() {
    AMergeContent::Update();
    if (IsDestroying()) {
        if (SpawnerStatus* status = Status()) status->Show(false);
        return;
    }
    SessionInfo* session = Current();
    // Stock and timers advance only during play and in a slot; time passed meanwhile is made up
    // from the stored start.
    if (!session || !session->IsPlaying() || !Slot()) return;
    if (SpawnerStatus* status = Status())
        status->Show(!IsDiscolorized() && !(Mover() && Mover()->IsMoving()) && !IsUnderCover());
    UpdateState();
}

void ASpawner::OnApplicationFocus(bool hasFocus) {
    AMergeContent::OnApplicationFocus(hasFocus);
    // The clock ran on while the application was in the background, so a running timer is worked
    // out again at once.
    if (hasFocus && _cooldownTimer > 0) SyncCooldownWithDevTime();
}

void ASpawner::OnRemap(platform::ObjectRemap& remap) { AMergeContent::OnRemap(remap); }

// Run data comes first because it also sets the grade. SetAutoDrop follows the base settings, as
// it reads the AutoDrop value of the final grade.
void ASpawner::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    SetRuntimeData(info);
    AMergeContent::ApplyContentSettings(slot, info);
    SetAutoDrop();
    if (!info || !info->HasParameter(DropsRestoreDataKey)) return;
    try {
        _dropsRestoreData = platform::JsonUtility::FromJson<DropsRestoreData>(info->Item(DropsRestoreDataKey)->Text);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(Utils::FormatText("{0}: its saved \"dropsrestore\" is not readable ({1}); ad "
                                                    "restores count afresh.",
                                                    name(), e.Message()),
                                  gameObject());
        _dropsRestoreData.reset();
    }
}

// Expects set_Layer to have been called already: the first two steps work from Layer(), and only
// the base gets the argument.
void ASpawner::OnChangeLayer(int32_t layer) {
    SetAutoDrop();
    UpdateRuntimeData();
    AMergeContent::OnChangeLayer(layer);
}

void ASpawner::Discolorize(bool isOn) {
    if (isOn == IsDiscolorized()) return;
    AMergeContent::Discolorize(isOn);
    if (SpawnerStatus* status = Status()) status->Show(!isOn);
}

platform::Ref<SlotContent> ASpawner::Parse() {
    SpawnerConfiguration* config = Configuration();
    if (config && config->HasAnyData()) {
        const SpawnData* data = config->GetData(std::max(Layer(), 1));
        // This must come before the base's answer, which is none while destroying, so that the
        // item the spawner becomes is not missing from the save.
        if (IsDestroying() && data && SpawnerConfiguration::HasMutation(*data)) {
            // A spawner caught in its last moments is saved as what it turns into.
            auto mutation = platform::MakeRef<SlotContent>(data->Mutation->Name, SlotContent::Type::Block);
            mutation->Item(LayerKey)->set_Int(data->Mutation->Layer);
            return mutation;
        }
    }
    return AMergeContent::Parse();
}

// Writes under the keys that SetRuntimeData and ApplyContentSettings read back. The ad record is
// saved only if an ad restore has been used.
void ASpawner::SaveActualDataTo(SlotContent& data) {
    AMergeContent::SaveActualDataTo(data);
    if (RunData)
        data.Item(DataKey)->Text = platform::JsonUtility::ToJson(*RunData);
    else
        platform::Debug::LogError("Saving empty runData!", gameObject());
    if (_dropsRestoreData) data.Item(DropsRestoreDataKey)->Text = platform::JsonUtility::ToJson(*_dropsRestoreData);
}

void ASpawner::OnEndDestroying() {
    // The slot is read before the base finishes, so both replacements below still have a place
    // even if Slot() is cleared by then.
    game::Slot* slot = Slot();
    AMergeContent::OnEndDestroying();
    Downgrading(slot);
    Mutation(slot);
}

bool ASpawner::TryDowngradeToAnotherElement() {
    SpawnerConfiguration* config = Configuration();
    // Declines here because Downgrading handles this case itself; otherwise both could put a
    // replacement in the same slot.
    if (config && config->IsDowngradable(std::max(Layer() - 1, 0))) return false;
    return AMergeContent::TryDowngradeToAnotherElement();
}

}  // namespace game
