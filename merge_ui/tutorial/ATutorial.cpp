/*
 * Decides when a tutorial may start and turns a list of actions into a dialogue on the field.
 * TryStart is the gate, and FreeSlotHandler goes through it again when a player action leaves
 * room. ShowStep writes the actions as XML into a new dialogue extension, registers the step and
 * only then shows it. The free-slot wait is one flag paired with one subscription, dropped by
 * success, Clear or OnDestroy.
 */
#include "merge_ui/tutorial/ATutorial.h"

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/ui/UIServices.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/Dialogue.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/xml/XElement.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

// Null when there are no contexts or no windows controller is registered.
IWindowsController* Windows() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    return contexts && contexts->gameUI()->hasWindowsController() ? ContextsFlags::Windows(*contexts) : nullptr;
}

// Only the full window manager knows about windows still being made.
bool HasActiveOrInProcessWindow(IWindowsController* windows) {
    // The cast gives null both for a null pointer and for another kind of controller, so callers
    // may pass the result of Windows() unchecked.
    auto* controller = dynamic_cast<WindowsController*>(windows);
    return controller && controller->HasActiveOrInProcessWindow();
}

}  // namespace

bool ATutorial::TryStart() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    // Without a manager this check is passed over, and only the dialogue check and the tutorial
    // itself can refuse.
    if (manager && (manager->IsTutorialsDisabled() || manager->TutorStepIsActive())) return false;
    if (DialogueOnField()) return false;
    return TryStartInternal();
}

bool ATutorial::DialogueOnField() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    if (!field) return false;
    for (const auto& extension : field->Extensions)
        if (dynamic_cast<Dialogue*>(extension.Get())) return true;
    return false;
}

void ATutorial::Clear() { DropFreeSlotWait(); }

void ATutorial::OnDestroy() {
    // The hub outlives the board scene; a destroyed tutorial must not be called back.
    DropFreeSlotWait();
    AObject::OnDestroy();
}

bool ATutorial::HasFreeSlot() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    // The origin is just where the search begins; what counts is whether a slot passes the
    // condition.
    return field && field->FindNearestSlot(platform::Vector2{0.0f, 0.0f}, &MergeDragRule::EmptySlotCondition);
}

void ATutorial::WaitForFreeSlot() {
    if (_waitingForFreeSlot) return;
    // The flag changes together with the subscription, so the handler is never added twice and is
    // removed only if it was added.
    _waitingForFreeSlot = true;
    Project::ActionSucceed() += platform::Bind(this, &ATutorial::FreeSlotHandler);
}

void ATutorial::DropFreeSlotWait() {
    if (!_waitingForFreeSlot) return;
    _waitingForFreeSlot = false;
    Project::ActionSucceed() -= platform::Bind(this, &ATutorial::FreeSlotHandler);
}

void ATutorial::FreeSlotHandler(UserAction action) {
    // These only fill cells, so they cannot have made room.
    if (action == UserAction::OpenStorage || action == UserAction::Restore || action == UserAction::Spawn) return;
    if (!HasFreeSlot()) return;
    // The wait must end before the start is tried: a tutorial that again lacks room can then call
    // WaitForFreeSlot, which would be ignored while the old flag stood.
    DropFreeSlotWait();
    TryStart();
}

Dialogue* ATutorial::ShowStep(const std::vector<platform::Ref<ActionInfo>>& actions, const StepOptions& options) {
    auto info = platform::MakeRef<LevelExtensionInfo>(std::string(Dialogue::PrefabName));
    platform::XElement root("actions");
    for (const platform::Ref<ActionInfo>& action : actions)
        if (action) root.Add(ActionInfo::ToXML(*action));
    // The actions travel as text, so what their XML does not carry has to reach the dialogue
    // another way.
    Dialogue::GetActionParameter(*info)->Text = root.ToString();

    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    auto* dialogue = field ? dynamic_cast<Dialogue*>(field->TryCreateAndSetupExtension(info)) : nullptr;
    // Leaving here keeps the open windows and CurrentStep as they were when no dialogue could be
    // made.
    if (!dialogue) return nullptr;

    if (options.closeWindows && !LevelEditorLink::Instance()) {
        IWindowsController* windows = Windows();
        if (HasActiveOrInProcessWindow(windows)) windows->HideAllWindows();
    }
    if (options.stepKey) {
        set_CurrentStep(options.stepKey);
        // A function cannot be written to XML, so it is registered under the step's key; without a
        // stepKey the condition is ignored.
        if (options.completeCondition) Dialogue::SetRuntimeCompleteCondition(options.completeCondition, *options.stepKey);
    }
    // Comes last, so the step key and the condition are in place before the script starts to run.
    dialogue->Show(false, this, 0);
    return dialogue;
}

std::vector<platform::Ref<ActionInfo>> ATutorial::CellsStep(const std::vector<platform::Vector2Int>& cells,
                                                          std::string_view stepKey, std::string_view token, bool align) {
    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    highlight->slots = cells;
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    limit->slots = cells;
    auto helper = platform::MakeRef<ActionHelper>();
    helper->slots = cells;
    auto dialog = platform::MakeRef<ActionDialog>();
    // The id lets ActionDialog report this step to the tutorial manager when the dialog action
    // completes.
    dialog->StepId = std::string(stepKey);
    if (align) dialog->ApplyAlignPresetFor(cells, 0.0f);
    dialog->textToken = std::string(token);
    return {highlight, limit, helper, dialog};
}

}  // namespace game
