#pragma once
// The merge board's saver: turns the live board, the inventory, discovery, the orders and the
// tool counts into the merge save on every change of the board, putting the text into the player
// data and asking for a batched save, and writes the file at once when the session stops, the
// application loses or gains focus, quits, or the saver goes.

#include <cstdint>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "core/data/DataTypes.h"
#include "merge/Fwd.h"
#include "board/engine/MergeEnums.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class DialogueStep;

class LevelSaver : public AObject {
public:
    // The orders part once the orders are loaded. Unset, or answering none, means they are not
    // loaded yet: the orders part of the save being played is kept as it is.
    platform::Delegate<const orders::OrdersSavedData*()> OrdersSource;

    // The save the board is being played from: the parts whose live owner does not exist (yet)
    // are taken from it, so a save made before they load does not lose them.
    void SetSavedData(const MergeGameData& save);

    // In a session with a design: the board's text into the player data and a batched save of
    // those parts; otherwise nothing.
    void Save(DataTypes types);
    // Gathers and gives the JSON text of the whole save.
    std::string ParseCurrentLevel();
    void ActualizeData();
    // The parts gathered last, into the player data and straight to the merge-save file. A
    // design without slots is refused (logged), the file keeping what it had.
    void SaveDirectlyToFile();
    void ActualizeAndSave();

    // The design's slots rebuilt from the board's active slots, then the dialogue's script and
    // the predefined drops.
    void UpdateDesign();
    void UpdateDialogueActions();
    void UpdatePredefinedDrops();

    const platform::Ref<LevelDesign>& ActualDesign() const { return _actualDesign; }

    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    // The current session, none without a registry or between sessions.
    SessionInfo* Session();
    // The design is the one the current session plays: the board on screen is this design's.
    bool IsPlayingActualDesign();
    // A design with at least one slot; logs the refusal otherwise.
    bool HasBoard();
    // The JSON of the five parts as gathered last.
    std::string WriteSave();
    void Subscribe();
    void Unsubscribe();

    void OnLevelPipelineStart(SessionInfo* session);
    void OnContentSpawned(ASlotContent* content, ABlock* spawner, SpawnSource source, int32_t grade);
    void OnContentMerged(ASlotContent* content);
    void OnContentRemoved(ALiveContent* content);
    void OnDataChanged(AObject* owner);
    void OnDialogueShow(bool shown);
    void OnSessionStop(MergeExitReason reason);
    void OnActionStarted(const platform::Ref<DialogueStep>& action);

    platform::Ref<LevelDesign> _actualDesign;
    StorageData _actualInventory;
    std::vector<DiscoveredItemData> _actualDiscoveryData;
    orders::OrdersSavedData _ordersData;
    ToolCounts _toolsData;
    platform::Dictionary<int32_t, std::vector<platform::Ref<DialogueStep>>> _startedActions;

    bool _subscribed = false;
};

}  // namespace game
