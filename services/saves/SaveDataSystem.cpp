/*
 * Gathers save requests from player data entities into one set of parts and writes those parts to
 * their files, then uploads them. Execute consumes the requests; a forced one is written at once,
 * the others wait for a shared timer. While a save lock is held nothing is written, and its
 * release writes what was gathered and runs the waiting callbacks. A failed or impossible write
 * keeps the parts for a later pass. Initialize picks up requests left from before, and TearDown
 * hands on what it could not write.
 */
#include "services/saves/SaveDataSystem.h"

#include <exception>
#include <string>
#include <utility>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/NetworkContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "core/data/ResourceData.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticData.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/meta/MetaDataTypes.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"

namespace game {

using platform::HasFlag;

// The link from subscriptions back to the system. They hold it weakly and the destructor clears
// the pointer, so a late timer or pause event finds nothing to call instead of a destroyed object.
struct SaveDataSystem::Life {
    SaveDataSystem* system = nullptr;
};

// Reacts to removals as well as additions, because the release of the lock is what starts the held
// write. The generation is noted here so that DropIfSuperseded can tell when it moves on.
SaveDataSystem::SaveDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData()->CreateCollector(
          {PlayerDataMatcher::SaveData().AddedOrRemoved(), PlayerDataMatcher::SaveDataLock().AddedOrRemoved()})),
      _contexts(contexts),
      _generation(contexts.playerData()->SaveGeneration()),
      _life(platform::MakeRef<Life>(Life{this})) {}

SaveDataSystem::~SaveDataSystem() {
    _life->system = nullptr;
    if (_schedulerSub) _schedulerSub->Dispose();
    if (_applicationPauseSub) _applicationPauseSub->Dispose();
}

// May be called again: the earlier pause subscription is disposed first, so one pause does not
// save twice.
void SaveDataSystem::Initialize() {
    if (_applicationPauseSub) _applicationPauseSub->Dispose();
    platform::WeakRef<Life> life = _life;
    _applicationPauseSub = platform::Observables::ApplicationPause().Subscribe([life](const bool& paused) {
        const auto alive = life.lock();
        // Only going into pause saves; the event for resuming is ignored.
        if (!alive || !alive->system || !paused) return;
        // The pause may be the last chance to write, so requests not yet executed are included and
        // neither the timer nor Execute is waited for.
        alive->system->CollectSaveData();
        alive->system->SaveAndReset();
    });
    // Requests made while no instance ran (a scene change, or handed on by a torn-down one) are
    // never collected by this one's collector: take them now.
    std::vector<PlayerDataEntity*> pending;
    // Copied out first, because SaveData destroys the entities and would change the group while it
    // is being walked.
    for (PlayerDataEntity* entity : *_contexts.playerData()->GetGroup(PlayerDataMatcher::SaveData())) pending.push_back(entity);
    if (!pending.empty()) SaveData(pending);
}

// Stops the timer and the pause event, makes a last attempt to write, and leaves the rest to
// HandOnUnwritten.
void SaveDataSystem::TearDown() {
    if (_schedulerSub) _schedulerSub->Dispose();
    _schedulerSub = nullptr;
    _isSavingPlanned = false;
    if (_applicationPauseSub) _applicationPauseSub->Dispose();
    _applicationPauseSub = nullptr;
    CollectSaveData();
    // The lock may have been released since the last run (the player data's own tear-down
    // releases it); that release writes everything gathered.
    set_IsLocked(_contexts.playerData()->hasSaveDataLock());
    // set_IsLocked writes only when the lock has just been released; this call covers a system
    // that was not locked.
    SaveAndReset();
    // The attempt above may have planned a retry, which must not outlive the tear-down.
    if (_schedulerSub) _schedulerSub->Dispose();
    _schedulerSub = nullptr;
    _isSavingPlanned = false;
    HandOnUnwritten();
}

// Parts gathered under an earlier save generation no longer apply, so they are forgotten together
// with the held upload and the timer. The waiting callbacks still run, or their callers would wait
// forever.
void SaveDataSystem::DropIfSuperseded() {
    const uint32_t generation = _contexts.playerData()->SaveGeneration();
    if (generation == _generation) return;
    _generation = generation;
    _heldUpload = DataTypes::None;
    ResetScheduler();
    // Moved out before the calls, so a callback that leads to new requests meets a clean state and
    // not the list being walked.
    auto callbacks = std::move(_lockedCallbacks);
    _lockedCallbacks.clear();
    for (const auto& callback : callbacks) callback();
}

void SaveDataSystem::HandOnUnwritten() {
    DropIfSuperseded();
    // Parts this instance could not write (locked, no cache, a failed write) would die with it:
    // they go back as one pending request, with the callbacks still waiting, for the next
    // instance to write.
    const DataTypes unwritten = _savingData | _heldUpload;
    _heldUpload = DataTypes::None;
    auto callbacks = std::move(_lockedCallbacks);
    _lockedCallbacks.clear();
    // Read before ResetScheduler, which clears it; the unwritten parts are taken early for the
    // same reason.
    const bool force = _isForce;
    ResetScheduler();
    if (unwritten == DataTypes::None && callbacks.empty()) return;
    platform::Delegate<void()> onComplete;
    if (!callbacks.empty())
        onComplete = [callbacks = std::move(callbacks)] {
            for (const auto& callback : callbacks) callback();
        };
    _contexts.playerData()->CreateEntity()->AddSaveData(unwritten, force || onComplete, std::move(onComplete));
}

// Only reads the state. With a lock held and two callbacks waiting, the parts are followed by ";
// locked; 2 waiting for the release".
std::string SaveDataSystem::DescribeState() const {
    std::string text = "saving " + platform::EnumInfo<DataTypes>::ToString(_savingData);
    if (_isSavingPlanned) text += "; planned";
    if (_isForce) text += "; forced";
    if (_isLocked) text += "; locked";
    if (!_lockedCallbacks.empty()) text += "; " + std::to_string(_lockedCallbacks.size()) + " waiting for the release";
    if (_heldUpload != DataTypes::None) text += "; held for upload " + platform::EnumInfo<DataTypes>::ToString(_heldUpload);
    return text;
}

void SaveDataSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    const std::vector<PlayerDataEntity*> snapshot(entities.begin(), entities.end());
    SaveData(snapshot);
}

void SaveDataSystem::SaveData(const std::vector<PlayerDataEntity*>& entities) {
    // Must come before the gathering: checked afterwards, a new generation would throw away the
    // requests just taken in.
    DropIfSuperseded();
    std::vector<platform::Delegate<void()>> callbacks;
    bool gathered = false;
    for (PlayerDataEntity* entity : entities) {
        // The collector also reports removed requests and lock changes, so an entity may be gone
        // or carry no request by now.
        if (!entity->isEnabled() || !entity->hasSaveData()) continue;
        gathered = true;
        const auto* request = entity->saveData();
        // Force stays set until ResetScheduler, so one forced request makes everything gathered
        // with it go out at once.
        _isForce = _isForce || request->force;
        if (_isForce && request->onComplete) callbacks.push_back(request->onComplete);
        _savingData = _savingData | request->value;
        entity->Destroy();
    }
    // Updated after the gathering, so that a release noticed here writes the new parts in the same
    // pass.
    set_IsLocked(_contexts.playerData()->hasSaveDataLock());
    if (_isLocked) {
        // The release writes these parts; their callers hear of it then.
        for (auto& callback : callbacks) _lockedCallbacks.push_back(std::move(callback));
        return;
    }
    // A run that gathered nothing (the consumed requests leaving, a lock change) plans no pass:
    // it would only write and upload nothing.
    if (gathered) ScheduleSave();
    for (const auto& callback : callbacks) callback();
}

// Acts only on a change. On release the order matters: the unlock callback runs first so that what
// it changes is still written, then the write, then the callers waiting for it. The flag is set
// before all of this because SaveAndReset refuses to write while it is true.
void SaveDataSystem::set_IsLocked(bool value) {
    if (value == _isLocked) return;
    _isLocked = value;
    PlayerDataContext& playerData = *_contexts.playerData();
    if (!value) {
        if (playerData.hasUnlockSaveDataCallback()) {
            // Copied: a callback may change the component.
            const auto unlocked = playerData.unlockSaveDataCallback()->callback;
            unlocked.Invoke();
        }
        SaveAndReset();
        auto callbacks = std::move(_lockedCallbacks);
        _lockedCallbacks.clear();
        for (const auto& callback : callbacks) callback();
    } else {
        if (playerData.hasSaveDataLock()) {
            const auto locked = playerData.saveDataLock()->onComplete;
            locked.Invoke();
        }
    }
}

void SaveDataSystem::ScheduleSave() {
    if (_isForce) {
        SaveAndReset();
        return;
    }
    PlanDelayedSave();
}

// The first request fixes the time and later ones join it without pushing it back. With a 10
// second timeout, requests at 0 and 8 seconds are both written at 10, so steady requests cannot
// delay a save endlessly.
void SaveDataSystem::PlanDelayedSave() {
    if (_isSavingPlanned) return;
    _isSavingPlanned = true;
    if (_schedulerSub) _schedulerSub->Dispose();
    platform::WeakRef<Life> life = _life;
    _schedulerSub = platform::Observables::Timer(static_cast<float>(GetTimeOut())).Subscribe([life](const int64_t&) {
        const auto alive = life.lock();
        if (!alive || !alive->system) return;
        alive->system->_isSavingPlanned = false;
        alive->system->SaveAndReset();
    });
}

// Read when the timer is planned, so a scene change does not alter a wait already running.
double SaveDataSystem::GetTimeOut() const {
    return SceneNames::IsCoreScene() ? SavingTimeoutInMerge : SavingTimeout;
}

// The gathered parts are cleared only after SaveData returns. A lock, a missing cache or an
// exception leaves them in place, along with the force flag, so the next request after a forced
// failure is again tried at once.
void SaveDataSystem::SaveAndReset() {
    DropIfSuperseded();
    if (_isLocked) {
        // The release writes everything gathered; a timer left for it would only fire to no end.
        if (_schedulerSub) _schedulerSub->Dispose();
        _schedulerSub = nullptr;
        _isSavingPlanned = false;
        return;
    }
    if (!_contexts.playerData()->HasCache()) {
        // Kept gathered; the delayed write tries again.
        _isSavingPlanned = false;
        PlanDelayedSave();
        return;
    }
    bool complete = false;
    try {
        // An exception halfway keeps all the parts, so files already written in this pass are
        // simply written again in the next.
        complete = SaveData();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("Save failed, the parts stay gathered for the next pass: ") + e.what());
        if (_schedulerSub) _schedulerSub->Dispose();
        // Without this PlanDelayedSave would take the old plan for a live one and return, and no
        // retry would come.
        _isSavingPlanned = false;
        PlanDelayedSave();
        return;
    }
    // Has to precede the new plan below, whose timer it would otherwise cancel.
    ResetScheduler();
    // Held back until the progress settles: the delayed write comes back for the held upload.
    if (!complete) PlanDelayedSave();
}

// Leaves the held upload, the lock and the waiting callbacks alone, as those must survive an
// ordinary write.
void SaveDataSystem::ResetScheduler() {
    if (_schedulerSub) _schedulerSub->Dispose();
    _schedulerSub = nullptr;
    _isForce = false;
    _isSavingPlanned = false;
    _savingData = DataTypes::None;
}

// Adds the parts without consuming the requests. Their entities stay for the next run or instance,
// which writes the same parts again and runs their callbacks.
void SaveDataSystem::CollectSaveData() {
    for (PlayerDataEntity* entity : *_contexts.playerData()->GetGroup(PlayerDataMatcher::SaveData()))
        _savingData = _savingData | entity->saveData()->value;
}

// Writes the gathered parts and returns false when the upload had to be held back. Exceptions are
// left to SaveAndReset, which keeps the parts for another try.
bool SaveDataSystem::SaveData() {
    const DataTypes parts = _savingData;
    const auto wants = [parts](DataTypes flag) { return HasFlag(parts, flag); };
    MetaDataContext& meta = *_contexts.metaData();
    PlayerDataContext& playerData = *_contexts.playerData();
    SharedContext& shared = *_contexts.shared();

    // A damaged part is written over only once its bytes are kept aside.
    const auto write = [&wants](DataTypes flag, const std::string& path, auto&& save) {
        // The shared gate for each file: the part must have been asked for and MayWrite must allow
        // its path. The callers below add the third condition, that the data to save exists.
        if (wants(flag) && PlayerProgress::MayWrite(path)) save(path);
    };
    IMetaSaveData* metaSave = meta.hasMetaSaveData() ? meta.metaSaveData()->value.get() : nullptr;
    if (metaSave) {
        write(DataTypes::Characters, Paths::CharactersDataFilePath(),
              [metaSave](const std::string& path) { FileExtensions::Save(metaSave->GetCharacters(), path); });
        write(DataTypes::Logic, Paths::LogicDataFilePath(),
              [metaSave](const std::string& path) { FileExtensions::Save(metaSave->GetLogic(), path); });
        write(DataTypes::World, Paths::WorldDataFilePath(),
              [metaSave](const std::string& path) { FileExtensions::Save(metaSave->GetWorld(), path); });
    }
    if (shared.hasTrackableConfig() && shared.trackableConfig()->value)
        write(DataTypes::Events, Paths::EventsDataFilePath(),
              [&shared](const std::string& path) { FileExtensions::Save(*shared.trackableConfig()->value, path); });
    if (playerData.hasSessionData() && playerData.sessionData()->value)
        write(DataTypes::Session, Paths::SessionFilePath(),
              [&playerData](const std::string& path) { FileExtensions::Save(*playerData.sessionData()->value, path); });
    if (playerData.hasMergeData())
        write(DataTypes::Merge, Paths::MergeFilePath(),
              [&playerData](const std::string& path) { FileExtensions::Save(std::string_view(playerData.mergeData()->value), path); });
    if (playerData.hasStatisticData() && playerData.statisticData()->value)
        write(DataTypes::Statistics, Paths::StatisticsPath(),
              [&playerData](const std::string& path) { FileExtensions::Save(*playerData.statisticData()->value, path); });
    // While unsettled the run's progress is still written (the damaged bytes are kept aside);
    // only the upload waits, so the server's copy is never replaced with less.
    write(DataTypes::Resources, Paths::ResourceFilePath(),
          [&playerData](const std::string& path) { FileExtensions::SaveEncrypted(playerData.CreateResourceData(), path); });
    const bool settled = PlayerProgress::IsSettled();

    platform::PlayerPrefs::SetInt("save_was_here", 1);
    if (!settled) {
        // Held parts add up over passes. If Merge is written while unsettled and Resources once
        // settled, the second pass uploads both, though it writes only Resources.
        _heldUpload = _heldUpload | parts;
        return false;
    }
    const DataTypes upload = parts | _heldUpload;
    _heldUpload = DataTypes::None;
    NetworkContext& network = *_contexts.network();
    if (network.hasPlayerRemoteDataClient())
        if (const auto& client = network.playerRemoteDataClient()->value) client->UploadData(upload, false);
    return true;
}

}  // namespace game
