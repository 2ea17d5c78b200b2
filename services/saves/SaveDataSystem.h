#pragma once
// Turns the player data's save requests into few writes. Requested parts are gathered and written
// together 30 s after the first request (90 s while a board scene is active), at once when a
// request is forced, when the application pauses and when the system list is torn down. Nothing
// is written while the save lock is held; the release writes everything gathered meanwhile. After
// every write pass the written parts go to the progress synchroniser, not waited for.
//
// A pass that cannot run (no player-data cache yet) or fails (a file write throws) keeps its parts
// gathered and plans the delayed write again, so the parts are never left waiting for a later
// forced request. Forced-request callbacks gathered under the lock run right after the write at
// the release. While the player's progress is not settled (a damaged save part was found and
// kept aside), the parts are written as usual but the upload is held back; it goes out with the
// first pass after the progress settles. A damaged part whose copy could not be kept is not
// written over. What was gathered under a download's lock is dropped at its release: those are
// the old in-memory parts the download replaced.
//
// Each scene loop builds its own instance; they all see the same request entities and the one
// that runs first consumes them. What a torn-down instance could not write goes back as a pending
// request, which the next instance takes when it starts.

#include <string>
#include <vector>

#include "core/data/DataTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"

namespace platform {
class IDisposable;
}  // namespace platform

namespace game {

class Contexts;
class PlayerDataEntity;

class SaveDataSystem final : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                             public platform::ecs::IInitializeSystem,
                             public platform::ecs::ITearDownSystem {
public:
    static constexpr double SavingTimeout = 30.0;
    static constexpr double SavingTimeoutInMerge = 90.0;

    explicit SaveDataSystem(Contexts& contexts);
    ~SaveDataSystem() override;

    using ReactiveSystem::Execute;

    // Listens to application pauses and takes the requests already pending.
    void Initialize() override;
    // Stops the timer and the pause listener, then writes whatever is gathered or still pending;
    // what cannot be written now is left as a pending request for the next instance.
    void TearDown() override;

    bool IsLocked() const noexcept { return _isLocked; }
    // What the next pass would write, and whether a delayed write is planned (the state line of
    // the debug view).
    DataTypes SavingData() const noexcept { return _savingData; }
    bool IsSavingPlanned() const noexcept { return _isSavingPlanned; }
    bool IsForce() const noexcept { return _isForce; }
    // One line for the debug log, e.g. "saving None, Merge, Resources; planned; locked".
    std::string DescribeState() const;

protected:
    bool Filter(PlayerDataEntity*) override { return true; }
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    struct Life;

    void SaveData(const std::vector<PlayerDataEntity*>& entities);
    void set_IsLocked(bool value);
    void ScheduleSave();
    void PlanDelayedSave();
    double GetTimeOut() const;
    void SaveAndReset();
    void ResetScheduler();
    void CollectSaveData();
    void HandOnUnwritten();
    // Drops what was gathered before a download replaced the saves.
    void DropIfSuperseded();
    // The write pass; false when the progress is not settled, so the resource part and the upload
    // were held back.
    bool SaveData();

    Contexts& _contexts;
    DataTypes _savingData = DataTypes::None;
    bool _isForce = false;
    bool _isSavingPlanned = false;
    bool _isLocked = false;
    uint32_t _generation = 0;
    // Parts written while the upload was held; they join the next upload.
    DataTypes _heldUpload = DataTypes::None;
    // Callbacks of forced requests gathered under the lock, run after the write at the release.
    std::vector<platform::Delegate<void()>> _lockedCallbacks;
    platform::Ref<platform::IDisposable> _schedulerSub;
    platform::Ref<platform::IDisposable> _applicationPauseSub;
    // Outlived by nothing the subscriptions hold: they check it before touching the system.
    platform::Ref<Life> _life;
};

}  // namespace game
