/*
 * Runs the testers' meta-game menu, along with the admin panel's button and window and a
 * rewarded-ad test. Menu actions mostly read a text field or a switch and write straight into the
 * shared contexts, the stored preferences or the save folders; a number that cannot be read
 * changes nothing. Awake publishes the menu as the current one and takes the contexts, OnEnable
 * refreshes the read-outs, and Start wires the switches and replays the stored ones. Loading a
 * save is a copy into place followed by a reload request, and the copy has to succeed first.
 */
#include "tools/testers/CheatMenu.h"

#include <charconv>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "activities_common/DailyTaskTrackable.h"
#include "activities_common/TrackableConfig.h"
#include "activities/findbox/FindBoxConfig.h"
#include "activities/findbox/FindBoxView.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "core/data/StatisticAction.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/AssetsContext.h"
#include "core/generated/GameUIContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PluginsContext.h"
#include "core/generated/PluginsEntity.h"
#include "core/generated/SharedContext.h"
#include "core/helpers/BuildInfo.h"
#include "core/helpers/SceneTools.h"
#include "core/network/IAdsController.h"
#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/services/CrashReporting.h"
#include "platform/services/Services.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/RemoteConfigs.h"
#include "services/network/Authorization.h"
#include "services/network/NetworkClient.h"
#include "services/saves/SavesHelper.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "services/time/ServerTime.h"
#include "tools/debug/DebugTreeViews.h"
#include "tools/walkthrough/AutoTestSystem.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/elements/GlobalUI.h"
#include "core/world/Land.h"

namespace game::testers {

namespace {

using walkthrough::AutoTestSystem;

// Leaves `value` as it was when the field is not wired or its text is no whole number, so callers
// simply return on false.
bool ReadWhole(const platform::Handle<platform::InputField>& input, int32_t& value) {
    return input && TryParseWhole(input->text(), value);
}

void SetLabel(const platform::Handle<platform::TextLabel>& label, std::string text) {
    if (label) label->set_text(std::move(text));
}

Authorization* CurrentAuthorization(Contexts& contexts) {
    NetworkContext& network = *contexts.network();
    return network.hasAuthorization() ? network.authorization()->value.get() : nullptr;
}

// The window manager; none before the UI is set up.
IWindowsController* WindowsOrNone(Contexts& contexts) {
    GameUIContext& gameUI = *contexts.gameUI();
    return gameUI.hasWindowsController() && gameUI.windowsController()->value ? ContextsFlags::Windows(contexts)
                                                                               : nullptr;
}

IAdsController* Ads(Contexts& contexts) {
    PluginsContext& plugins = *contexts.plugins();
    return plugins.hasAds() ? plugins.ads()->Controller.get() : nullptr;
}

// With several entries selected the last one counts. `node` is set even when the tree has no item
// for it, and the name comes back empty then. The static string gives the returned reference
// something lasting to point at.
const std::string& SelectedName(const std::vector<platform::TreeNodeRef>& selected, platform::TreeNodeRef& node) {
    static const std::string none;
    if (selected.empty()) return none;
    node = selected.back();
    const debug::DebugTreeItem* item = debug::DebugTreeView::ItemOf(node);
    return item ? item->name : none;
}

template <class View>
bool IsShown(const platform::Handle<View>& view) {
    return view && view->isActiveAndEnabled();
}

}  // namespace

bool TryParseWhole(const std::string& text, int32_t& value) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not take a leading plus, so it is skipped here: "+5" gives 5, and a lone "+"
    // leaves nothing to read and fails.
    if (*first == '+') ++first;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    // The whole text has to be used up: "12a", " 12" and "3.5" fail, and so does "3000000000",
    // which is past the int32_t range. `value` is written only after this check.
    if (error != std::errc() || end != last || first == last) return false;
    value = parsed;
    return true;
}

bool TryParsePlayerId(const std::string& text, uint64_t& id) {
    // The first character has to be a digit, which turns away signs and leading spaces; an id too
    // large for 64 bits fails below, and `id` then keeps its old value.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    uint64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    id = parsed;
    return true;
}

// ---- CheatMenu ----

namespace {
// Lives outside the menu object, so the particle switch keeps its position when a menu is
// destroyed and another one made.
struct ProcessWide {
    platform::Handle<CheatMenu> instance;
    bool particles = true;
};
}  // namespace

platform::Handle<CheatMenu>& CheatMenu::instance() { return platform::StaticState<ProcessWide>::Get().instance; }

bool& CheatMenu::_particles() { return platform::StaticState<ProcessWide>::Get().particles; }

// Copies the wired widgets only. The contexts, the device button and the subscription mark are not
// carried over: the copy's own Awake and Start set them.
CheatMenu::CheatMenu(const CheatMenu& o)
    : Behaviour(o),
      levelNumText(o.levelNumText),
      moneyAmountText(o.moneyAmountText),
      gemsAmountText(o.gemsAmountText),
      experienceAmountText(o.experienceAmountText),
      energyAmountText(o.energyAmountText),
      soulsAmountText(o.soulsAmountText),
      _devContentText(o._devContentText),
      loadProfileText(o.loadProfileText),
      saveProfileText(o.saveProfileText),
      _versionText(o._versionText),
      playerIdText(o.playerIdText),
      uniqueIdText(o.uniqueIdText),
      levelStat(o.levelStat),
      autoTestSpeed(o.autoTestSpeed),
      autoTestLogToggle(o.autoTestLogToggle),
      autoTestSessionToggle(o.autoTestSessionToggle),
      simpleTestSave(o.simpleTestSave),
      noCostToggle(o.noCostToggle),
      noActivitiesToggle(o.noActivitiesToggle),
      questTreeViewLoad(o.questTreeViewLoad),
      savesTreeView(o.savesTreeView),
      _energyForAdsToggle(o._energyForAdsToggle),
      _spawnersForAdsToggle(o._spawnersForAdsToggle),
      _daysFromFirstLaunch(o._daysFromFirstLaunch),
      _daysFromLastPurchase(o._daysFromLastPurchase),
      _restoreEneryPause(o._restoreEneryPause),
      _tutorialsToggle(o._tutorialsToggle) {}

void CheatMenu::OnRemap(platform::ObjectRemap& remap) {
    // Grouped by widget type, since a braced list of pointers needs one common type. A widget
    // field added to the copy constructor belongs in one of these lists too, or a copy would go on
    // using the original's widget.
    for (auto* input : {&levelNumText, &moneyAmountText, &gemsAmountText, &experienceAmountText, &energyAmountText,
                        &soulsAmountText, &loadProfileText, &saveProfileText, &autoTestSpeed})
        remap.Remap(*input);
    for (auto* label : {&_devContentText, &_versionText, &playerIdText, &uniqueIdText, &levelStat,
                        &_daysFromFirstLaunch, &_daysFromLastPurchase, &_restoreEneryPause})
        remap.Remap(*label);
    for (auto* toggle : {&autoTestLogToggle, &autoTestSessionToggle, &simpleTestSave, &noCostToggle,
                         &noActivitiesToggle, &_energyForAdsToggle, &_spawnersForAdsToggle, &_tutorialsToggle})
        remap.Remap(*toggle);
    remap.Remap(questTreeViewLoad);
    remap.Remap(savesTreeView);
}

void CheatMenu::Awake() {
    _contexts = Contexts::sharedInstance();
    // The latest menu to wake becomes the current one, replacing an earlier one without destroying
    // it.
    instance() = platform::Handle<CheatMenu>(this);
    PlayerDataContext& playerData = *_contexts->playerData();
    // A missing tester component counts as not being a tester, so the server is asked; a player
    // already marked is left alone.
    const bool tester = playerData.hasTester() && playerData.tester()->value;
    if (tester) return;
    // The server may rely on the mark; its failures are the client's to swallow.
    if (platform::Ref<NetworkClient> client = NetworkClient::FromContext()) client->MakeAdmin().Forget();
}

void CheatMenu::OnEnable() {
    if (!_contexts) return;
    Authorization* authorization = CurrentAuthorization(*_contexts);
    if (authorization && authorization->IsAuthorized())
        SetLabel(playerIdText, platform::Format("Player ID: {0}", authorization->UserID()));
    PlayerDataContext& playerData = *_contexts->playerData();
    const SessionData* session =
        playerData.hasSessionData() && playerData.sessionData()->value ? playerData.sessionData()->value.get() : nullptr;
    const float fromFirst = session ? session->DaysFromFirstLaunch() : -1.f;
    const float fromPurchase = session ? session->DaysFromLastPurchase() : -1.f;
    SetLabel(_daysFromFirstLaunch, platform::Format("Days from first launch: {0}", fromFirst));
    SetLabel(_daysFromLastPurchase, platform::Format("Days from last purchase: {0}", fromPurchase));
    if (session && session->RestoreEnergyPause > ServerTime::Now())
        SetLabel(_restoreEneryPause, platform::Format("Restore Energy Paused until {0}", session->RestoreEnergyPause));
    else
        SetLabel(_restoreEneryPause, "Restore Energy Pause none");
}

void CheatMenu::Start() {
    if (!_contexts) _contexts = Contexts::sharedInstance();
    RefreshDevContentText();

    SetLabel(uniqueIdText, "DeviceID: " + platform::SystemInfo::deviceUniqueIdentifier());
    if (uniqueIdText) {
        // The id label may double as a button; when it does, a press copies the device id. The
        // button is kept so that OnDestroy can take the listener off.
        _deviceIdButton = uniqueIdText->gameObject()->GetComponent<platform::Button>();
        if (_deviceIdButton) _deviceIdButton->onClick.AddListener(platform::Bind(this, &CheatMenu::CopyDeviceId));
    }
    PlayerDataContext& playerData = *_contexts->playerData();
    SetLabel(levelStat, platform::Format("Level stat: {0}", playerData.GetStatistic(ActionType::LevelUp, "", "")));

    // These handlers run once whatever the switch showed before: a switch already in the stored
    // position would otherwise leave, say, the conversation hook-up undone.
    auto raised = [this](const platform::Handle<platform::Toggle>& toggle, bool isOn, void (CheatMenu::*handler)(bool)) {
        if (!toggle) return;
        // Set without notice and before the listener is added, so the handler runs exactly once,
        // through the direct call at the end.
        toggle->SetIsOnWithoutNotify(isOn);
        toggle->onValueChanged.AddListener(platform::Bind(this, handler));
        (this->*handler)(isOn);
    };
    // A key not stored yet falls back to the default given here: the log starts on, while the
    // session switch and the conversation saves start off.
    raised(autoTestLogToggle, platform::PlayerPrefs::GetInt(AutoTestSystem::LogKey, 1) == 1,
           &CheatMenu::OnToggleAutoTestLog);
    if (autoTestSpeed)
        autoTestSpeed->set_text(platform::ToText(
            platform::PlayerPrefs::GetFloat(AutoTestSystem::TimeScaleKey, AutoTestSystem::DefaultTimeScale)));
    raised(autoTestSessionToggle, platform::PlayerPrefs::GetInt(AutoTestSystem::SessionKey, 0) == 1,
           &CheatMenu::OnToggleAutoTestSession);
    raised(simpleTestSave, platform::PlayerPrefs::GetInt(SimpleTestSaveKey, 0) == 1, &CheatMenu::OnSimpleTestSave);
    raised(noCostToggle, ContextsFlags::NoCost(), &CheatMenu::NoCostToggle);
    raised(noActivitiesToggle, ContextsFlags::NoActivities(), &CheatMenu::NoActivitiesTrigger);

    const SessionData* session =
        playerData.hasSessionData() && playerData.sessionData()->value ? playerData.sessionData()->value.get() : nullptr;
    // The ad switches only show their state here and do not run their handlers, which would save
    // the session data and, with the switch on, preload an ad each time the menu starts.
    if (_energyForAdsToggle) {
        _energyForAdsToggle->SetIsOnWithoutNotify(session && session->CanOfferEnergyForAdWatch);
        _energyForAdsToggle->onValueChanged.AddListener(platform::Bind(this, &CheatMenu::EnergyForAdsToggle));
    }
    if (_spawnersForAdsToggle) {
        _spawnersForAdsToggle->SetIsOnWithoutNotify(session && session->IsMarkedAsNonPayer);
        _spawnersForAdsToggle->onValueChanged.AddListener(platform::Bind(this, &CheatMenu::SpawnersForAdsToggle));
    }
    if (_tutorialsToggle) {
        _tutorialsToggle->SetIsOnWithoutNotify(ContextsFlags::DisabledTutorials(*_contexts));
        _tutorialsToggle->onValueChanged.AddListener(platform::Bind(this, &CheatMenu::TutorialsToggle));
    }

    const int32_t devVersion = DevHelper::GetAppVersion();
    if (devVersion != -1)
        SetLabel(_versionText, platform::Format("Version: {0}/{1}", platform::Application::version(), devVersion));
}

void CheatMenu::OnDestroy() {
    // Only the hook goes: the stored switch outlives the menu, as it outlives a restart.
    if (_simpleSaveSubscribed) SubscribeSimpleSave(false);
    if (_deviceIdButton) _deviceIdButton->onClick.RemoveListener(platform::Bind(this, &CheatMenu::CopyDeviceId));
    // A newer menu may have taken the slot in Awake; then it is left alone.
    if (instance().Get() == this) instance() = nullptr;
}

void CheatMenu::CopyDeviceId() { TextExtension::CopyToClipboard(platform::SystemInfo::deviceUniqueIdentifier()); }

// ---- resources ----

void CheatMenu::SetLevel() {
    int32_t level = 0;
    if (!ReadWhole(levelNumText, level)) return;
    PlayerDataContext& playerData = *_contexts->playerData();
    playerData.ReplaceLevel(level);
    // The level-up statistic is brought along with the level, because the levelStat label reads
    // the statistic and not the level; the data is created first when the player has none. With 12
    // typed, the level becomes 12 and the first level-up record is replaced by one made from 12.
    if (!playerData.hasStatisticData() || !playerData.statisticData()->value)
        playerData.ReplaceStatisticData(platform::MakeRef<StatisticData>());
    StatisticData& statistics = *playerData.statisticData()->value;
    statistics.Data[ActionType::LevelUp].ReplaceFirst(ActionParams(level));
}

void CheatMenu::SetMoney() {
    int32_t value = 0;
    if (ReadWhole(moneyAmountText, value)) _contexts->playerData()->ReplaceCoins(value);
}

// The typed number replaces the amount, as it does for gems, energy and souls below: 50 typed over
// 200 leaves 50, not 250.
void CheatMenu::AddExperience() {
    int32_t value = 0;
    if (ReadWhole(experienceAmountText, value)) _contexts->playerData()->ReplaceExperience(value);
}

void CheatMenu::AddGems() {
    int32_t value = 0;
    if (ReadWhole(gemsAmountText, value)) _contexts->playerData()->ReplaceGems(value);
}

void CheatMenu::AddEnergy() {
    int32_t value = 0;
    if (ReadWhole(energyAmountText, value)) _contexts->playerData()->ReplaceEnergy(value);
}

void CheatMenu::AddSouls() {
    int32_t value = 0;
    if (ReadWhole(soulsAmountText, value)) _contexts->playerData()->ReplaceSouls(value);
}

// ---- saves ----

void CheatMenu::ToggleDevContent() {
    const bool wasDevContent = ContextsFlags::IsDevContent();
    try {
        SavesHelper::Clear();
    } catch (const std::exception& e) {
        // A half-cleared save with the old content kind is still a save of that kind.
        platform::Debug::LogError(std::string("The content switch could not clear the saves: ") + e.what());
        return;
    }
    // Reached only once the old saves are cleared, so saves of one content kind are not opened
    // under the other. The app then quits, because the running session was started with the former
    // kind.
    ContextsFlags::set_IsDevContent(!wasDevContent);
    RefreshDevContentText();
    platform::Application::Quit();
}

void CheatMenu::RefreshDevContentText() {
    SetLabel(_devContentText, "Content:\n" + platform::ToString(ContextsFlags::CurrentServer()));
}

void CheatMenu::CopyFrom(const std::string& folder) {
    // Shared by the three loaders below. The reload is asked for only after the copy has
    // succeeded; a failed one is logged and the running game goes on with the state it has in
    // memory.
    try {
        SavesHelper::CopySavesFrom(folder);
    } catch (const std::exception& e) {
        platform::Debug::LogError("The saves of \"" + folder + "\" could not be copied: " + e.what());
        return;
    }
    Load();
}

void CheatMenu::LoadQuest() {
    if (!IsShown(questTreeViewLoad)) return;
    platform::TreeNodeRef node;
    const std::string quest = SelectedName(questTreeViewLoad->SelectedNodes(), node);
    if (quest.empty() || !node) return;
    const platform::TreeNodeRef parent = node->Parent();
    const debug::DebugTreeItem* chapter = parent ? debug::DebugTreeView::ItemOf(parent) : nullptr;
    if (!chapter) return;  // a chapter itself is no quest
    // The folder mirrors the tree: quest "q3" under chapter "ch1" is read from Saves/ch1/q3/ in
    // the persistent data folder. The joined name is checked because it becomes part of a path.
    const std::string name = chapter->name + "/" + quest;
    if (!AutoTestSystem::IsSafeSaveName(name)) return;
    CopyFrom(platform::FileRoots::PersistentDataPath() + "/Saves/" + name + "/");
}

void CheatMenu::LoadSave() {
    if (!IsShown(savesTreeView)) return;
    platform::TreeNodeRef node;
    const std::string name = SelectedName(savesTreeView->SelectedNodes(), node);
    if (!AutoTestSystem::IsSafeSaveName(name)) return;
    CopyFrom(platform::FileRoots::StreamingAssetsPath() + "/Saves/" + name + "/");
}

void CheatMenu::LoadProfile() {
    int32_t number = 0;
    if (!ReadWhole(loadProfileText, number)) return;
    // SaveProfile builds the same path, so 3 typed in both fields saves to and loads from the
    // folder Profile3.
    CopyFrom(platform::Format("{0}/Profile{1}/", platform::FileRoots::PersistentDataPath(), number));
}

void CheatMenu::SaveProfile() {
    int32_t number = 0;
    if (!ReadWhole(saveProfileText, number)) return;
    try {
        SavesHelper::CopySavesTo(platform::Format("{0}/Profile{1}/", platform::FileRoots::PersistentDataPath(), number));
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The profile copy failed: ") + e.what());
    }
}

void CheatMenu::Load() { _contexts->metaData()->CreateEntity()->AddMetaReload(false); }

void CheatMenu::ResetProfile() { ResetProfileAsync().Forget(); }

platform::Task<void> CheatMenu::ResetProfileAsync() {
    // A reference of its own, since the menu may be destroyed while the server call is awaited;
    // nothing after that point touches a member.
    platform::Ref<Contexts> contexts = _contexts;
    NetworkContext& network = *contexts->network();
    platform::Ref<PlayerRemoteDataClient> client =
        network.hasPlayerRemoteDataClient()
            ? std::dynamic_pointer_cast<PlayerRemoteDataClient>(network.playerRemoteDataClient()->value)
            : nullptr;
    // The cast also gives null when the context holds a client of another type, and the reset
    // stops before anything is deleted.
    if (!client) {
        platform::Debug::LogError("The profile reset needs the server sync; nothing was reset.");
        co_return;
    }
    try {
        // The server goes first: if the local saves went first and this call failed, the player
        // would be left with no saves here and the old progress still on the server.
        co_await client->DeleteProgress();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The profile reset failed on the server; nothing local was cleared: ") +
                                  e.what());
        co_return;
    }
    try {
        SavesHelper::Clear();
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The profile reset could not clear the local saves: ") + e.what());
        co_return;
    }
    // The re-init is asked for last, once both copies of the progress are gone, so the player data
    // is set up anew and not from the old saves.
    contexts->shared()->ReplaceReInitPlayerData(true);
}

// ---- walkthrough ----

void CheatMenu::StartAutoTest() {
    // The stored quest is blanked and the windows are hidden before the status changes, so a
    // system reacting to Playing finds both already done.
    platform::PlayerPrefs::SetString(AutoTestSystem::QuestKey, "");
    if (IWindowsController* windows = WindowsOrNone(*_contexts)) windows->HideAllWindows();
    _contexts->metaData()->ReplaceAutoTest(AutoTestStatus::Playing);
}

void CheatMenu::OnToggleAutoTestLog(bool isOn) { platform::PlayerPrefs::SetInt(AutoTestSystem::LogKey, isOn ? 1 : 0); }

void CheatMenu::OnToggleAutoTestSession(bool isOn) {
    platform::PlayerPrefs::SetInt(AutoTestSystem::SessionKey, isOn ? 1 : 0);
}

void CheatMenu::OnSimpleTestSave(bool isOn) {
    SubscribeSimpleSave(isOn);
    platform::PlayerPrefs::SetInt(SimpleTestSaveKey, isOn ? 1 : 0);
}

void CheatMenu::SubscribeSimpleSave(bool isOn) {
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    const auto handler = platform::Bind(this, &CheatMenu::SimpleSave);
    if (controller) {
        // Removed whether the switch goes on or off, so turning it on twice still leaves one
        // handler and one copy per conversation.
        controller->conversationEnded() -= handler;
        if (isOn) controller->conversationEnded() += handler;
    }
    // Records the hook and not the switch: with the switch on but no conversation controller it
    // stays false, and OnDestroy has nothing to undo.
    _simpleSaveSubscribed = isOn && controller;
}

void CheatMenu::SimpleSave(platform::Handle<platform::GameObject> actor) {
    (void)actor;
    platform::Handle<platform::dialogue::ConversationController> controller =
        platform::dialogue::ConversationController::Instance();
    if (!controller) return;
    // The event passes only the actor, so the conversation's title is asked of the controller. It
    // names the copy's folder, and a later run of the same conversation writes to that folder
    // again.
    const std::string title = controller->lastConversationStarted();
    if (!AutoTestSystem::IsSafeSaveName(title)) {
        platform::Debug::LogError("No save copy for the conversation \"" + title + "\": the name would leave the saves folder");
        return;
    }
    try {
        SavesHelper::CopySavesTo(Paths::AutoTestSaves() + title + "/");
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The conversation's save copy failed: ") + e.what());
    }
}

void CheatMenu::SetAutoTestTime() {
    int32_t scale = 0;
    // Only whole speeds are taken: "3" is stored as 3.0, while "1.5" changes nothing. The
    // preference is a float because Start reads it as one.
    if (ReadWhole(autoTestSpeed, scale))
        platform::PlayerPrefs::SetFloat(AutoTestSystem::TimeScaleKey, static_cast<float>(scale));
}

// ---- switches and timers ----

void CheatMenu::FPS() {
    GameUIContext& gameUI = *_contexts->gameUI();
    if (!gameUI.hasGlobalUI()) return;
    auto* global = dynamic_cast<GlobalUI*>(gameUI.globalUI()->value.Get());
    if (!global || !global->FPSCounter()) return;
    platform::GameObject& counter = *global->FPSCounter();
    counter.SetActive(!counter.activeSelf());
}

void CheatMenu::NewDay() {
    PlayerDataEntity* timer = _contexts->playerData()->GetTimer(CooldownTypes::DailyBonus);
    if (!timer || !timer->hasCooldown() || !timer->cooldown()->value) return;
    // Moves the daily bonus cooldown one day back: one set for noon tomorrow becomes noon today,
    // and a second press takes off a further day. Without such a timer nothing happens.
    const platform::DateTime date = timer->cooldown()->value->DateTime();
    _contexts->playerData()->SetTimer(CooldownTypes::DailyBonus, date.AddDays(-1));
}

void CheatMenu::Particles() { _particles() = !_particles(); }

void CheatMenu::ToGarden() {
    platform::dialogue::DialogueManager& dialogue = platform::dialogue::DialogueManager::Instance();
    // The location variable, the quest states and the actor's position are set before the script
    // at the end loads the location, so the load finds them in place.
    dialogue.lua().SetVariable("Location", "garden");
    dialogue.questLog().SetQuestState("ch4/q36", platform::dialogue::QuestState::Success);
    dialogue.questLog().SetQuestState("ch1/q3", platform::dialogue::QuestState::Success);
    dialogue.lua().SetActorField("Vexa", "Position", "-17.8,-3.9,0");
    dialogue.lua().Run("LoadLocation(\"garden\")");
}

void CheatMenu::NoCostToggle(bool isOn) { ContextsFlags::set_NoCost(isOn); }

void CheatMenu::NoActivitiesTrigger(bool isOn) { ContextsFlags::set_NoActivities(isOn); }

void CheatMenu::SetSessionFlag(bool isOn, bool canOffer) {
    PlayerDataContext& playerData = *_contexts->playerData();
    if (!playerData.hasSessionData() || !playerData.sessionData()->value) return;
    platform::Ref<SessionData> session = playerData.sessionData()->value;
    if (canOffer)
        session->CanOfferEnergyForAdWatch = isOn;
    else
        session->IsMarkedAsNonPayer = isOn;
    // The object was changed in place, so it is handed to the context again for the change to go
    // through its replace call, then saved.
    playerData.ReplaceSessionData(session);
    playerData.Save(DataTypes::Session);
    if (!isOn) return;
    // Both switches preload an ad for the energy placement, and only when turned on; without an
    // ads plugin the flag is still set and saved.
    if (IAdsController* ads = Ads(*_contexts)) ads->PreloadRewardedAd(GamePlacement::Energy);
}

void CheatMenu::EnergyForAdsToggle(bool isOn) { SetSessionFlag(isOn, true); }

void CheatMenu::SpawnersForAdsToggle(bool isOn) { SetSessionFlag(isOn, false); }

void CheatMenu::TutorialsToggle(bool isOn) { ContextsFlags::set_DisabledTutorials(*_contexts, isOn); }

// ---- find boxes, daily tasks ----

void CheatMenu::FindBoxes() {
    for (const platform::Handle<AFindBoxView>& view : platform::Object::FindObjectsOfType<AFindBoxView>(true))
        if (view) view->Found();
}

void CheatMenu::CreateBoxes() {
    platform::Ref<FindBoxConfigData> config;
    if (!RemoteConfigs::TryGetConfigByType(_contexts.get(), ConfigType::FindBoxes, config) || !config) return;
    AssetsContext& assets = *_contexts->assets();
    const ConfigurableRoot* root = assets.hasConfigurableRoot() ? assets.configurableRoot()->value.Get() : nullptr;
    const MetaPrefabConfig* prefabs = root ? root->MetaPrefabConfig.get() : nullptr;
    if (!prefabs) return;
    PlayerDataContext& playerData = *_contexts->playerData();
    // A player without a level counts as level 0, and without an active location only points with
    // an empty scene name match.
    const int32_t level = playerData.hasLevel() ? playerData.level()->value : 0;
    const std::string location = playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
    InputContext& input = *_contexts->input();
    const Meta::World::Land* land = input.hasLand() ? input.land()->value.Get() : nullptr;
    for (BoxPoint& point : config->_points) {
        // Both level limits are included: with 5 and 10, players of levels 5 to 10 get the box,
        // and 4 or 11 do not.
        if (point.Scene != location || level < point.MinPlayerLevel || level > point.MaxPlayerLevel) continue;
        platform::Handle<platform::GameObject> object = prefabs->CreateFindViewBox();
        if (!object) return;
        platform::Handle<AFindBoxView> view = object->GetComponent<AFindBoxView>();
        // Each box is made from the same template, so one without a view means the rest would lack
        // it too; the stray object is destroyed and the loop ends.
        if (!view) {
            platform::Debug::LogError("The find-box template has no box view; no boxes are placed.");
            platform::Object::Destroy(object);
            return;
        }
        if (land && land->Root) object->transform()->SetParent(land->Root->transform(), false);
        const platform::Vector3 local = object->transform()->localPosition();
        // Set after the parenting, because the point's position is taken as local to the land's
        // root. Depth is kept from the object itself, only x and y being taken from the point.
        object->transform()->set_localPosition(platform::Vector3(point.Position.x, point.Position.y, local.z));
        // Written back into the point, which is a reference into the config, so that SetData below
        // passes on the same scale the object has.
        point.Scale = point.BoxScale();
        object->transform()->set_localScale(point.Scale);
        view->SetContexts(_contexts);
        view->SetConfig(config);
        view->SetData(platform::MakeRef<BoxTrackableData>(), point, platform::MakeRef<BoxVariant>());
    }
}

void CheatMenu::CompleteDailyTasks() {
    SharedContext& shared = *_contexts->shared();
    if (!shared.hasTrackableConfig() || !shared.trackableConfig()->value) return;
    const platform::Ref<DailyTasksTrackable>& daily = shared.trackableConfig()->value->DailyTasks;
    if (!daily) return;
    for (const DailyTaskTrackable& task : daily->Tasks)
        _contexts->playerData()->CreateEntity()->AddActionCollectorCompleted(task.ID, task.Type);
}

// ---- crash reporting ----

void CheatMenu::ForceException() {
    platform::services::ICrashReporting& crash = platform::services::Service<platform::services::ICrashReporting>::Get();
    // The exception is thrown and caught on the spot, so the report carries a message that really
    // was thrown while the game goes on; ForceCrash below asks the service for a crash instead.
    try {
        throw std::runtime_error(ExceptionMessage);
    } catch (const std::exception& e) {
        crash.RecordNonFatal("std::runtime_error", e.what());
        crash.Log(std::string(CrashLogPrefix) + "std::runtime_error: " + e.what());
        platform::Debug::LogError(std::string("Crash reporting collection is ") +
                                  (crash.IsCollectionEnabled() ? "enabled" : "disabled"));
    }
}

void CheatMenu::ForceCrash() { platform::services::Service<platform::services::ICrashReporting>::Get().ForceTestCrash(); }

// ---- AdminPanelButton ----

bool AdminPanelButton::CanShow() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    Authorization* authorization = contexts ? CurrentAuthorization(*contexts) : nullptr;
    return authorization && authorization->IsAdmin();
}

void AdminPanelButton::OnAwakeAction() {
    if (!CanShow()) gameObject()->SetActive(false);
    WindowButton::OnAwakeAction();
}

void AdminPanelButton::OnClickAction() {
    // Open windows are hidden before the base click runs; in the other order a window opened by
    // that click would be hidden with them.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (IWindowsController* windows = WindowsOrNone(*contexts)) windows->HideAllWindows();
    WindowButton::OnClickAction();
}

// ---- AdminPanelWindow ----

void AdminPanelWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(playerIdInputField);
    remap.Remap(downloadProgressButton);
}

void AdminPanelWindow::OnEnableAction() {
    // Paired with OnDisableAction, which removes the same binding: without the pair a window
    // opened twice would send two requests per press. The base goes first here and last on
    // closing.
    BaseWindow::OnEnableAction();
    if (downloadProgressButton)
        downloadProgressButton->onClick.AddListener(platform::Bind(this, &AdminPanelWindow::DownloadProgress));
}

void AdminPanelWindow::OnDisableAction() {
    if (downloadProgressButton)
        downloadProgressButton->onClick.RemoveListener(platform::Bind(this, &AdminPanelWindow::DownloadProgress));
    BaseWindow::OnDisableAction();
}

void AdminPanelWindow::DownloadProgress() {
    uint64_t playerId = 0;
    if (!playerIdInputField || !TryParsePlayerId(playerIdInputField->text(), playerId)) return;
    platform::Debug::LogError(platform::Format("download progress for player {0}", playerId));
    if (platform::Ref<NetworkClient> client = NetworkClient::FromContext()) client->LoadPlayerProgress(playerId).Forget();
}

// ---- AdsPlacementTest ----

AdsPlacementTest::~AdsPlacementTest() { Unsubscribe(); }

void AdsPlacementTest::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_watchButton);
    remap.Remap(_status);
}

void AdsPlacementTest::Start() {
    if (_watchButton) _watchButton->onClick.AddListener(platform::Bind(this, &AdsPlacementTest::Watch));
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (IAdsController* ads = contexts ? Ads(*contexts) : nullptr) {
        _entity = ads->GetRewardedAdEntity(GamePlacement::Merge);
        // The event reports only later changes, so the present readiness is read right after
        // subscribing.
        if (_entity) _entity->OnComponentReplaced += platform::Bind(this, &AdsPlacementTest::OnComponentReplaced);
        _adsReady = ads->IsRewardedAdReady(GamePlacement::Merge);
    }
    UpdateStatus();
}

void AdsPlacementTest::OnDestroy() { Unsubscribe(); }

void AdsPlacementTest::Unsubscribe() {
    // Called from OnDestroy and again from the destructor. Clearing _entity makes the second call
    // do nothing, and the handler is off before the object it is bound to is gone.
    if (_entity) _entity->OnComponentReplaced -= platform::Bind(this, &AdsPlacementTest::OnComponentReplaced);
    _entity = nullptr;
}

void AdsPlacementTest::OnComponentReplaced(platform::ecs::Entity*, int, platform::ecs::IComponent*,
                                           platform::ecs::IComponent* next) {
    auto* ready = dynamic_cast<Data::Services::ADS::RewardedAdReadyComponent*>(next);
    _adsReady = ready && ready->status == Data::Services::ADS::Status::Ready;
    UpdateStatus();
}

void AdsPlacementTest::UpdateStatus() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The plugin is looked up again on each update, so three states are told apart: no plugin, ad
    // not ready, ad ready. The button works only in the last.
    const bool hasAds = contexts && Ads(*contexts);
    if (_status) _status->set_text(!hasAds ? NoPlugin : (_adsReady ? Ready : NotReady));
    if (_watchButton) _watchButton->set_interactable(hasAds && _adsReady);
}

void AdsPlacementTest::Watch() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The same placement as in Start, so the ad asked for is the one whose readiness the status
    // reports.
    if (IAdsController* ads = contexts ? Ads(*contexts) : nullptr) ads->ShowRewardedAd(GamePlacement::Merge);
}

}  // namespace game::testers
