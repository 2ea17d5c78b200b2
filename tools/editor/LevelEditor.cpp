/*
 * Owns the design being edited and drives the board scene that shows it. The chosen rule selects a
 * scene; once it has loaded, its session assistant and content pool are taken over and the
 * template catalogues are rebuilt. Level changes enter a queue worked off by one coroutine, which
 * waits for the scene, rebuilds the field and then announces the design through LevelChanged. Mode
 * switches wait for that queue, and leaving a test rebuilds the field in a second coroutine.
 * Folder and rule live in a state that is read from the preferences on first use and written back
 * in OnDestroy.
 */
#include "tools/editor/LevelEditor.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "board/contents/AChip.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "board/engine/BoardEnums.h"
#include "board/generation/DropDebugger.h"
#include "board/engine/LevelEditorLink.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/SlotManager.h"
#include "match3/ALevelGoal.h"
#include "content/merge/SampleMergeTemplates.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DifficultyTweakDataManager.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/GameplaySettingsSection.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/LevelChangesManager.h"
#include "tools/editor/LevelSettingsSection.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/MechanicSettingsSection.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace game::editor {

static_assert(samples::MergeRuleName == "MergeRule", "the scene map names the merge rule template");

namespace {
// State shared by the static accessors, which hand out references into it. The block, cover and
// chip maps hold subsets of the content map under the same names, and the handles refer to
// templates of the board scene's pool.
struct Shared {
    platform::Handle<LevelEditor> instance;
    std::vector<std::string> rules;
    std::map<std::string, platform::Handle<ASlotContent>> content;
    std::map<std::string, platform::Handle<ALevelGoal>> goals;
    std::map<std::string, platform::Handle<ABlock>> blocks;
    std::map<std::string, platform::Handle<ACover>> covers;
    std::map<std::string, platform::Handle<AChip>> chips;
    PoolOrderCatalogue<ALevelExtension> extensions;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }

// The order matters: it is the order of the dropdown, and the first rule that has a scene is the
// fallback when the stored choice is not on offer.
struct RuleKinds {
    std::vector<std::string> names{"Match3SwapRule", "MergeDragRule"};
};

constexpr const char* FolderQuestion =
    "К этой папке возможен доступ только в режиме администратора и её нельзя сделать рабочей. Перевыбрать?";

// Returns the first match in the order of the scene's roots, or an empty handle. The true argument
// includes inactive objects, so a component on a switched-off object is found too.
template <class T>
platform::Handle<T> FindInScene(const platform::Scene& scene) {
    for (const platform::Handle<platform::GameObject>& root : scene.GetRootGameObjects()) {
        if (!root) continue;
        if (platform::Handle<T> found = root->GetComponentInChildren<T>(true)) return found;
    }
    return {};
}
}  // namespace

std::vector<std::string>& LevelRuleKinds() { return platform::StaticState<RuleKinds>::Get().names; }
// A name already in the list is ignored, so repeated registration adds no second dropdown entry.
// RunRuleChoice reads the list once from Start, so a name registered later does not appear in the
// dropdown.
void RegisterLevelRuleKind(std::string name) {
    std::vector<std::string>& kinds = LevelRuleKinds();
    if (std::find(kinds.begin(), kinds.end(), name) == kinds.end()) kinds.push_back(std::move(name));
}

// Stands in for the mechanics panel's own list when the editor has no such panel.
const std::vector<std::string>& DefaultDisabledMechanics() {
    static const std::vector<std::string> names{"CrossBomb",      "DiagonalCrossBomb", "ACoin", "StoneChipSlotGenerator",
                                                "ResourceBubble", "StandartBubble"};
    return names;
}

LevelEditor::LevelEditor() = default;
// Copies the references set up in the template. The current design, the queue of changes and the
// data managers are left out, so a copy does not share the source's running work.
LevelEditor::LevelEditor(const LevelEditor& o)
    : Behaviour(o), _selfEventSystem(o._selfEventSystem), _projectNameLabel(o._projectNameLabel),
      _workingFolderLabel(o._workingFolderLabel), _workingFolderButton(o._workingFolderButton),
      _ruleChoiceDropdown(o._ruleChoiceDropdown), _UIController(o._UIController), _formatConverter(o._formatConverter),
      _levelsPanel(o._levelsPanel), _mechanicsPanel(o._mechanicsPanel), _fieldPanel(o._fieldPanel),
      _mechanicSection(o._mechanicSection), _levelSection(o._levelSection), _headPanel(o._headPanel),
      _gameplaySettingsSection(o._gameplaySettingsSection), _changesManager(o._changesManager) {}
LevelEditor::~LevelEditor() = default;

platform::Handle<LevelEditor> LevelEditor::Instance() { return S().instance; }
const std::vector<std::string>& LevelEditor::Rules() { return S().rules; }
const std::map<std::string, platform::Handle<ASlotContent>>& LevelEditor::ContentInfo() { return S().content; }
const std::map<std::string, platform::Handle<ALevelGoal>>& LevelEditor::GoalInfo() { return S().goals; }
const std::map<std::string, platform::Handle<ABlock>>& LevelEditor::BlockInfo() { return S().blocks; }
const std::map<std::string, platform::Handle<ACover>>& LevelEditor::CoverInfo() { return S().covers; }
const std::map<std::string, platform::Handle<AChip>>& LevelEditor::ChipInfo() { return S().chips; }
const PoolOrderCatalogue<ALevelExtension>& LevelEditor::LevelExtensionInfo() { return S().extensions; }

// Turns stored text into a state and does not let a parse error through: unreadable text is logged
// and replaced by the defaults, so a damaged entry cannot keep the editor from starting.
LevelEditorState ReadEditorState(std::string_view stored) {
    if (stored.empty()) return {};
    LevelEditorState state;
    try {
        std::optional<LevelEditorState> read = platform::JsonUtility::FromJson<LevelEditorState>(stored);
        if (read) state = std::move(*read);
    } catch (const std::exception& e) {
        platform::Debug::LogError(std::string("The editor state cannot be read, the defaults are used: ") + e.what());
        return {};
    }
    // Text can parse and still lack this part; an empty record is put in its place so that the
    // pointer is set.
    if (!state.BoostersData) state.BoostersData = platform::MakeRef<BoostersEditorData>();
    return state;
}

// Reads the preferences on the first call and keeps the result. Later changes to the returned
// reference stay in memory until WriteState.
LevelEditorState& LevelEditor::State() {
    if (!_state) _state = ReadEditorState(platform::PlayerPrefs::GetString(EditorStateKey));
    return *_state;
}

bool LevelEditor::HasSessionAssistant() const { return static_cast<bool>(_sessionAssistant); }

// Being const, this does not load the state: until State has been called once, the answer is an
// empty string.
std::string LevelEditor::LevelsFolder() const {
    return _state ? _state->LevelsFolder : std::string();
}

void LevelEditor::WriteState() {
    if (!_state) return;
    platform::PlayerPrefs::SetString(EditorStateKey, platform::JsonUtility::ToJson(*_state));
}

void LevelEditor::ResetState() { platform::PlayerPrefs::DeleteKey(EditorStateKey); }

// Compares references, not contents, so an equal copy still counts as a new level. The undo
// history depends on this: it recognises the end of an undo by receiving the very copy it asked
// for. The field is assigned before the event, so listeners that read CurrentLevel see the new
// design.
void LevelEditor::set_CurrentLevel(platform::Ref<LevelDesign> design) {
    if (design == _currentDesign) return;
    _currentDesign = std::move(design);
    LevelChanged.Invoke(_currentDesign);
}

void LevelEditor::SetFolderLabel(const std::string& text) {
    if (_workingFolderLabel) _workingFolderLabel->set_text(text);
}

void LevelEditor::Awake() {
    // The first editor keeps the role. A second one registers nothing here, and Start and
    // OnDestroy repeat the test for the same reason.
    if (S().instance) return;
    S().instance = platform::Handle<LevelEditor>(this);
    platform::Handle<LevelEditor> self(this);
    // The callbacks hold a handle instead of a raw pointer, so once the editor is gone they fall
    // back to plain answers: design mode on, no level.
    game::LevelEditorLink::Attach({
        [self] { return !self || self->IsDesignMode(); },
        &EditorModeChanged,
        [self] { return self ? self->CurrentLevel() : nullptr; },
        [self] {
            if (self) self->ToggleDesignMode();
        },
        [self](std::string text, std::function<void(bool)> answer) {
            if (self && self->_UIController) {
                self->_UIController->ShowAskDialog(std::move(text), std::move(answer));
            } else if (answer) {
                // No host to ask: the question goes unanswered as a no.
                platform::Debug::LogError("The editor has no dialog host for the question: " + text);
                answer(false);
            }
        },
    });
    _isRegistered = true;
    UIController::set_Editor(platform::Handle<IDialogHostEditor>(self));

    if (_projectNameLabel) _projectNameLabel->set_text(platform::Application::productName());
    if (_workingFolderButton) _workingFolderButton->onClick.AddListener(platform::Bind(this, &LevelEditor::UpdateWorkingDirectory));
    // Loads the state before the data managers are built, because their callbacks read
    // LevelsFolder, which is empty as long as no state has been loaded.
    LevelEditorState& state = State();
    SetFolderLabel(state.LevelsFolder);

    _levelsDataManager = std::make_unique<LevelsDataManager>([self]() -> std::string {
        return self ? self->LevelsFolder() : std::string();
    });
    _difficultyTweakDataManager = std::make_unique<DifficultyTweakDataManager>([self]() -> std::string {
        return self ? self->LevelsFolder() : std::string();
    });

    // A remembered folder that still exists is kept. Otherwise a run inside the development editor
    // takes the project's own levels folder, and a built application asks the user.
    if (!state.LevelsFolder.empty() && platform::Directory::Exists(state.LevelsFolder)) {
        if (_headPanel) _headPanel->UpdateRestrictions();
    } else if (platform::Application::isEditor()) {
        DirectoryChosenHandler(platform::FileRoots::DataPath() + "/Match3/leveldesign/Levels");
    } else {
        UpdateWorkingDirectory();
    }
}

void LevelEditor::Start() {
    if (S().instance.Get() != this) return;
    // Subscribed before RunRuleChoice, which may request the first board scene; its load has to
    // find the handler in place.
    platform::SceneManager::sceneLoaded() += platform::Bind(this, &LevelEditor::SceneLoadedHandler);
    platform::SceneManager::sceneUnloaded() += platform::Bind(this, &LevelEditor::SceneUnloadedHandler);
    _listensToScenes = true;
    RunRuleChoice();
}

void LevelEditor::OnDestroy() {
    if (_listensToScenes) {
        platform::SceneManager::sceneLoaded() -= platform::Bind(this, &LevelEditor::SceneLoadedHandler);
        platform::SceneManager::sceneUnloaded() -= platform::Bind(this, &LevelEditor::SceneUnloadedHandler);
        _listensToScenes = false;
    }
    if (_ruleChoiceDropdown) _ruleChoiceDropdown->onValueChanged.RemoveListener(platform::Bind(this, &LevelEditor::LevelRuleChoiceHandler));
    // What follows belongs to the registered editor. Without this test, destroying a second editor
    // would clear the live instance and detach its link.
    if (S().instance.Get() != this) return;
    S().instance = {};
    if (_isRegistered) game::LevelEditorLink::Detach();
    _isRegistered = false;
    // Clears the host only if it is still this editor, so that another one registered in the
    // meantime stays.
    if (UIController::Editor().Get() == static_cast<IDialogHostEditor*>(this)) UIController::set_Editor({});
    if (_workingFolderButton) _workingFolderButton->onClick.RemoveListener(platform::Bind(this, &LevelEditor::UpdateWorkingDirectory));
    WriteState();
    _levelsDataManager.reset();
    _difficultyTweakDataManager.reset();
}

// Lists the same handles as the copy constructor. A handle added to one and not to the other would
// be empty in a copy, or would still point at the source's objects.
void LevelEditor::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_selfEventSystem);
    remap.Remap(_projectNameLabel);
    remap.Remap(_workingFolderLabel);
    remap.Remap(_workingFolderButton);
    remap.Remap(_ruleChoiceDropdown);
    remap.Remap(_UIController);
    remap.Remap(_formatConverter);
    remap.Remap(_levelsPanel);
    remap.Remap(_mechanicsPanel);
    remap.Remap(_fieldPanel);
    remap.Remap(_mechanicSection);
    remap.Remap(_levelSection);
    remap.Remap(_headPanel);
    remap.Remap(_gameplaySettingsSection);
    remap.Remap(_changesManager);
}

// ---- Rule choice and board scenes ----

void LevelEditor::RunRuleChoice() {
    if (_ruleChoiceDropdown) _ruleChoiceDropdown->onValueChanged.AddListener(platform::Bind(this, &LevelEditor::LevelRuleChoiceHandler));
    std::vector<std::string> rules;
    // A rule is offered when it has an entry in the scene map and that scene is registered in the
    // build. Others are dropped without a message unless nothing remains.
    for (const std::string& name : LevelRuleKinds()) {
        auto scene = _scenesMap.find(name);
        if (scene == _scenesMap.end()) continue;
        if (!platform::SceneManager::IsRegistered(scene->second)) continue;
        rules.push_back(name);
    }
    // The dropdown gets the same list in the same order, because LevelRuleChoiceHandler uses the
    // dropdown's index to look up the name here.
    S().rules = rules;
    if (_ruleChoiceDropdown) {
        _ruleChoiceDropdown->ClearOptions();
        _ruleChoiceDropdown->AddOptions(rules);
    }
    if (rules.empty()) {
        // Nothing could be edited: the dropdown stays empty and no board scene loads.
        platform::Debug::LogError("No level rule has a board scene in the build: the editor opens no level");
        return;
    }
    const std::string& stored = State().ChosenLevelRule;
    auto found = std::find(rules.begin(), rules.end(), stored);
    // With Match3SwapRule and MergeDragRule on offer, a stored MergeDragRule gives 1, while a name
    // that is not on offer gives 0.
    const int32_t index = found == rules.end() ? 0 : static_cast<int32_t>(found - rules.begin());
    // Set silently and followed by a direct call, so the handler runs exactly once, even when the
    // index equals the value already shown or there is no dropdown.
    if (_ruleChoiceDropdown) _ruleChoiceDropdown->SetValueWithoutNotify(index);
    LevelRuleChoiceHandler(_ruleChoiceDropdown ? _ruleChoiceDropdown->value() : index);
}

void LevelEditor::LevelRuleChoiceHandler(int32_t chosenIndex) {
    const std::vector<std::string>& rules = S().rules;
    if (chosenIndex < 0 || chosenIndex >= static_cast<int32_t>(rules.size())) {
        platform::Debug::LogError("No level rule at " + std::to_string(chosenIndex));
        return;
    }
    const std::string rule = rules[static_cast<size_t>(chosenIndex)];
    State().ChosenLevelRule = rule;
    // Has to come before the scene switch: it removes the field through the session assistant, and
    // TryUpdateCurrentScene drops that handle.
    ResetLevel();
    if (_levelsPanel) {
        if (platform::Handle<TreeViewLevelObject> list = _levelsPanel->LevelsList()) list->Reload();
    }
    TryUpdateCurrentScene(rule);
    if (_headPanel) _headPanel->UpdateRestrictions();
}

// Starts a scene switch that finishes through events: the old board is unloaded here,
// SceneUnloadedHandler loads the new one, and SceneLoadedHandler takes over its contents. In
// between _sessionAssistant is empty, which is what holds LevelChangeRoutine back. If the wanted
// scene is already the current one, nothing is unloaded and the level stays.
void LevelEditor::TryUpdateCurrentScene(const std::string& rulePrefabName) {
    const bool noScene = _currentSceneName.empty();
    auto mapped = _scenesMap.find(rulePrefabName);
    if (mapped == _scenesMap.end()) {
        platform::Debug::LogError("No board scene for the level rule \"" + rulePrefabName + "\"");
        return;
    }
    const std::string target = mapped->second;
    // The editor's own event system is needed until the first board scene arrives;
    // SceneLoadedHandler then switches it off.
    if (_selfEventSystem) _selfEventSystem->SetActive(noScene);
    if (!noScene && _currentSceneName == target) return;
    set_CurrentLevel(nullptr);
    _sessionAssistant = {};
    const std::string previous = _currentSceneName;
    // The new name is stored before the unload begins, because SceneUnloadedHandler reads it to
    // learn which scene to load.
    _currentSceneName = target;
    // With no previous board there is no unload to wait for, so the load is requested directly.
    if (noScene) {
        _isSceneLoadRequested = true;
        platform::SceneManager::LoadSceneAsync(target, platform::LoadSceneMode::Additive);
    } else {
        platform::SceneManager::UnloadSceneAsync(previous);
    }
}

void LevelEditor::SceneUnloadedHandler(platform::Scene) {
    if (_currentSceneName.empty()) return;
    // Any other scene's unload would otherwise load a second board under the first.
    if (_isSceneLoadRequested || platform::SceneManager::GetSceneByName(_currentSceneName).isLoaded()) return;
    // Stays set until the wanted scene reports as loaded, so another unload in the meantime does
    // not request the same board twice.
    _isSceneLoadRequested = true;
    platform::SceneManager::LoadSceneAsync(_currentSceneName, platform::LoadSceneMode::Additive);
}

void LevelEditor::SceneLoadedHandler(platform::Scene scene, platform::LoadSceneMode) {
    if (scene.name() == _currentSceneName) _isSceneLoadRequested = false;
    platform::Handle<game::SessionAssistant> keeper = FindInScene<game::SessionAssistant>(scene);
    platform::Handle<ContentPool> pool = FindInScene<ContentPool>(scene);
    // Only a board scene brings these; any other scene leaves the board as it is.
    if (!keeper && !pool) return;
    _sessionAssistant = keeper;
    _content = pool;
    // Rebuilt before the panels refresh, so whatever they read from the catalogues comes from the
    // new pool.
    RebuildCatalogues();
    if (_mechanicsPanel) _mechanicsPanel->UpdateEntries();
    if (_levelSection) _levelSection->UpdateSceneData();
    if (_fieldPanel && _fieldPanel->Controller()) _fieldPanel->Controller()->UpdateSceneData();
    if (_UIController) _UIController->UpdateSceneData();
    // The component sits on the editor's object, which outlives board scenes, so the test for an
    // existing one prevents a second when the scene loads again.
    if (platform::Application::isEditor() && _currentSceneName == M3SceneName && !gameObject()->GetComponent<DropDebugger>())
        gameObject()->AddComponent<DropDebugger>();
    if (_selfEventSystem) _selfEventSystem->SetActive(false);
}

// Clears all catalogues before looking at the pool: even if the scene brought none, no handles to
// the previous board's templates remain.
void LevelEditor::RebuildCatalogues() {
    Shared& s = S();
    s.content.clear();
    s.goals.clear();
    s.blocks.clear();
    s.covers.clear();
    s.chips.clear();
    s.extensions.clear();
    if (!_content) return;
    const std::vector<std::string>& disabled =
        _mechanicsPanel ? _mechanicsPanel->DisabledMechanics : DefaultDisabledMechanics();
    const auto allowed = [&disabled](const std::string& name) {
        return std::find(disabled.begin(), disabled.end(), name) == disabled.end();
    };
    for (ASlotContent* content : _content->GetPrefabList<ASlotContent>()) {
        const std::string& name = content->name();
        // The first template with a given name wins. A later one is skipped entirely, so it cannot
        // slip into the block, cover or chip map either.
        if (!allowed(name) || s.content.count(name)) continue;
        s.content.emplace(name, platform::Handle<ASlotContent>(content));
        // Content that is neither block, cover nor chip appears in the content map alone.
        if (auto* block = dynamic_cast<ABlock*>(content)) s.blocks.emplace(name, platform::Handle<ABlock>(block));
        if (auto* cover = dynamic_cast<ACover*>(content)) s.covers.emplace(name, platform::Handle<ACover>(cover));
        if (auto* chip = dynamic_cast<AChip*>(content)) s.chips.emplace(name, platform::Handle<AChip>(chip));
    }
    for (ALevelGoal* goal : _content->GetPrefabList<ALevelGoal>())
        if (allowed(goal->name())) s.goals.emplace(goal->name(), platform::Handle<ALevelGoal>(goal));
    for (ALevelExtension* extension : _content->GetPrefabList<ALevelExtension>())
        if (allowed(extension->name()))
            s.extensions.emplace(extension->name(), platform::Handle<ALevelExtension>(extension));
}

void LevelEditor::ToggleEventSystem(bool isAnotherSceneLoaded) {
    if (_selfEventSystem) _selfEventSystem->SetActive(!isAnotherSceneLoaded);
}

// Gives up the handle, so later scene loads and ToggleEventSystem no longer touch the editor's
// event system and it keeps its present state.
void LevelEditor::ForceSelfEventSystemUsage() { _selfEventSystem = {}; }

// ---- Level change ----

bool LevelEditor::TryChangeLevel(platform::Ref<LevelDesign> design) {
    if (!design) return false;
    // Compares contents, unlike set_CurrentLevel. The false result tells the undo history that no
    // LevelChanged will follow, so it does not wait for a state to load.
    if (_currentDesign && _currentDesign->Equals(*design)) return false;
    StartLevelChange(std::move(design), nullptr);
    return true;
}

// Makes no comparison: passing the current design again resets and rebuilds its field.
// LevelChanged is not raised in that case, but the callback still runs. A null design is ignored
// along with its callback.
void LevelEditor::ChangeLevel(platform::Ref<LevelDesign> design, std::function<void()> callBack) {
    if (!design) return;
    StartLevelChange(std::move(design), std::move(callBack));
}

void LevelEditor::SelectAndStart(const LevelObject& levelObj) {
    if (_levelsPanel) {
        if (platform::Handle<TreeViewLevelObject> list = _levelsPanel->LevelsList()) list->SelectLevel(levelObj);
    }
    platform::Handle<LevelEditor> self(this);
    // The toggle belongs in the callback, because the design to be played becomes current only at
    // the end of the change.
    ChangeLevel(levelObj.LevelInfo, [self] {
        if (self) self->ToggleDesignMode();
    });
}

void LevelEditor::StartLevelChange(platform::Ref<LevelDesign> design, std::function<void()> callBack) {
    // A change asked for while another runs waits for it: two preparations on one field would
    // build the board twice over.
    _pendingChanges.push_back({std::move(design), std::move(callBack)});
    // The running routine looks at the queue again after each change and will pick this entry up.
    if (_changeRunning) return;
    _changeRunning = true;
    StartCoroutine(LevelChangeRoutine());
}

// Works off the queue one change at a time, in the order of the requests. Requests made while it
// is suspended are appended and handled by the same loop.
platform::Routine LevelEditor::LevelChangeRoutine() {
    while (!_pendingChanges.empty()) {
        // Moved out and removed before the first suspension, so the entry no longer depends on the
        // queue while new requests arrive.
        PendingChange change = std::move(_pendingChanges.front());
        _pendingChanges.pop_front();
        platform::Ref<LevelDesign> design = change.design;

        // A design whose format was converted is handed to the list's current entry and saved at
        // once, so the conversion is kept without a press of Save.
        if (_formatConverter && _formatConverter->TryUpdateLevel(*design)) {
            platform::Debug::LogError(design->Name + " Format changed!");
            if (_levelsPanel) {
                platform::Handle<TreeViewLevelObject> list = _levelsPanel->LevelsList();
                if (list && list->CurrentLevel()) {
                    list->CurrentLevel()->LevelInfo = design;
                    LevelsDataManager::SaveLevel(*list->CurrentLevel());
                }
            }
        }
        // If this starts a scene switch, the loop below idles frame by frame until
        // SceneLoadedHandler has set the session assistant. With the right board already loaded it
        // falls straight through.
        TryUpdateCurrentScene(design->RulePrefabName);
        while (!_sessionAssistant) co_yield nullptr;
        // Silences OnFieldChanged and OnDesignChanged while the field is rebuilt; otherwise the
        // build steps would be reported as edits and the undo history would compare a half-built
        // level.
        _isLevelChangeInProgress = true;
        platform::Handle<game::FieldAssistant> field = _sessionAssistant->FieldAssistant();
        // Three cases: a different design removes the old field and refills the pool, the same
        // design resets its field, and with no current design, as after a scene switch, the field
        // is prepared directly.
        if (_currentDesign && _currentDesign != design) {
            field->RemoveField();
            co_yield platform::WaitForEndOfFrame{};
            if (_content) _content->FillPool();
        } else if (_currentDesign) {
            field->ResetField();
        }
        co_yield field->Prepare(design);
        // Measured once the field stands and before LevelChanged is raised, so listeners already
        // see the final size: the head panel compares width with height, and the undo history
        // records a copy.
        UpdateFieldSize(*design);
        set_CurrentLevel(design);
        // Cleared after LevelChanged, so field reports caused by its listeners are still silenced,
        // and before the callback, which may start real work.
        _isLevelChangeInProgress = false;
        if (change.callBack) change.callBack();
    }
    _changeRunning = false;
}

// Takes the field away and leaves no current level; the board scene itself stays loaded.
void LevelEditor::ResetLevel() {
    if (_sessionAssistant) {
        if (platform::Handle<game::FieldAssistant> field = _sessionAssistant->FieldAssistant()) field->RemoveField();
    }
    set_CurrentLevel(nullptr);
}

void LevelEditor::OnFieldChanged() {
    if (_isLevelChangeInProgress || !_currentDesign) return;
    if (_levelSection) _levelSection->UpdateFieldInfo();
    if (_mechanicSection) _mechanicSection->UpdateExtensionSettings();
    // The size is refreshed before the event, because an edit that adds or removes outer slots can
    // change whether the field is square.
    UpdateFieldSize(*_currentDesign);
    FieldChanged.Invoke(_currentDesign);
}

void LevelEditor::OnDesignChanged() {
    if (_isLevelChangeInProgress) return;
    DesignChanged.Invoke(_currentDesign);
}

// Derives the size from the outermost active slots. Both ends count, hence the 1: active columns 2
// to 7 give 7 - 2 + 1 = 6. Without a slot manager the stored size is left alone.
void LevelEditor::UpdateFieldSize(LevelDesign& design) {
    if (!_sessionAssistant) return;
    platform::Ref<game::SlotManager> slots = _sessionAssistant->SlotManager();
    if (!slots) return;
    design.set_Width(slots->GetMaxActiveX() - slots->GetMinActiveX() + 1);
    design.set_Height(slots->GetMaxActiveY() - slots->GetMinActiveY() + 1);
}

// ---- Modes ----

namespace {
// A toggle asked for during a level change runs once the change has finished.
platform::Routine ToggleAfterLevelChange(platform::Handle<LevelEditor> editor) {
    while (editor && editor->IsLevelChangePending()) co_yield nullptr;
    // The editor may have been destroyed during the wait, so the handle is tested again.
    if (editor) editor->ToggleDesignMode();
}
}  // namespace

// Going into a test happens at once, while coming back takes several frames because the field has
// to be rebuilt. The checks run in this order: a pending level change postpones the toggle, a
// missing design cancels it, and a return in progress remembers it for later.
void LevelEditor::ToggleDesignMode() {
    if (IsLevelChangePending()) {
        // Starting a test on the board the change is building would play a half-built field, and
        // the change would then rebuild the board under the running test.
        StartCoroutine(ToggleAfterLevelChange(platform::Handle<LevelEditor>(this)));
        return;
    }
    if (!_currentDesign) {
        platform::Debug::Log("No design chosen");
        return;
    }
    if (_isReturningToDesign) {
        // Entering the test now would start a session on the board being rebuilt, and the end of
        // the rebuild would announce the test mode a second time.
        _toggleAfterReturn = true;
        return;
    }
    if (_isDesignMode) {
        // Set before the event, so a listener that asks for the mode gets the new one.
        _isDesignMode = false;
        EditorModeChanged.Invoke(false);
        if (_UIController) _UIController->ToggleRoot(false);
        return;
    }
    // The mode counts as design from here on, but EditorModeChanged is not raised until the field
    // is ready. _isReturningToDesign marks the time in between.
    _isDesignMode = true;
    _isReturningToDesign = true;
    StartCoroutine(ReturnToDesignMode());
}

platform::Routine LevelEditor::ReturnToDesignMode() {
    if (_sessionAssistant) {
        // A board that started no test play (match-3) has no session to stop: its field is
        // reset instead.
        if (_sessionAssistant->CurrentSession())
            _sessionAssistant->StopSession(MergeExitReason::ExitButton, false);
        else if (platform::Handle<game::FieldAssistant> field = _sessionAssistant->FieldAssistant())
            field->ResetField();
    }
    co_yield platform::WaitForEndOfFrame{};
    // Checked again after the pause: choosing another rule meanwhile clears the design and can
    // drop the assistant.
    if (_sessionAssistant && _currentDesign) {
        if (platform::Handle<game::FieldAssistant> field = _sessionAssistant->FieldAssistant())
            co_yield field->Prepare(_currentDesign);
    }
    co_yield platform::WaitForEndOfFrame{};
    // Cleared before the event, so that a toggle requested by a listener takes effect instead of
    // being put off.
    _isReturningToDesign = false;
    EditorModeChanged.Invoke(_isDesignMode);
    if (_UIController) _UIController->ToggleRoot(_isDesignMode);
    // A flag, not a counter: three presses during the rebuild still cause a single toggle. It is
    // cleared first so that the next return does not repeat it.
    if (_toggleAfterReturn) {
        _toggleAfterReturn = false;
        ToggleDesignMode();
    }
}

void LevelEditor::OnShowReplayPress() { ShowReplayCalled.Invoke("last"); }

// ---- Working folder ----

void LevelEditor::UpdateWorkingDirectory() {
    if (!_UIController) {
        platform::Debug::LogError("The editor has no dialog host to choose the working folder");
        return;
    }
    _UIController->ShowWorkingDirectoryDialog(
        [self = platform::Handle<LevelEditor>(this)](const std::string& path) {
            if (self) self->DirectoryChosenHandler(path);
        });
}

void LevelEditor::DirectoryChosenHandler(const std::string& path) {
    SetFolderLabel(path);
    // Stored before the check, because IsAccessablePath takes no argument and tests the folder
    // held in the state.
    State().LevelsFolder = path;
    platform::Handle<TreeViewLevelObject> list = _levelsPanel ? _levelsPanel->LevelsList() : platform::Handle<TreeViewLevelObject>();
    if (IsAccessablePath()) {
        if (list) list->Init();
    } else {
        if (list) list->Clear();
        ResetLevel();
    }
    // Runs last, since a refused folder has been cleared from the state by now and the New button
    // has to be switched off.
    if (_headPanel) _headPanel->UpdateRestrictions();
}

// Tests the folder by reading the levels order from it; an exception means that it cannot be used.
// On failure it also changes state: it offers to choose again, forgets the folder and shows the
// error text in the folder label.
bool LevelEditor::IsAccessablePath() {
    std::string failure;
    try {
        LevelsDataManager::GrabLevelsOrder();
        return true;
    } catch (const platform::Exception& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (_UIController) {
        platform::Handle<LevelEditor> self(this);
        _UIController->ShowAskDialog(FolderQuestion, [self](bool yes) {
            if (yes && self) self->UpdateWorkingDirectory();
        });
    }
    // Forgotten so that the refused folder is not written to the preferences; without a new
    // choice, the next start takes the path for a missing folder.
    State().LevelsFolder.clear();
    SetFolderLabel(failure);
    return false;
}

}  // namespace game::editor
