#pragma once
// The level editor's core: one component of the editor scene "LevelEditor". It owns the design
// being edited, the editor's saved state, design mode and test play, and the choice of level
// rule, for which it loads the matching board scene additively and gathers the board's content
// templates into shared catalogues by name. Every panel stays in step through its events.
// Game code sees the editor only through the presence class in board/.

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Fwd.h"
#include "platform/ui/Fwd.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/UIController.h"

namespace game {
class ABlock;
class AChip;
class ACover;
class ALevelExtension;
class ALevelGoal;
class ASlotContent;
class ContentPool;
class LevelDesign;
class LevelObject;
class SessionAssistant;
}  // namespace game

namespace game::editor {

class FieldPanel;
class DifficultyTweakDataManager;
class FormatConverter;
class GameplaySettingsSection;
class HeadPanel;
class LevelChangesManager;
class LevelsDataManager;
class LevelSettingsSection;
class LevelsPanel;
class MechanicSettingsSection;
class MechanicsPanel;
class UIController;


// The names of the level-rule kinds the editor can offer, in registration order. The board's
// two rules are there from the start; a kind registered later is offered after them.
std::vector<std::string>& LevelRuleKinds();
void RegisterLevelRuleKind(std::string name);

// The templates the palette keeps out of every catalogue unless its scene says otherwise.
const std::vector<std::string>& DefaultDisabledMechanics();

// Templates by name in the order the content pool lists them: the palette lists the extensions
// and picks the first compatible one in that order. A name met again keeps its first template.
template <class T>
class PoolOrderCatalogue {
public:
    using Entry = std::pair<std::string, platform::Handle<T>>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator find(std::string_view name) const {
        return std::find_if(_entries.begin(), _entries.end(),
                            [name](const Entry& e) { return e.first == name; });
    }
    size_t count(std::string_view name) const { return find(name) != end() ? 1 : 0; }
    void emplace(std::string name, platform::Handle<T> item) {
        if (!count(name)) _entries.emplace_back(std::move(name), std::move(item));
    }
    void clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
};

class LevelEditor : public platform::Behaviour, public IDialogHostEditor {
public:
    static constexpr const char* M3SceneName = "match3";
    static constexpr const char* MergeSceneName = "merge";
    static constexpr const char* EditorStateKey = "m3_editor_state";

    LevelEditor();
    LevelEditor(const LevelEditor& o);
    ~LevelEditor() override;

    // The one live editor, from its build to its destruction; none otherwise.
    static platform::Handle<LevelEditor> Instance();

    // Shared catalogues of the loaded board scene's templates, by template name; the extensions'
    // one lists them in pool order.
    static const std::vector<std::string>& Rules();
    static const std::map<std::string, platform::Handle<ASlotContent>>& ContentInfo();
    static const std::map<std::string, platform::Handle<ALevelGoal>>& GoalInfo();
    static const std::map<std::string, platform::Handle<ABlock>>& BlockInfo();
    static const std::map<std::string, platform::Handle<ACover>>& CoverInfo();
    static const std::map<std::string, platform::Handle<AChip>>& ChipInfo();
    static const PoolOrderCatalogue<ALevelExtension>& LevelExtensionInfo();

    // Loaded on first use from the preference.
    LevelEditorState& State();
    platform::Handle<game::editor::LevelsPanel> LevelsPanel() const { return _levelsPanel; }
    const platform::Ref<LevelDesign>& CurrentLevel() const { return _currentDesign; }
    // Another design (or none) raises LevelChanged; the same one does nothing.
    void set_CurrentLevel(platform::Ref<LevelDesign> design);
    platform::Handle<game::SessionAssistant> SessionAssistant() const { return _sessionAssistant; }
    platform::Handle<ContentPool> Content() const { return _content; }
    bool IsLevelChangeInProgress() const { return _isLevelChangeInProgress; }

    platform::Event<platform::Ref<LevelDesign>> LevelChanged;
    platform::Event<std::string> ShowReplayCalled;
    platform::Event<bool> EditorModeChanged;
    platform::Event<platform::Ref<LevelDesign>> FieldChanged;
    platform::Event<platform::Ref<LevelDesign>> DesignChanged;
    platform::Event<> LevelSaved;

    void ToggleDesignMode();
    // False when `design` equals the current one by value.
    bool TryChangeLevel(platform::Ref<LevelDesign> design);
    void ChangeLevel(platform::Ref<LevelDesign> design, std::function<void()> callBack);
    void SelectAndStart(const LevelObject& levelObj);
    void ResetLevel();
    void OnFieldChanged();
    void OnDesignChanged();
    void UpdateFieldSize(LevelDesign& design);
    void UpdateWorkingDirectory();
    void DirectoryChosenHandler(const std::string& path);
    bool IsAccessablePath();
    void LevelRuleChoiceHandler(int32_t chosenIndex);
    void ToggleEventSystem(bool isAnotherSceneLoaded);
    void OnShowReplayPress();
    void ForceSelfEventSystemUsage();
    void ResetState();

    // Loads the board scene of the rule (unloading another one first); a rule of the scene that
    // is current keeps it.
    void TryUpdateCurrentScene(const std::string& rulePrefabName);
    void SceneLoadedHandler(platform::Scene scene, platform::LoadSceneMode mode);
    void SceneUnloadedHandler(platform::Scene scene);
    const std::string& CurrentSceneName() const { return _currentSceneName; }
    // A level change is running or waiting.
    bool IsLevelChangePending() const { return _changeRunning || !_pendingChanges.empty(); }

    // What the dialog host reads.
    bool IsDesignMode() const override { return _isDesignMode; }
    bool HasCurrentLevel() const override { return static_cast<bool>(_currentDesign); }
    std::string LevelsFolder() const override;
    bool HasSessionAssistant() const override;

    // Whole-design operations, started by the head panel.
    // Writes the current design to its level file through the levels list's current entry.
    void SaveLevel();
    // A new design of the chosen rule, `name`d, of the default size.
    platform::Ref<LevelDesign> NewLevelDesign(const std::string& name);
    // The default size (width, height) of the first level-rule template of the loaded content.
    std::pair<int32_t, int32_t> GetDefaultFieldSize() const;
    // Empties every slot and removes every extension.
    void ClearField();
    void FlipLevelVertically();
    void FlipLevelHorizontally();
    // A quarter turn clockwise of a square board.
    void RotateLevel();
    // Upgrades the format of every level of the levels list, saving those that changed.
    struct FormatCheck {
        int32_t checked = 0;
        int32_t updated = 0;
    };
    FormatCheck UpdateLevelsFromList();

    platform::Handle<game::editor::GameplaySettingsSection> GameplaySettingsSection() const { return _gameplaySettingsSection; }
    platform::Handle<LevelChangesManager> ChangesManager() const { return _changesManager; }
    platform::Handle<game::editor::HeadPanel> HeadPanel() const { return _headPanel; }

    // Set in the template.
    platform::Handle<platform::GameObject> _selfEventSystem;
    platform::Handle<platform::TextLabel> _projectNameLabel;
    platform::Handle<platform::TextLabel> _workingFolderLabel;
    platform::Handle<platform::Button> _workingFolderButton;
    platform::Handle<platform::Dropdown> _ruleChoiceDropdown;
    platform::Handle<UIController> _UIController;
    platform::Handle<FormatConverter> _formatConverter;
    platform::Handle<game::editor::LevelsPanel> _levelsPanel;
    // The palette; its disabled names rule the catalogues when it is there.
    platform::Handle<MechanicsPanel> _mechanicsPanel;
    platform::Handle<FieldPanel> _fieldPanel;
    platform::Handle<MechanicSettingsSection> _mechanicSection;
    platform::Handle<LevelSettingsSection> _levelSection;
    platform::Handle<game::editor::HeadPanel> _headPanel;
    platform::Handle<game::editor::GameplaySettingsSection> _gameplaySettingsSection;
    platform::Handle<LevelChangesManager> _changesManager;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    struct PendingChange {
        platform::Ref<LevelDesign> design;
        std::function<void()> callBack;
    };
    void StartLevelChange(platform::Ref<LevelDesign> design, std::function<void()> callBack);
    platform::Routine LevelChangeRoutine();
    platform::Routine ReturnToDesignMode();
    void RunRuleChoice();
    void RebuildCatalogues();
    void WriteState();
    void SetFolderLabel(const std::string& text);

    std::optional<LevelEditorState> _state;
    std::unique_ptr<LevelsDataManager> _levelsDataManager;
    std::unique_ptr<DifficultyTweakDataManager> _difficultyTweakDataManager;
    std::deque<PendingChange> _pendingChanges;
    bool _changeRunning = false;
    bool _listensToScenes = false;
    bool _isSceneLoadRequested = false;
    bool _isRegistered = false;
    platform::Ref<LevelDesign> _currentDesign;
    bool _isDesignMode = true;
    bool _isLevelChangeInProgress = false;
    // A toggle asked for while the board is rebuilt for design mode waits for the rebuild.
    bool _isReturningToDesign = false;
    bool _toggleAfterReturn = false;
    platform::Handle<game::SessionAssistant> _sessionAssistant;
    platform::Handle<ContentPool> _content;
    std::string _currentSceneName;
    // Rule-kind names to board scenes, and the merge rule template's own name, under which the
    // game's merge levels name their rule.
    std::map<std::string, std::string> _scenesMap{
        {"Match3SwapRule", M3SceneName}, {"MergeDragRule", MergeSceneName}, {"MergeRule", MergeSceneName}};
};

}  // namespace game::editor
