/*
 * Runs the automatic walkthrough as one routine on the shared coroutine host. A change of the
 * AutoTest status reaches Execute, which starts or stops that routine; the pause button goes the
 * same way, by setting the status to Paused. Progress waits for loading, brings up the active
 * location's scene if another is open, then hands over to Walkthrough, which repeats passes over
 * quests, triggers and objects until one pass finds nothing to do. The handle progressCoroutine
 * tells whether a run is on, so whatever ends a run must clear it, put the time scale back to 1
 * and hide the button.
 */
#include "tools/walkthrough/AutoTestSystem.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/generated/SharedContext.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widgets.h"
#include "services/saves/SavesHelper.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/windows/WindowsController.h"
#include "world_loops/AutoTestSlot.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/QuestHelper.h"

namespace game::walkthrough {

namespace {

namespace dialogue = platform::dialogue;

dialogue::QuestLog& Quests() { return dialogue::DialogueManager::Instance().questLog(); }

// Used to compare scene names without regard to case. The cast to unsigned char is needed because
// std::tolower is undefined for negative char values, which non-ASCII bytes can be.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Null when no windows controller is registered, so callers test the result before use.
IWindowsController* Windows(Contexts& contexts) {
    GameUIContext& ui = *contexts.gameUI();
    return ui.hasWindowsController() ? ui.windowsController()->value.Get() : nullptr;
}

}  // namespace

// The base class is initialized first, so the collector is created from `contexts` before the
// pointer is moved into _contexts.
AutoTestSystem::AutoTestSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->metaData()->CreateCollector(MetaDataMatcher::AutoTest())),
      _contexts(std::move(contexts)) {}

AutoTestSystem::~AutoTestSystem() {
    // The routine runs on the shared host and reads this system: it must not outlive it.
    if (progressCoroutine)
        if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(progressCoroutine);
}

// Acts on a status that is already set when the system starts, without waiting for a change to be
// collected.
void AutoTestSystem::Initialize() {
    AutoTestStatus status = AutoTestStatus::None;
    if (_contexts->metaData()->TryGetAutoTestStatus(status)) HandleAutoTestStateChange(status);
}

void AutoTestSystem::TearDown() {
    if (_contexts->metaData()->IsAutoTest()) Stop();
}

// Just the first collected entity counts. Its component is checked again because it may have been
// removed between collection and this call.
void AutoTestSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    if (entities.empty()) return;
    MetaDataEntity* first = entities.front();
    if (first->hasAutoTest()) HandleAutoTestStateChange(first->autoTest()->status);
}

// Repeating a status is harmless: Start returns while a run is on, and Stop returns when there is
// none. None leaves a current run going.
void AutoTestSystem::HandleAutoTestStateChange(AutoTestStatus status) {
    switch (status) {
        case AutoTestStatus::Paused: Stop(); break;
        case AutoTestStatus::Playing: Start(); break;
        case AutoTestStatus::None: break;
    }
}

void AutoTestSystem::Start() {
    if (progressCoroutine) return;
    GameUIContext& ui = *_contexts->gameUI();
    if (ui.hasGlobalUI())
        if (auto* global = dynamic_cast<GlobalUI*>(ui.globalUI()->value.Get()))
            // An arrow never made is not showing; asking for it would make one.
            if (global->_questHintArrow)
                if (platform::Handle<QuestHintArrow> arrow = global->_questHintArrow->GetComponent<QuestHintArrow>())
                    if (arrow->IsActive()) arrow->Hide();

    // Stores the default on the first run, so the key exists in the preferences to be edited.
    if (!platform::PlayerPrefs::HasKey(TimeScaleKey)) platform::PlayerPrefs::SetFloat(TimeScaleKey, DefaultTimeScale);
    targetQuestName = platform::PlayerPrefs::GetString(QuestKey, "");
    // Without stored values logging is on and the session flag is off; a stored number other than
    // 1 counts as off.
    _withLogs = platform::PlayerPrefs::GetInt(LogKey, 1) == 1;
    _withSave = platform::PlayerPrefs::GetInt(SessionKey, 0) == 1;

    float timeScale = platform::PlayerPrefs::GetFloat(TimeScaleKey, DefaultTimeScale);
    // A scale of 0 would stop game time, and with it every timed wait of the walkthrough.
    if (!(timeScale > 0.f) || !std::isfinite(timeScale)) {
        // The negated comparison also catches NaN, for which every ordering test is false;
        // infinity is caught by isfinite.
        platform::Debug::LogWarning("The walkthrough's stored time scale " + std::to_string(timeScale) +
                                    " would stop the game; it plays at 1");
        timeScale = 1.f;
    }
    // At the default scale of 10, a wait of 0.5 game seconds passes in about 0.05 real seconds.
    platform::Time::set_timeScale(timeScale);

    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogError("The walkthrough has no routine host (the game is shutting down); it does not start");
        // The raised scale is already set at this point, so it is undone before giving up.
        platform::Time::set_timeScale(1.f);
        return;
    }
    progressCoroutine = host->StartCoroutine(Progress());
    // A routine may end within its first step (nothing to play); then it is not running.
    if (progressCoroutine) ShowPauseButton();
}

// Ends a run from outside. The handle is cleared only after the host has used it to stop the
// routine. A run that ended by itself has already cleared it, so its logs are not saved a second
// time here.
void AutoTestSystem::Stop() {
    if (!progressCoroutine) return;
    platform::Time::set_timeScale(1.f);
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(progressCoroutine);
    progressCoroutine = {};
    HidePauseButton();
    SaveLogs();
}

platform::Routine AutoTestSystem::Progress() {
    co_yield WaitLoading();
    PlayerDataContext& data = *_contexts->playerData();
    // The active scene is compared with the stored location ignoring case, so a difference in
    // capitals alone does not cause a reload.
    if (data.hasActiveLocation() &&
        Lower(platform::SceneManager::GetActiveScene().name()) != Lower(data.activeLocation()->value)) {
        AddLog("Loading meta-scene!");
        LoadMetaScene();
        co_yield WaitLoading();
    }
    if (IWindowsController* windows = Windows(*_contexts)) windows->HideAllWindows();
    co_yield Walkthrough();
    // The routine ends itself here, so it repeats the clean-up of Stop but does not ask the host
    // to stop it. With the handle empty, IsRunning turns false and a later Start can begin a new
    // run.
    progressCoroutine = {};
    platform::Time::set_timeScale(1.f);
    HidePauseButton();
    SaveLogs();
    co_yield nullptr;
}

// The caller must have checked hasActiveLocation, as Progress does, because the location is read
// without a test. With no loader an error is logged and Progress goes on in the current scene.
void AutoTestSystem::LoadMetaScene() {
    PlayerDataContext& data = *_contexts->playerData();
    if (data.hasSyncVersion()) data.RemoveSyncVersion();
    if (IWindowsController* windows = Windows(*_contexts)) windows->HideAllWindows();
    SharedContext& shared = *_contexts->shared();
    if (!shared.hasLoading() || !shared.loading()->value) {
        platform::Debug::LogError("The walkthrough cannot load the location: there is no scene loader");
        return;
    }
    shared.loading()->value->Load(data.activeLocation()->value, LoadingScreenType::Default, false);
}

// Another pass follows only if this one completed a quest, activated the first quest or used an
// object. Moving to a trigger alone does not count.
platform::Routine AutoTestSystem::Walkthrough() {
    bool hasAction = true;
    while (hasAction) {
        hasAction = false;
        co_yield WaitConversation();
        std::string quest;
        if (TryToGetQuest(quest)) {
            // The target quest is where the run stops: it is left uncompleted, and Progress then
            // cleans up as after a normal end. An empty target means no such stop.
            if (!targetQuestName.empty() && targetQuestName == quest) break;
            co_yield WaitQuestEntity(quest);
            // TryToGetQuest returns an Injury quest without asking whether it can be completed, so
            // that is checked here. Mini-game quests are not completed by this loop.
            if (QuestHelper::IsCanCompleteQuest(quest) && QuestHelper::GetQuestType(quest) != QuestType::MiniGame) {
                StartCompleteQuest(quest);
                co_yield WaitConversation();
                hasAction = true;
                QuestBuildingCondition condition;
                if (QuestHelper::TryGetBuildingCondition(quest, condition)) co_yield WaitBuilding(condition.buildingId);
            }
        }
        if (Quests().GetQuestState(FirstQuest) == dialogue::QuestState::Unassigned) {
            Quests().SetQuestState(FirstQuest, dialogue::QuestState::Active);
            hasAction = true;
        }
        co_yield platform::WaitForSeconds{0.5f};
        co_yield TryMoveToActiveTrigger();
        co_yield WaitConversation();
        std::vector<InteractiveObject*> objects;
        while (WorldHelper::TryToGetUsableInteractiveObjects(objects)) {
            co_yield InteractiveSkip(objects);
            hasAction = true;
            // An object that stays usable must not hold the whole game inside one frame.
            co_yield nullptr;
            // InteractiveSkip received its list by value, so the next search can start from an
            // empty one.
            objects.clear();
        }
        co_yield nullptr;
    }
    co_yield nullptr;
}

// Active Injury quests go first, wherever they stand in the list; otherwise the first quest that
// can be completed is taken. On false, questName is empty.
bool AutoTestSystem::TryToGetQuest(std::string& questName) {
    questName.clear();
    const std::vector<std::string> active = Quests().GetAllQuests(dialogue::QuestState::Active);
    for (const std::string& quest : active)
        if (QuestHelper::GetQuestType(quest) == QuestType::Injury) {
            questName = quest;
            return true;
        }
    for (const std::string& quest : active)
        if (QuestHelper::IsCanCompleteQuest(quest)) {
            questName = quest;
            return true;
        }
    return false;
}

// Once Grantable, the quest is no longer among the Active ones that TryToGetQuest looks through.
void AutoTestSystem::StartCompleteQuest(const std::string& questName) {
    AddLog("Added next quest state for quest:" + questName);
    Quests().SetQuestState(questName, dialogue::QuestState::Grantable);
}

void AutoTestSystem::AddLog(const std::string& line) {
    if (_withLogs) logs += line + "\n";
}

// Depends on the session flag, not on the log flag. A write failure is logged and not thrown on,
// so Stop and Progress can finish.
void AutoTestSystem::SaveLogs() {
    if (!_withSave) return;
    try {
        FileExtensions::Save(logs, Paths::AutoTestLogs());
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The walkthrough's log file could not be written: ") + e.what());
    }
}

// Checks the name one "/" segment at a time. "ch0/q1" gives "ch0" and "q1" and passes; "ch0/"
// leaves an empty last segment and "ch0/../q1" has a "..", so both are refused.
bool AutoTestSystem::IsSafeSaveName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (const char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('/', start);
        const std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool AutoTestSystem::Save(const std::string& name) {
    if (!IsSafeSaveName(name)) {
        platform::Debug::LogError("The walkthrough takes no save copy for \"" + name +
                                  "\": the name would leave the saves folder");
        return false;
    }
    try {
        SavesHelper::CopySavesTo(Paths::AutoTestSaves() + name + "/");
    } catch (const std::exception& e) {
        platform::Debug::LogError("The walkthrough's save copy \"" + name + "\" failed: " + e.what());
        return false;
    }
    return true;
}

// The button object is made once and reused by later runs. Without the prefab or a canvas there is
// no button, but the walkthrough still runs.
void AutoTestSystem::ShowPauseButton() {
    if (!pauseButton) {
        MetaDataContext& meta = *_contexts->metaData();
        auto* links = meta.hasMetaLinks() ? dynamic_cast<MetaLinks*>(meta.metaLinks()->links.Get()) : nullptr;
        auto* windows = dynamic_cast<WindowsController*>(Windows(*_contexts));
        platform::Handle<platform::Canvas> canvas =
            windows ? windows->gameObject()->GetComponentInChildren<platform::Canvas>(true) : nullptr;
        if (!links || !links->autoTestPauseButtonPrefab || !canvas) return;
        pauseButton = platform::Object::Instantiate(links->autoTestPauseButtonPrefab, canvas->transform());
    }
    if (platform::Handle<platform::Button> button = pauseButton->GetComponentInChildren<platform::Button>(true)) {
        // The listener holds the contexts and not this system, so a click does not depend on the
        // system's lifetime.
        platform::Ref<Contexts> contexts = Contexts::sharedInstance();
        button->onClick.AddListener([contexts] { contexts->metaData()->ReplaceAutoTest(AutoTestStatus::Paused); });
    }
    pauseButton->SetActive(true);
}

// Removing the listeners balances the one ShowPauseButton adds at each showing; otherwise they
// would pile up on the reused button.
void AutoTestSystem::HidePauseButton() {
    if (!pauseButton) return;
    if (platform::Handle<platform::Button> button = pauseButton->GetComponentInChildren<platform::Button>(true))
        button->onClick.RemoveAllListeners();
    pauseButton->SetActive(false);
}

bool AutoTestSystem::IsLoading() const { return _contexts->shared()->isLoadingActive(); }

namespace {
platform::Ref<platform::ecs::ISystem> MakeAutoTestSystem(const platform::Ref<Contexts>& contexts) {
    return platform::MakeRef<AutoTestSystem>(contexts);
}
}  // namespace

// Registers just the factory; a system is built when that is called with its contexts.
void InstallAutoTestSystem() { SetAutoTestSystemFactory(&MakeAutoTestSystem); }

}  // namespace game::walkthrough
