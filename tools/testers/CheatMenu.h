#pragma once
// The testers' menu of the meta game: read-outs of the account, device, versions and session,
// and commands that set resources and the level, copy and restore save snapshots, reset the
// profile, drive the walkthrough, switch developer flags, move timers, place and open find boxes,
// complete daily tasks and test crash reporting. With it: the administrators' button and window
// that replace the local progress with any player's, and a widget that plays the merge
// placement's rewarded ad. Developer builds only.
//
// Creating a menu marks the account as a tester on the server. The admin button's check is the
// client's only: the server must authorise the admin download itself.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Task.h"
#include "ui/buttons/WindowButton.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class GameObject;
class InputField;
class TextLabel;
class Toggle;
namespace ecs {
class Entity;
class IComponent;
}  // namespace ecs
}  // namespace platform

namespace game {
class Contexts;
class PluginsEntity;
namespace debug {
class QuestsTreeView;
class SavesTreeView;
}  // namespace debug
}  // namespace game

namespace game::testers {

// A whole decimal number, optionally signed, nothing else around it.
bool TryParseWhole(const std::string& text, int32_t& value);
// A player's server id: decimal digits only, at most the unsigned 64-bit maximum.
bool TryParsePlayerId(const std::string& text, uint64_t& id);

class CheatMenu : public platform::Behaviour {
public:
    static constexpr const char* SimpleTestSaveKey = "SimpleTestSave";
    static constexpr const char* ExceptionMessage = "test exception please ignore";
    static constexpr const char* CrashLogPrefix = "Cheat menu test exception: ";

    // The most recently created menu; none once it is gone. Both live for the whole run (a
    // simulated restart starts them afresh).
    static platform::Handle<CheatMenu>& instance();
    // Flipped by Particles, initially on; nothing else reads it.
    static bool& _particles();

    CheatMenu() = default;
    // A copy of a template keeps the designer's fields, not the original's hook-ups.
    CheatMenu(const CheatMenu& o);

    platform::Handle<platform::InputField> levelNumText;
    platform::Handle<platform::InputField> moneyAmountText, gemsAmountText, experienceAmountText, energyAmountText,
        soulsAmountText;
    platform::Handle<platform::TextLabel> _devContentText;
    platform::Handle<platform::InputField> loadProfileText, saveProfileText;
    platform::Handle<platform::TextLabel> _versionText, playerIdText, uniqueIdText, levelStat;
    platform::Handle<platform::InputField> autoTestSpeed;
    platform::Handle<platform::Toggle> autoTestLogToggle, autoTestSessionToggle, simpleTestSave, noCostToggle,
        noActivitiesToggle;
    platform::Handle<debug::QuestsTreeView> questTreeViewLoad;
    platform::Handle<debug::SavesTreeView> savesTreeView;
    platform::Handle<platform::Toggle> _energyForAdsToggle, _spawnersForAdsToggle;
    platform::Handle<platform::TextLabel> _daysFromFirstLaunch, _daysFromLastPurchase, _restoreEneryPause;
    platform::Handle<platform::Toggle> _tutorialsToggle;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // Resources and level: each sets the value read from its input.
    void SetLevel();
    void SetMoney();
    void AddExperience();
    void AddGems();
    void AddEnergy();
    void AddSouls();

    void ToggleDevContent();
    void RefreshDevContentText();
    void LoadQuest();
    void LoadSave();
    void LoadProfile();
    void SaveProfile();
    void Load();
    void ResetProfile();
    // The reset itself; a failed server deletion is logged and leaves everything local.
    platform::Task<void> ResetProfileAsync();

    void StartAutoTest();
    void OnToggleAutoTestLog(bool isOn);
    void OnToggleAutoTestSession(bool isOn);
    void OnSimpleTestSave(bool isOn);
    void SimpleSave(platform::Handle<platform::GameObject> actor);
    void SetAutoTestTime();

    void FPS();
    void NewDay();
    void Particles();
    void ToGarden();
    void NoCostToggle(bool isOn);
    void NoActivitiesTrigger(bool isOn);
    void EnergyForAdsToggle(bool isOn);
    void SpawnersForAdsToggle(bool isOn);
    void TutorialsToggle(bool isOn);

    void FindBoxes();
    void CreateBoxes();
    void CompleteDailyTasks();
    void ForceException();
    void ForceCrash();
    // The device-id read-out's tap.
    void CopyDeviceId();

private:
    void CopyFrom(const std::string& folder);
    void SetSessionFlag(bool isOn, bool CanOfferOrNonPayer);
    // Hooks or unhooks the save copy at a conversation's end, leaving the stored switch alone.
    void SubscribeSimpleSave(bool isOn);

    platform::Ref<Contexts> _contexts;
    bool _simpleSaveSubscribed = false;
    platform::Handle<platform::Button> _deviceIdButton;
};

// Seen only by administrators; hides the windows before opening its own.
class AdminPanelButton : public WindowButton {
public:
    AdminPanelButton() = default;
    AdminPanelButton(const AdminPanelButton& o) = default;
    static bool CanShow();
    void OnClickAction() override;

protected:
    void OnAwakeAction() override;
};

class AdminPanelWindow : public BaseWindow {
public:
    AdminPanelWindow() = default;
    AdminPanelWindow(const AdminPanelWindow& o)
        : BaseWindow(o), playerIdInputField(o.playerIdInputField), downloadProgressButton(o.downloadProgressButton) {}
    platform::Handle<platform::InputField> playerIdInputField;
    platform::Handle<platform::Button> downloadProgressButton;

    // Replaces the local progress with that of the player whose id is typed; a text that is not
    // an id does nothing.
    void DownloadProgress();
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnableAction() override;
    void OnDisableAction() override;
};

// Whether the merge placement's rewarded ad is ready, and a button that plays it.
class AdsPlacementTest : public platform::Behaviour {
public:
    static constexpr const char* NoPlugin = "Plugin not initialized";
    static constexpr const char* Ready = "Ready";
    static constexpr const char* NotReady = "Not Ready";

    AdsPlacementTest() = default;
    AdsPlacementTest(const AdsPlacementTest& o) : Behaviour(o), _watchButton(o._watchButton), _status(o._status) {}
    ~AdsPlacementTest() override;

    platform::Handle<platform::Button> _watchButton;
    platform::Handle<platform::TextLabel> _status;
    bool _adsReady = false;

    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
    void UpdateStatus();
    void Watch();

private:
    void OnComponentReplaced(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                             platform::ecs::IComponent* next);
    void Unsubscribe();
    PluginsEntity* _entity = nullptr;
};

}  // namespace game::testers
