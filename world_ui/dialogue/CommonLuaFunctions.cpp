/*
 * Binds member functions of a component to Lua global names, so that dialogue scripts can read and
 * change the game. OnEnable wraps each one in a lambda that checks and unpacks the Lua arguments,
 * and OnDisable takes the names away again. Depending on the function, a call then goes to the
 * entity contexts through Root, to the helpers behind Services, or to the resource counters. The
 * lambdas hold a bare `this`, so the component must be disabled before it is destroyed.
 */
#include "world_ui/dialogue/CommonLuaFunctions.h"

#include <cmath>
#include <memory>
#include <vector>

#include "activities_common/ActivitiesHelper.h"
#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/ActivitiesContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/DataTypes.h"
#include "core/data/ICoreDataProvider.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/NetworkEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/IUIActivator.h"
#include "core/world/ITriggerObject.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/ecs/Group.h"
#include "platform/log/Log.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "ui/hud/HUD.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/IBuilding.h"
#include "world/characters/CharacterHelper.h"
#include "world/objects/WorldHelper.h"

namespace game {

namespace {

using platform::dialogue::LuaFunction;
using platform::dialogue::LuaResult;
using platform::dialogue::LuaValue;

// Has no fields of its own, so any number of instances act alike and one can be made wherever it
// is needed.
class DefaultCommonLuaServices final : public ICommonLuaServices {
public:
    void LoadLocation(const std::string& id, bool dark) override { WorldHelper::LoadLocation(id, dark); }
    void SetBuildingFreeze(const std::string& buildingId, bool isFreeze) override {
        BuildingHelper::SetBuildingFreeze(buildingId, isFreeze);
    }
    void SetCharacterLocation(const std::string& characterName, const std::string& scene) override {
        CharacterHelper::SetLocation(characterName, scene);
    }
    bool RemoteDataWaitsOpenWindow() override {
        PlayerRemoteDataClient* client = Client();
        return client && client->WaitOpenWindow();
    }
    void OpenRemoteDataWindow(std::function<void()> onComplete) override {
        // Without a client there is no choice to wait for, so the completion runs at once;
        // dropping it would leave the caller's follow-up conversation unstarted.
        if (PlayerRemoteDataClient* client = Client()) client->OpenWindow(std::move(onComplete));
        else if (onComplete) onComplete();
    }
    void StartConversation(const std::string& title) override {
        if (auto controller = platform::dialogue::ConversationController::Instance())
            controller->StartConversation(title);
        else
            platform::Debug::LogWarning("CommonLuaFunctions: no conversation controller to start \"" + title + "\"");
    }
    void CreateWaiter(const std::string& key, std::function<void()> action) override {
        ActivitiesHelper::CreateWaiter(key, std::move(action));
    }
    void RemoveAction(const std::string& key) override { ActivitiesHelper::RemoveAction(key); }
    // The lock is a Hide and its release a Show under the same reason, so both calls must pass the
    // same text.
    void LockHUD(const std::string& reason, bool needLock) override {
        platform::Handle<HUD> hud = HUD::Instance();
        if (!hud) {
            platform::Debug::LogWarning("CommonLuaFunctions: no HUD to lock");
            return;
        }
        if (needLock) hud->Hide(reason);
        else hud->Show(reason);
    }
    void LockSave(bool needLock) override {
        PlayerDataContext* playerData = PlayerData();
        if (!playerData) return;
        if (needLock) playerData->LockSave(nullptr);
        else playerData->UnlockSave(nullptr);
    }
    void Save(DataTypes types) override {
        if (PlayerDataContext* playerData = PlayerData()) playerData->Save(types);
    }

private:
    // Null while there is no shared root; callers check for it and then do nothing.
    static PlayerDataContext* PlayerData() {
        const platform::Ref<Contexts>& root = Contexts::sharedInstance();
        return root ? root->playerData() : nullptr;
    }
    static PlayerRemoteDataClient* Client() {
        const platform::Ref<Contexts>& root = Contexts::sharedInstance();
        // The has-check must come before the component is read on the next line.
        if (!root || !root->network()->hasPlayerRemoteDataClient()) return nullptr;
        // The component holds a more general type; the cast gives null when the object behind it
        // is of another class, which callers treat as having no client.
        return dynamic_cast<PlayerRemoteDataClient*>(root->network()->playerRemoteDataClient()->value.get());
    }
};

// Argument checks: a missing or wrongly typed argument raises, which the dialogue layer turns
// into a logged Lua error in the calling script.
const char* KindName(LuaResult::Kind kind) {
    switch (kind) {
        case LuaResult::Kind::Nil: return "nil";
        case LuaResult::Kind::Boolean: return "boolean";
        case LuaResult::Kind::Number: return "number";
        case LuaResult::Kind::String: return "string";
        case LuaResult::Kind::Table: return "table";
        default: return "other";
    }
}

// Returns a reference into `args`, so it lives no longer than they do. Kinds must match exactly: a
// number is not accepted where a string is wanted. Messages count from 1 as Lua does, so
// LoadLocation with one argument fails at index 1 with "LoadLocation: argument 2 (dark) must be a
// boolean, got nothing".
const LuaResult& Require(const char* function, const std::vector<LuaResult>& args, size_t index, const char* name,
                         LuaResult::Kind kind) {
    // Tells a missing argument ("got nothing") from a nil that was passed ("got nil"), and keeps
    // the index within the vector.
    const bool present = index < args.size();
    if (present && args[index].kind == kind) return args[index];
    throw platform::ArgumentError(name, std::string(function) + ": argument " + std::to_string(index + 1) + " (" +
                                            name + ") must be a " + KindName(kind) + ", got " +
                                            (present ? KindName(args[index].kind) : "nothing"));
}

// Copies the text out, so the result does not depend on the argument vector.
std::string Str(const char* f, const std::vector<LuaResult>& a, size_t i, const char* name) {
    return Require(f, a, i, name, LuaResult::Kind::String).text;
}
bool Bool(const char* f, const std::vector<LuaResult>& a, size_t i, const char* name) {
    return Require(f, a, i, name, LuaResult::Kind::Boolean).boolean;
}
double Num(const char* f, const std::vector<LuaResult>& a, size_t i, const char* name) {
    return Require(f, a, i, name, LuaResult::Kind::Number).number;
}

// The matcher asks for both a building and an id, so an entity of another sort with the same id is
// not returned, and callers may read building() on the result without a has-check.
WorldEntity* FindBuilding(const std::string& id) {
    WorldEntity* entity = nullptr;
    if (!WorldHelper::TryToGetWorldEntity(id, WorldMatcher::AllOf({WorldMatcher::Building(), WorldMatcher::ID()}),
                                          entity))
        return nullptr;
    return entity;
}

}  // namespace

platform::Ref<ICommonLuaServices> ICommonLuaServices::CreateDefault() {
    return std::make_shared<DefaultCommonLuaServices>();
}

void CommonLuaFunctions::OnEnable() {
    contexts = Contexts::sharedInstance();
    // Services put in place beforehand are kept, also when the component is disabled and enabled
    // again.
    if (!services) services = ICommonLuaServices::CreateDefault();
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    // Each entry is bound to this instance; the table follows FunctionNames.
    using A = const std::vector<LuaResult>&;
    // Position ties each lambda to its Lua name: entry 0 is registered as "Coins", entry 3 as
    // "TutorialStep". A new function needs a lambda here and a name at the same position in
    // FunctionNames.
    const LuaFunction functions[] = {
        [this](A) { return LuaValue(Coins()); },
        [this](A) { return LuaValue(Souls()); },
        [this](A) { return LuaValue(CurrentLevel()); },
        [this](A a) { TutorialStep(Str("TutorialStep", a, 0, "id")); return LuaValue(); },
        [this](A) { SkipTutorial(); return LuaValue(); },
        [this](A) { RemoteData(); return LuaValue(); },
        [this](A a) {
            // The function name given to the checks serves only the error text and has to be kept
            // equal to the registered name by hand. C++ does not fix the order in which the two
            // arguments are evaluated, so when both are wrong either one may be reported.
            LoadLocation(Str("LoadLocation", a, 0, "id"), Bool("LoadLocation", a, 1, "dark"));
            return LuaValue();
        },
        [this](A a) {
            SetActiveTriggerObject(Str("SetActiveTriggerObject", a, 0, "triggerName"),
                                   Bool("SetActiveTriggerObject", a, 1, "isActive"));
            return LuaValue();
        },
        [this](A a) {
            SetBuildingFreeze(Str("SetBuildingFreeze", a, 0, "buildingId"), Bool("SetBuildingFreeze", a, 1, "isFreeze"));
            return LuaValue();
        },
        [this](A a) { return LuaValue(BuildingIsFinished(Str("BuildingIsFinished", a, 0, "buildingId"))); },
        [this](A a) { StayActiveIndicators(Bool("StayActiveIndicators", a, 0, "isActive")); return LuaValue(); },
        [this](A) { RateApp(); return LuaValue(); },
        [this](A a) {
            // The count stays a double, as Lua delivers it; ContainMergeElement deals with
            // fractions and NaN.
            return LuaValue(ContainMergeElement(Str("ContainMergeElement", a, 0, "item"), Num("ContainMergeElement", a, 1, "count")));
        },
        [this](A a) {
            ChSetScene(Str("ChSetScene", a, 0, "characterName"), Str("ChSetScene", a, 1, "scene"));
            return LuaValue();
        },
        [this](A) { StartFindBox(); return LuaValue(); },
        [this](A a) { return LuaValue(IsScene(Str("IsScene", a, 0, "scene"))); },
        [this](A a) {
            SetBuildingState(Str("SetBuildingState", a, 0, "itemName"), Num("SetBuildingState", a, 1, "value"));
            return LuaValue();
        },
        [this](A a) {
            SetBoolKVPair(Str("SetBoolKVPair", a, 0, "key"), Bool("SetBoolKVPair", a, 1, "value"));
            return LuaValue();
        },
        [this](A a) { return LuaValue(GetBoolKVPair(Str("GetBoolKVPair", a, 0, "key"))); },
        [this](A) { DailyTaskTutorialCompleted(); return LuaValue(); },
        [this](A a) { LockSave(Bool("LockSave", a, 0, "needLock")); return LuaValue(); },
        [this](A a) { LockHUD(Bool("LockHUD", a, 0, "needLock")); return LuaValue(); },
        [this](A a) {
            SetActiveUIActivator(Str("SetActiveUIActivator", a, 0, "activator"),
                                 Bool("SetActiveUIActivator", a, 1, "isActive"));
            return LuaValue();
        },
    };
    // Compares the two lengths only. Two swapped entries still compile, and each would then answer
    // to the other's name.
    static_assert(std::size(functions) == std::size(FunctionNames));
    for (size_t i = 0; i < std::size(FunctionNames); ++i) lua.RegisterFunction(FunctionNames[i], functions[i]);
}

void CommonLuaFunctions::OnDisable() {
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    // Runs over the same list as the registration, so a name added there is also removed here. The
    // contexts and services stay set.
    for (const char* name : FunctionNames) lua.UnregisterFunction(name);
}

// Creates the default here too, so that a member called from C++ before OnEnable still has helpers
// to work with.
ICommonLuaServices& CommonLuaFunctions::Services() {
    if (!services) services = ICommonLuaServices::CreateDefault();
    return *services;
}

// `function` only names the caller in the warning. The root is the one taken at the last enabling
// and is not looked up again here, so callers must handle null.
Contexts* CommonLuaFunctions::Root(const char* function) {
    if (!contexts) platform::Debug::LogWarning(std::string("CommonLuaFunctions.") + function + ": no contexts");
    return contexts.get();
}

// The resource reads go to ContextsResources directly, not through Root, so they don't depend on
// the contexts held by this component.
double CommonLuaFunctions::Coins() { return ContextsResources::Coins(); }
double CommonLuaFunctions::Souls() { return ContextsResources::Souls(); }
double CommonLuaFunctions::Gems() { return ContextsResources::Gems(); }

// Gives 0 both without contexts and for a player who has no level component yet; a script can't
// tell the two apart.
double CommonLuaFunctions::CurrentLevel() {
    Contexts* root = Root("CurrentLevel");
    if (!root) return 0;
    PlayerDataContext* playerData = root->playerData();
    return playerData->hasLevel() ? playerData->level()->value : 0;
}

// Does no tutorial work itself: the id is put on a new metadata entity, one for each call.
void CommonLuaFunctions::TutorialStep(const std::string& id) {
    if (Contexts* root = Root("TutorialStep")) root->metaData()->CreateEntity()->AddTutorialStep(id);
}

void CommonLuaFunctions::SkipTutorial() {
    Contexts* root = Root("SkipTutorial");
    if (!root) return;
    MetaDataContext* metaData = root->metaData();
    // An automatic test plays the tutorial through; a skip would end its run.
    if (metaData->hasAutoTest() && metaData->autoTest()->status == AutoTestStatus::Playing) return;
    metaData->CreateEntity()->AddTutorialSkip(SkipTutorialId);
}

// Both paths end in CompleteCutScene, either right now or from the window's completion, so a
// script needs no second call to go on.
void CommonLuaFunctions::RemoteData() {
    ICommonLuaServices& s = Services();
    // The question comes first because a client that is not waiting has no window to show, and the
    // conversation can start directly.
    if (!s.RemoteDataWaitsOpenWindow()) {
        CompleteCutScene();
        return;
    }
    // The choice window may outlive the component.
    const platform::Handle<CommonLuaFunctions> self(this);
    s.OpenRemoteDataWindow([self] {
        if (self) self->CompleteCutScene();
    });
}

void CommonLuaFunctions::CompleteCutScene() { Services().StartConversation(AfterIntroConversation); }

void CommonLuaFunctions::LoadLocation(const std::string& id, bool dark) { Services().LoadLocation(id, dark); }

// Walks the whole trigger group and stops at the first live trigger with this name; further ones
// of the same name keep their state.
void CommonLuaFunctions::SetActiveTriggerObject(const std::string& triggerName, bool isActive) {
    Contexts* root = Root("SetActiveTriggerObject");
    if (!root) return;
    for (WorldEntity* entity : root->world()->GetGroup(WorldMatcher::TriggerObject())->GetEntities()) {
        const platform::Handle<ITriggerObject>& trigger = entity->triggerObject()->value;
        // A handle may be empty while its entity is still in the group, so it is tested before the
        // name is read.
        if (!trigger || trigger->Name() != triggerName) continue;
        trigger->SetActive(isActive);
        return;
    }
}

void CommonLuaFunctions::SetBuildingFreeze(const std::string& buildingId, bool isFreeze) {
    Services().SetBuildingFreeze(buildingId, isFreeze);
}

// Answers true without contexts as well, unlike the other predicates here, which fall back to
// false.
bool CommonLuaFunctions::BuildingIsFinished(const std::string& buildingId) {
    if (!Root("BuildingIsFinished")) return true;
    WorldEntity* entity = FindBuilding(buildingId);
    if (!entity || !entity->hasBuildingTimer()) return true;
    platform::Ref<Cooldown> cooldown;
    // Only whether a cooldown is found counts, not what it holds. A building whose timer id still
    // has one gives false; one whose timer component remains but whose cooldown is gone gives
    // true.
    return !BuildingHelper::TryGetBuildingTimer(entity->buildingTimer()->timerId, cooldown);
}

void CommonLuaFunctions::StayActiveIndicators(bool isActive) {
    if (Contexts* root = Root("StayActiveIndicators")) root->metaData()->set_isStayQuestActive(isActive);
}

void CommonLuaFunctions::RateApp() {
    if (ContextsFlags::NoActivities()) return;
    // A weak reference, so that an action waiting in the queue does not keep the contexts alive;
    // if they are gone when it runs, no rating request is made.
    platform::WeakRef<Contexts> weak = contexts;
    const platform::Ref<ICommonLuaServices> s = services ? services : ICommonLuaServices::CreateDefault();
    // The queue keeps the action, and set services may keep the queue's entries: holding them
    // here would keep both alive for good. The default services hold nothing and are made anew.
    const platform::WeakRef<ICommonLuaServices> setServices = services;
    // `isSet` is recorded now because later a weak pointer that expired looks the same as one that
    // was never set. With it, services that were set and have since gone are not replaced by the
    // game's helpers when the action runs.
    s->CreateWaiter(RateAppKey, [weak, setServices, isSet = static_cast<bool>(services)] {
        if (const platform::Ref<Contexts> root = weak.lock()) root->input()->ReplaceRateApp(true, nullptr);
        const platform::Ref<ICommonLuaServices> live = isSet ? setServices.lock() : ICommonLuaServices::CreateDefault();
        // Uses the key the waiter was created under. It comes last because the queue holds this
        // lambda and removing the entry may free it.
        if (live) live->RemoveAction(RateAppKey);
    });
}

bool CommonLuaFunctions::ContainMergeElement(const std::string& item, double count) {
    // A comparison with NaN is false anyway, so the result would be the same; the check is there
    // to log the bad argument.
    if (std::isnan(count)) {
        platform::Debug::LogWarning("ContainMergeElement: the count of \"" + item + "\" is not a number");
        return false;
    }
    Contexts* root = Root("ContainMergeElement");
    if (!root) return false;
    PlayerDataContext* playerData = root->playerData();
    // The component can exist with an empty pointer, so both are tested before Count is called.
    if (!playerData->hasCoreDataProvider() || !playerData->coreDataProvider()->value) {
        platform::Debug::LogWarning("ContainMergeElement: no merge game to count \"" + item + "\"");
        return false;
    }
    // Compared as doubles, so the count is never cast or rounded: with 2 elements present, 2 gives
    // true and 2.5 gives false. A count of zero or less is true even when there are none.
    return count <= static_cast<double>(playerData->coreDataProvider()->value->Count(item));
}

void CommonLuaFunctions::ChSetScene(const std::string& characterName, const std::string& scene) {
    Services().SetCharacterLocation(characterName, scene);
}

// Starts nothing itself; it only raises the isFindBoxCompleted flag in the activities context.
void CommonLuaFunctions::StartFindBox() {
    if (Contexts* root = Root("StartFindBox")) root->activities()->set_isFindBoxCompleted(true);
}

// Compares the whole name with case, so "Farm" does not match "farm". Without an active location
// the answer is false.
bool CommonLuaFunctions::IsScene(const std::string& scene) {
    Contexts* root = Root("IsScene");
    if (!root) return false;
    PlayerDataContext* playerData = root->playerData();
    return playerData->hasActiveLocation() && playerData->activeLocation()->value == scene;
}

void CommonLuaFunctions::SetBuildingState(const std::string& itemName, double value) {
    // Truncation toward zero; a value outside the integers is refused rather than cast.
    if (!std::isfinite(value) || std::trunc(value) < -2147483648.0 || std::trunc(value) > 2147483647.0) {
        platform::Debug::LogWarning("SetBuildingState: the state of \"" + itemName + "\" is not a usable number; ignored");
        return;
    }
    if (!Root("SetBuildingState")) return;
    WorldEntity* entity = FindBuilding(itemName);
    if (!entity) return;
    // FindBuilding guarantees the component, but the object it points to may already be gone.
    const platform::Handle<IBuilding>& building = entity->building()->target;
    if (!building) return;
    // Drops the fraction, so 1.9 becomes 1 and -0.5 becomes 0.
    const int32_t state = static_cast<int32_t>(value);
    // The number is taken as the enum value itself. The state is set first, so FinishWork already
    // finds the building in it.
    building->set_BuildingState(static_cast<BuildingState>(state));
    building->FinishWork(state);
}

// Lua booleans are kept as integers 1 and 0 in the player data, so a key shares its name space
// with the integer values stored there.
void CommonLuaFunctions::SetBoolKVPair(const std::string& key, bool value) {
    if (Contexts* root = Root("SetBoolKVPair")) root->playerData()->SetIntValue(key, value ? 1 : 0);
}

// A key that was never set reads as the default 0 and so gives false. Any positive integer counts
// as true, not only the 1 written by SetBoolKVPair.
bool CommonLuaFunctions::GetBoolKVPair(const std::string& key) {
    Contexts* root = Root("GetBoolKVPair");
    return root && root->playerData()->GetIntValue(key, 0) > 0;
}

void CommonLuaFunctions::DailyTaskTutorialCompleted() {
    Contexts* root = Root("DailyTaskTutorialCompleted");
    if (!root) return;
    TrackableConfig* saved = TrackableConfig::Saved(*root);
    // Either the saved config or its daily-task part may be absent; then nothing is marked and no
    // save is asked for.
    if (!saved || !saved->DailyTasks) {
        platform::Debug::LogWarning("DailyTaskTutorialCompleted: no daily-task record to mark");
        return;
    }
    saved->DailyTasks->IsTutorialCompleted = true;
    // Must follow the assignment, so that the save contains the new mark.
    Services().Save(DataTypes::Events);
}

void CommonLuaFunctions::LockSave(bool needLock) { Services().LockSave(needLock); }

// The fixed reason keeps scripts to their own lock: unlocking from Lua releases "CommonLua" and no
// lock held under another reason.
void CommonLuaFunctions::LockHUD(bool needLock) { Services().LockHUD(HUDLockReason, needLock); }

void CommonLuaFunctions::SetActiveUIActivator(const std::string& activator, bool isActive) {
    Contexts* root = Root("SetActiveUIActivator");
    if (!root) return;
    GameUIEntity* entity = root->gameUI()->GetEntityWithUIActivator(activator);
    if (!entity) return;
    const platform::Handle<IUIActivator>& ui = entity->uIActivator()->activator;
    // Acts only on a real change, so a script may repeat the call without switching an already
    // active element on again.
    if (ui && ui->IsActive() != isActive) ui->SetActiveUI(isActive);
}

}  // namespace game
