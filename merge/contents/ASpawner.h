#pragma once
// The merge content that produces other items: a tap (or, for some grades, the spawner itself)
// drops an item drawn from the grade's drop table into an empty slot. Around that it runs the
// refresh cycle, charges, automatic drops, speed-up for gems, restores for ads, freezing while
// stored, downgrading and mutation. Its run-time state is saved with the board under "spawn".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "board/data/MergeRecords.h"
#include "merge/contents/AMergeContent.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class ContentPool;
class SessionInfo;
class SpawnerConfiguration;
class SpawnerStatus;
class ToolsLogic;

class ASpawner : public AMergeContent {
public:
    static constexpr std::string_view DataKey = "spawn";
    static constexpr std::string_view DropsRestoreDataKey = "dropsrestore";
    static constexpr std::string_view HintTrigger = "HintSpawner";

    // None until set or restored.
    std::optional<SpawnerRuntimeData> RunData;

    ASpawner();
    ASpawner(const ASpawner& o);
    ~ASpawner() override;

    game::ToolsLogic* ToolsLogic() const { return _toolsLogic.get(); }
    SpawnerStatus* Status() const;
    // Seconds left in the running refresh period; 0 when none, negative once overdue.
    float TimeLeft() const { return _cooldownTimer; }
    bool IsAutoDrop() const { return _isAutoDrop; }
    const std::optional<DropsRestoreData>& RestoreData() const { return _dropsRestoreData; }

    // The content configuration as a spawner's; none when it is of another kind.
    SpawnerConfiguration* Configuration() const;
    // The current grade's record; none without one.
    const SpawnData* ActualGradeData() const;
    // Gems for finishing the running period now; 0 with drops or with 1 s or less left.
    virtual int32_t SpeedUpPrice() const;
    int32_t GetRefreshPrice() const;
    virtual std::string_view _activityAnimationTrigger() const { return HintTrigger; }
    virtual bool showActivityAnimation() const { return false; }

    virtual bool HasDrops() const;
    virtual int32_t GetLeftDropCount() const;
    void SetDropsCount(int32_t count);
    // The grade has a drop table that is not empty.
    bool CanSpawn() const;
    virtual bool CanMutateByTap() const;
    bool CanSpeedupPartial() const;
    // The grade's drop table; an empty one below grade 1 or without data.
    std::vector<ElementProbabilityData> GetCurrentProbability() const;

    // The tap drop: the dropped item, or none (with the reason floated over the spawner).
    // `layerIndex` is the placed grade - 1; a predefined drop replaces the drawn item.
    virtual AMergeContent* TapSpawn(int32_t& layerIndex, const ItemData* predefinedDropData);
    // Spends a drop and draws the item's template; none when the draw matches no entry.
    virtual AMergeContent* SpawnPrefab(int32_t& layerIndex);
    // Places a new item of the template at `layer` into `target`, flying from the spawner.
    virtual AMergeContent* DropItem(AMergeContent* prefab, int32_t layer, game::Slot* target);
    // After two spawners merged into this one.
    void SetStartDropAndResetCooldown();
    virtual void SpeedUp(bool forFree);
    virtual void RestoreForAds();
    // The end of a refresh period while empty.
    virtual void RefreshDrops();
    // Just before the spawner goes into the inventory.
    virtual void Freeze();
    // Seconds of refresh left of a spawner that is only saved; -1 without a timer or below 10 s.
    virtual int32_t GetTimeLeftFromData(SlotContent* content);
    void ToggleActivityAnimation(bool isOn);
    bool IsAnimatingActivity() const { return _isAnimatingActivity; }
    void ForceSetRunData();
    void TrySpendCharge();
    // Per-frame: the cover check, then the status update while uncovered.
    virtual void UpdateState();

    virtual void SetAutoDrop();
    virtual void SetRuntimeData(SlotContent* info);
    virtual void UpdateRuntimeData();
    virtual void TryStartAutoCooldown();
    virtual void Downgrading(game::Slot* slot);
    virtual void Mutation(game::Slot* slot);

    void Awake() override;
    void Initialize() override;
    void OnKill() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void OnChangeLayer(int32_t layer) override;
    void Discolorize(bool isOn) override;
    platform::Ref<SlotContent> Parse() override;
    void SaveActualDataTo(SlotContent& data) override;
    void OnEndDestroying() override;

    // The drop routine's start, after restore, drag ends, destroyed contents and period ends.
    void TryAutoDrop();
    void SyncCooldownWithDevTime();
    void UpdateCooldown();
    void UpdateStatus();
    void AppplyRestoredDrops();

protected:
    bool TryDowngradeToAnotherElement() override;
    // `grade` is the current grade's record when the caller holds it; none looks it up.
    void TryStartDropsRefresh(const SpawnData* grade = nullptr);
    // One draw on a table that is not empty (normalised first when it still needs it): spends a
    // drop on a match and answers its template, with `layerIndex` its (maybe amplified) grade - 1.
    // `grade` as for TryStartDropsRefresh.
    AMergeContent* DrawFrom(std::vector<ElementProbabilityData>& table, int32_t& layerIndex,
                            const SpawnData* grade = nullptr);
    // The pool's template of that name, as ContentPool::GetPrefab finds it.
    AMergeContent* DropTemplate(const platform::Handle<ContentPool>& pool, const std::string& itemName);
    void UpdateCovering();
    void RestoreState();
    platform::Routine DropNearRoutine();
    bool TryDropNear();
    // The session's game-time multiplier; 0 or below (logged once) counts as 1, 1 outside one.
    float DevtimeMultiplier();

    float _cooldownTimer = 0.0f;
    std::optional<DropsRestoreData> _dropsRestoreData;
    bool _isAutoDropInProgress = false;
    bool _isAutoDrop = false;
    bool _isUnderCover = true;
    bool _isAnimatingActivity = false;

private:
    void StopListeningAutoDrop();
    // The forms for a caller that holds the grade's record already.
    void SyncCooldownWithDevTime(const SpawnData& data);
    void UpdateCooldown(const SpawnData& data);

    platform::Ref<game::ToolsLogic> _toolsLogic;
    platform::Handle<SpawnerStatus> _status;
    // Reused by each automatic drop.
    std::vector<game::Slot*> _nearSlots;
    bool _listensLevelCreated = false;
    bool _devtimeReported = false;
    // The configuration's cast, asked for several times a tap: kept while the configuration is
    // the same object of the same type.
    mutable const MergeContentConfiguration* _castFrom = nullptr;
    mutable const std::type_info* _castType = nullptr;
    mutable SpawnerConfiguration* _castConfiguration = nullptr;
    // The template of the latest drop, found under its own name in that version of the pool.
    platform::Handle<ContentPool> _dropPool;
    uint64_t _dropPoolVersion = 0;
    std::string _dropName;
    platform::Handle<AMergeContent> _dropTemplate;
    platform::Delegate<void(SessionInfo*)> _onLevelCreated = [this](SessionInfo*) {
        if (!RunData) UpdateRuntimeData();
        RestoreState();
    };
    platform::Delegate<void(ABlock*)> _onDragEnd = [this](ABlock*) { TryAutoDrop(); };
    platform::Delegate<void(ASlotContent*)> _onContentDestroyed = [this](ASlotContent*) { TryAutoDrop(); };
};

}  // namespace game
