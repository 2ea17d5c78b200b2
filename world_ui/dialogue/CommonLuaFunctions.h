#pragma once
// The game's functions for the dialogue database's conditions and scripts, registered as Lua
// globals while this component is enabled: resources, the meta tutorial, triggers, UI activators,
// buildings, the HUD and save locks, characters' scenes, the find-box activity, the store rating
// and location loads.
//
// A call with a missing or wrongly typed argument is a Lua error, which the dialogue layer logs;
// past that check the functions never raise into Lua. A lookup that finds nothing does nothing,
// a number that is not finite is logged and ignored, and a predicate without an answer is false.

#include <functional>
#include <string>

#include "core/Fwd.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {

class Contexts;
enum class DataTypes : int32_t;

// What the functions ask of the world, the HUD, saving and the activity queue beyond the entity
// contexts. The default form calls the game's helpers; tests put a recording one in its place.
class ICommonLuaServices {
public:
    virtual ~ICommonLuaServices() = default;
    virtual void LoadLocation(const std::string& id, bool dark) = 0;
    virtual void SetBuildingFreeze(const std::string& buildingId, bool isFreeze) = 0;
    virtual void SetCharacterLocation(const std::string& characterName, const std::string& scene) = 0;
    // Whether the remote-data client waits to open its choice window; false without a client.
    virtual bool RemoteDataWaitsOpenWindow() = 0;
    // Opens that window; `onComplete` runs once the player has chosen.
    virtual void OpenRemoteDataWindow(std::function<void()> onComplete) = 0;
    virtual void StartConversation(const std::string& title) = 0;
    virtual void CreateWaiter(const std::string& key, std::function<void()> action) = 0;
    virtual void RemoveAction(const std::string& key) = 0;
    // Adds (true) or removes (false) the HUD lock `reason` on all four sides.
    virtual void LockHUD(const std::string& reason, bool needLock) = 0;
    virtual void LockSave(bool needLock) = 0;
    virtual void Save(DataTypes types) = 0;

    static platform::Ref<ICommonLuaServices> CreateDefault();
};

class CommonLuaFunctions : public platform::Behaviour {
public:
    // The Lua names in the order of registration.
    static constexpr const char* FunctionNames[] = {
        "Coins",          "Souls",         "CurrentLevel",     "TutorialStep",
        "SkipTutorial",   "RemoteData",    "LoadLocation",     "SetActiveTriggerObject",
        "SetBuildingFreeze", "BuildingIsFinished", "StayActiveIndicators", "RateApp",
        "ContainMergeElement", "ChSetScene", "StartFindBox",  "IsScene",
        "SetBuildingState", "SetBoolKVPair", "GetBoolKVPair", "DailyTaskTutorialCompleted",
        "LockSave",       "LockHUD",       "SetActiveUIActivator",
    };
    static constexpr const char* HUDLockReason = "CommonLua";
    static constexpr const char* RateAppKey = "RateApp";
    static constexpr const char* AfterIntroConversation = "cs_ch0/AfterIntro";
    static constexpr const char* SkipTutorialId = "skip";

    // Taken from Contexts::sharedInstance when the component is enabled.
    platform::Ref<Contexts> contexts;
    // Set before the component is enabled to replace the game's helpers; the default otherwise.
    platform::Ref<ICommonLuaServices> services;

    void OnEnable() override;
    void OnDisable() override;

    double Coins();
    double Souls();
    double Gems();
    double CurrentLevel();
    void TutorialStep(const std::string& id);
    void SkipTutorial();
    void RemoteData();
    void LoadLocation(const std::string& id, bool dark);
    void SetActiveTriggerObject(const std::string& triggerName, bool isActive);
    void SetBuildingFreeze(const std::string& buildingId, bool isFreeze);
    // A building that is not found, or has no running timer, counts as finished.
    bool BuildingIsFinished(const std::string& buildingId);
    void StayActiveIndicators(bool isActive);
    void RateApp();
    bool ContainMergeElement(const std::string& item, double count);
    void ChSetScene(const std::string& characterName, const std::string& scene);
    void StartFindBox();
    bool IsScene(const std::string& scene);
    void SetBuildingState(const std::string& itemName, double value);
    void SetBoolKVPair(const std::string& key, bool value);
    bool GetBoolKVPair(const std::string& key);
    void DailyTaskTutorialCompleted();
    void LockSave(bool needLock);
    void LockHUD(bool needLock);
    void SetActiveUIActivator(const std::string& activator, bool isActive);
    // The completion action of "RemoteData": the introduction goes on.
    void CompleteCutScene();

private:
    ICommonLuaServices& Services();
    // The root to act on; null (logged) when the component has none.
    Contexts* Root(const char* function);
};

}  // namespace game
