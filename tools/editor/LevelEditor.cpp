// The editor core's members, stood in until the core is built: an editor that opens nothing.
#include "tools/editor/LevelEditor.h"

#include <utility>

#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "platform/base/StaticState.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {
struct Shared {
    platform::Handle<LevelEditor> instance;
    std::vector<std::string> rules;
    std::map<std::string, platform::Handle<ASlotContent>> content;
    std::map<std::string, platform::Handle<ALevelGoal>> goals;
    std::map<std::string, platform::Handle<ABlock>> blocks;
    std::map<std::string, platform::Handle<ACover>> covers;
    std::map<std::string, platform::Handle<AChip>> chips;
    std::map<std::string, platform::Handle<ALevelExtension>> extensions;
    LevelEditorState state;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }
}  // namespace

LevelEditor::LevelEditor() = default;
LevelEditor::LevelEditor(const LevelEditor& o)
    : Behaviour(o), _selfEventSystem(o._selfEventSystem), _projectNameLabel(o._projectNameLabel),
      _workingFolderLabel(o._workingFolderLabel), _workingFolderButton(o._workingFolderButton),
      _ruleChoiceDropdown(o._ruleChoiceDropdown), _UIController(o._UIController), _formatConverter(o._formatConverter),
      _levelsPanel(o._levelsPanel) {}
LevelEditor::~LevelEditor() = default;

platform::Handle<LevelEditor> LevelEditor::Instance() { return S().instance; }
const std::vector<std::string>& LevelEditor::Rules() { return S().rules; }
const std::map<std::string, platform::Handle<ASlotContent>>& LevelEditor::ContentInfo() { return S().content; }
const std::map<std::string, platform::Handle<ALevelGoal>>& LevelEditor::GoalInfo() { return S().goals; }
const std::map<std::string, platform::Handle<ABlock>>& LevelEditor::BlockInfo() { return S().blocks; }
const std::map<std::string, platform::Handle<ACover>>& LevelEditor::CoverInfo() { return S().covers; }
const std::map<std::string, platform::Handle<AChip>>& LevelEditor::ChipInfo() { return S().chips; }
const std::map<std::string, platform::Handle<ALevelExtension>>& LevelEditor::LevelExtensionInfo() { return S().extensions; }

LevelEditorState& LevelEditor::State() { return S().state; }

void LevelEditor::set_CurrentLevel(platform::Ref<LevelDesign> design) {
    if (design == _currentDesign) return;
    _currentDesign = std::move(design);
    LevelChanged.Invoke(_currentDesign);
}

void LevelEditor::ToggleDesignMode() {}
bool LevelEditor::TryChangeLevel(platform::Ref<LevelDesign> design) {
    set_CurrentLevel(std::move(design));
    return true;
}
void LevelEditor::ChangeLevel(platform::Ref<LevelDesign> design, std::function<void()> callBack) {
    set_CurrentLevel(std::move(design));
    if (callBack) callBack();
}
void LevelEditor::SelectAndStart(const LevelObject&) {}
void LevelEditor::ResetLevel() { set_CurrentLevel(nullptr); }
void LevelEditor::OnFieldChanged() {}
void LevelEditor::OnDesignChanged() {}
void LevelEditor::UpdateFieldSize(LevelDesign&) {}
void LevelEditor::UpdateWorkingDirectory() {}
void LevelEditor::DirectoryChosenHandler(const std::string& path) { State().LevelsFolder = path; }
bool LevelEditor::IsAccessablePath() { return true; }
void LevelEditor::LevelRuleChoiceHandler(int32_t) {}
void LevelEditor::ToggleEventSystem(bool) {}
void LevelEditor::OnShowReplayPress() { ShowReplayCalled.Invoke("last"); }
void LevelEditor::ForceSelfEventSystemUsage() { _selfEventSystem = {}; }
void LevelEditor::ResetState() {}

void LevelEditor::Awake() {
    if (!S().instance) S().instance = platform::Handle<LevelEditor>(this);
}
void LevelEditor::Start() {}
void LevelEditor::OnDestroy() {
    if (S().instance.Get() == this) S().instance = {};
}
void LevelEditor::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_selfEventSystem);
    remap.Remap(_projectNameLabel);
    remap.Remap(_workingFolderLabel);
    remap.Remap(_workingFolderButton);
    remap.Remap(_ruleChoiceDropdown);
    remap.Remap(_UIController);
    remap.Remap(_formatConverter);
    remap.Remap(_levelsPanel);
}

}  // namespace game::editor
