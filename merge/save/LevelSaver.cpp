/*
 * Gathers the running board into one save record and hands it on as JSON. Board events lead to
 * Save, which gathers, checks that there are slots, writes the text into the player data and asks
 * for a batched save; session stop, focus changes in play and quitting gather and then write the
 * file directly. The parts gathered last are kept in members, so a part whose owner is gone is
 * still written. _actualDesign is set when a level pipeline starts, and its slots are rebuilt only
 * while the current session plays that same design.
 */
#include "merge/save/LevelSaver.h"

#include <algorithm>
#include <utility>

#include "board/contents/ASlotContent.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/engine/DialogueSteps.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "merge/contents/Storage.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/save/IMergeToolsPanel.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Gives null without contexts, so callers can skip the player data instead of failing: Save then
// does nothing, while SaveDirectlyToFile still writes the file.
PlayerDataContext* PlayerData() {
    const auto& contexts = Contexts::sharedInstance();
    return contexts ? contexts->playerData() : nullptr;
}

}  // namespace

// Takes four of the five parts. The design does not come from here: OnLevelPipelineStart sets it
// from the session, and Save needs that very object to recognise the board.
void LevelSaver::SetSavedData(const MergeGameData& save) {
    _actualInventory = save.Inventory;
    _actualDiscoveryData = save.Discovered;
    _ordersData = save.OrdersData;
    _toolsData = save.ToolsData;
}

SessionInfo* LevelSaver::Session() {
    if (!RunTimeInstance() || IsOutOfSession()) return nullptr;
    return Current();
}

bool LevelSaver::IsPlayingActualDesign() {
    SessionInfo* session = Session();
    // A session replaced before its own pipeline started plays another design: rebuilding ours
    // from its half-built board would mix the two.
    return _actualDesign && session && session->Design == _actualDesign;
}

void LevelSaver::Save(DataTypes types) {
    if (!IsPlayingActualDesign()) return;
    PlayerDataContext* playerData = PlayerData();
    if (!playerData) return;
    try {
        // Gathering comes before the HasBoard check because UpdateDesign replaces the slots: a
        // board without active slots shows up as empty only afterwards.
        ActualizeData();
        // The save system would write an empty board over the player's file as surely as a
        // direct write would.
        if (!HasBoard()) return;
        playerData->ReplaceMergeData(WriteSave());
    } catch (const platform::Exception& e) {
        // The board goes on; the player data keeps the last good save.
        platform::Debug::LogError(std::string("The merge board could not be saved: ") + e.what(), gameObject());
        return;
    }
    playerData->Save(types);
}

bool LevelSaver::HasBoard() {
    if (_actualDesign && !_actualDesign->slots.empty()) return true;
    platform::Debug::LogError("Save of empty data prevented!", gameObject());
    return false;
}

std::string LevelSaver::ParseCurrentLevel() {
    ActualizeData();
    return WriteSave();
}

std::string LevelSaver::WriteSave() {
    // The parts are lent to the record for the write and given back, not copied: the board is
    // saved on every change.
    MergeGameData save(_actualDesign, std::move(_actualInventory), std::move(_actualDiscoveryData),
                       std::move(_ordersData), std::move(_toolsData));
    // Declared after save, so it is destroyed first and moves the parts back while the record
    // still exists. As a destructor it runs after the returned text is built and also when ToJson
    // throws; without it the next save would write emptied parts.
    struct GiveBack {
        LevelSaver& self;
        MergeGameData& lent;
        ~GiveBack() {
            self._actualInventory = std::move(lent.Inventory);
            self._actualDiscoveryData = std::move(lent.Discovered);
            self._ordersData = std::move(lent.OrdersData);
            self._toolsData = std::move(lent.ToolsData);
        }
    } giveBack{*this, save};
    return save.ToJson();
}

void LevelSaver::ActualizeData() {
    UpdateDesign();
    // A part whose owner is not there keeps what was gathered last, or what the save held.
    if (Storage* storage = Storage::SharedInstance()) _actualInventory = storage->GetActualData();
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance())
        _actualDiscoveryData = discovery->GetActualData();
    // An unset delegate and one that answers null both leave the orders alone. Otherwise they are
    // copied, so the saver does not lean on the source's object later.
    if (OrdersSource) {
        if (const orders::OrdersSavedData* orders = OrdersSource()) _ordersData = *orders;
    }
    if (IMergeToolsPanel* tools = IMergeToolsPanel::Shared()) _toolsData = tools->ToolsData();
}

void LevelSaver::UpdateDesign() {
    // Only the board of the design's own session: after it stopped the field is torn down, and
    // rebuilding would save an empty board over the player's.
    if (!IsPlayingActualDesign()) return;
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return;
    // Built aside and put in place whole: a content failing half-way must not leave the design
    // with part of the board for the next direct write.
    const std::vector<Slot*> active = manager->GetAllActive();
    std::vector<platform::Ref<SlotSettings>> slots;
    slots.reserve(active.size());
    for (Slot* slot : active) {
        auto settings = platform::MakeRef<SlotSettings>(slot->Coord());
        for (ASlotContent* content : slot->GetContentInLayersOrder()) {
            // A content being destroyed has no form and is left out.
            if (platform::Ref<SlotContent> data = content->Parse()) settings->Content.push_back(std::move(data));
        }
        slots.push_back(std::move(settings));
    }
    _actualDesign->slots = std::move(slots);
    UpdateDialogueActions();
    UpdatePredefinedDrops();
}

// Rewrites the dialogue script kept in the design's extension without the steps that are already
// done. It works on _startedActions, filled by OnActionStarted; with nothing recorded the stored
// script stays untouched.
void LevelSaver::UpdateDialogueActions() {
    if (_startedActions.Count() == 0 || !_actualDesign) return;
    SessionInfo* session = Session();
    const int32_t done = session && session->MergeRule ? session->MergeRule->SuccessActionsCount : 0;
    std::vector<platform::Ref<DialogueStep>> passed;
    for (const auto& entry : _startedActions) {
        // A step counts as passed when its index lies below the number of successful actions: with
        // done at 2, steps under 0 and 1 are passed and those under 2 stay in the script. Without
        // a session or a rule done is 0, so indices from 0 up stay.
        if (entry.Key >= done) continue;
        passed.insert(passed.end(), entry.Value.begin(), entry.Value.end());
    }
    if (passed.empty()) return;

    platform::XElement element{std::string(DialogueSteps::ActionsDataKey)};
    const auto& actions = DialogueSteps::Get().steps;
    if (actions) {
        // Worked on as a copy, so the shared list keeps its steps. Each passed entry takes out one
        // matching entry at most, so a step listed twice loses one place.
        std::vector<platform::Ref<DialogueStep>> remaining = *actions;
        for (const auto& action : passed) {
            auto at = std::find(remaining.begin(), remaining.end(), action);
            if (at != remaining.end()) remaining.erase(at);
        }
        for (const auto& action : remaining)
            if (action) element.Add(DialogueStep::ToXML(*action));
    }

    if (!_actualDesign->extensions) _actualDesign->extensions.emplace();
    auto& extensions = *_actualDesign->extensions;
    auto found = std::find_if(extensions.begin(), extensions.end(), [](const platform::Ref<LevelExtensionInfo>& info) {
        return info && info->PrefabName == DialogueSteps::PrefabName;
    });
    platform::Ref<LevelExtensionInfo> extension = found != extensions.end() ? *found : nullptr;
    // A missing extension is created only when there is a script to store. An existing one is
    // overwritten even without a step list, then with an empty element.
    if (!extension && actions) {
        extension = platform::MakeRef<LevelExtensionInfo>(std::string(DialogueSteps::PrefabName));
        extensions.push_back(extension);
    }
    if (extension) DialogueSteps::ActionParameter(*extension)->Text = element.ToString();
}

void LevelSaver::UpdatePredefinedDrops() {
    if (!RunTime::IsRunning() || !_actualDesign) return;
    SessionInfo* session = Session();
    if (!session || !session->MergeRule) return;
    WritePredefinedDrops(*_actualDesign, session->MergeRule->PredefinedDrops);
}

void LevelSaver::SaveDirectlyToFile() {
    if (!HasBoard()) return;
    try {
        // The text is built before either target is touched, so a failing conversion leaves both
        // the player data and the file as they were. Both then receive the same text.
        const std::string text = WriteSave();
        if (PlayerDataContext* playerData = PlayerData()) playerData->ReplaceMergeData(text);
        FileExtensions::Save(text, Paths::MergeFilePath());
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(std::string("The merge save could not be written: ") + e.what(), gameObject());
    }
}

void LevelSaver::ActualizeAndSave() {
    ActualizeData();
    SaveDirectlyToFile();
}

void LevelSaver::Start() {
    AObject::Start();
    Subscribe();
}

void LevelSaver::OnDestroy() {
    // The bindings go before the base class tears down, so that no board event reaches a saver
    // already half gone.
    Unsubscribe();
    AObject::OnDestroy();
}

void LevelSaver::OnDisable() {
    // What was gathered last: the board may already be going with the scene.
    SaveDirectlyToFile();
    AObject::OnDisable();
}

void LevelSaver::OnApplicationFocus(bool hasFocus) {
    AObject::OnApplicationFocus(hasFocus);
    SessionInfo* session = Session();
    if (!session || !session->IsPlaying()) return;
    ActualizeAndSave();
}

void LevelSaver::OnApplicationQuit() { ActualizeAndSave(); }

void LevelSaver::Subscribe() {
    // Guards against binding twice, which would make one board event save more than once.
    // Unsubscribe relies on the same flag, so every event added here needs its removal there.
    if (_subscribed) return;
    Project::OnLevelPipelineStart() += platform::Bind(this, &LevelSaver::OnLevelPipelineStart);
    Project::ContentSpawned() += platform::Bind(this, &LevelSaver::OnContentSpawned);
    Project::ContentMerged() += platform::Bind(this, &LevelSaver::OnContentMerged);
    Project::ContentRemoved() += platform::Bind(this, &LevelSaver::OnContentRemoved);
    Project::DataChanged() += platform::Bind(this, &LevelSaver::OnDataChanged);
    Project::DialogueShow() += platform::Bind(this, &LevelSaver::OnDialogueShow);
    Project::OnSessionStop() += platform::Bind(this, &LevelSaver::OnSessionStop);
    DialogueSteps::Get().stepStarted += platform::Bind(this, &LevelSaver::OnActionStarted);
    _subscribed = true;
}

void LevelSaver::Unsubscribe() {
    if (!_subscribed) return;
    Project::OnLevelPipelineStart() -= platform::Bind(this, &LevelSaver::OnLevelPipelineStart);
    Project::ContentSpawned() -= platform::Bind(this, &LevelSaver::OnContentSpawned);
    Project::ContentMerged() -= platform::Bind(this, &LevelSaver::OnContentMerged);
    Project::ContentRemoved() -= platform::Bind(this, &LevelSaver::OnContentRemoved);
    Project::DataChanged() -= platform::Bind(this, &LevelSaver::OnDataChanged);
    Project::DialogueShow() -= platform::Bind(this, &LevelSaver::OnDialogueShow);
    Project::OnSessionStop() -= platform::Bind(this, &LevelSaver::OnSessionStop);
    DialogueSteps::Get().stepStarted -= platform::Bind(this, &LevelSaver::OnActionStarted);
    _subscribed = false;
}

void LevelSaver::OnLevelPipelineStart(SessionInfo* session) {
    // The registry's current session wins over the one passed in; the argument counts only when
    // there is none. With neither, the design becomes null and the Save below does nothing.
    if (SessionInfo* current = Session()) session = current;
    _actualDesign = session ? session->Design : nullptr;
    Save(DataTypes::Merge);
}

void LevelSaver::OnContentSpawned(ASlotContent*, ABlock*, SpawnSource, int32_t) { Save(DataTypes::Merge); }

void LevelSaver::OnContentMerged(ASlotContent*) { Save(DataTypes::Merge); }

void LevelSaver::OnContentRemoved(ALiveContent* content) {
    // Only slot contents are part of the saved board, so the removal of any other live content
    // does not cause a save.
    if (dynamic_cast<ASlotContent*>(content)) Save(DataTypes::Merge | DataTypes::Resources);
}

void LevelSaver::OnDataChanged(AObject*) {
    SessionInfo* session = Session();
    if (!session || !session->IsPlaying()) return;
    Save(DataTypes::Merge);
}

void LevelSaver::OnDialogueShow(bool shown) {
    // Saving comes before the clear, because UpdateDialogueActions needs the recorded steps. When
    // a dialogue opens, nothing is saved and leftovers from an earlier one are dropped.
    if (!shown) Save(DataTypes::Merge);
    _startedActions.Clear();
}

void LevelSaver::OnSessionStop(MergeExitReason) {
    // Goes past Save, which refuses once the session is gone. UpdateDesign may then leave the
    // slots as last gathered, and those are what the file gets.
    if (!_actualDesign) return;
    ActualizeData();
    SaveDirectlyToFile();
}

void LevelSaver::OnActionStarted(const platform::Ref<DialogueStep>& action) {
    if (!DialogueSteps::Get().saveStartedSteps || !action) return;
    _startedActions[action->ActionIndex].push_back(action);
}

}  // namespace game
