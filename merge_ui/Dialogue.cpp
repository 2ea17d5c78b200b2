/*
 * Plays a scripted tutorial from parse to self-removal. UpdateContents turns the XML into actions
 * in the shared step list; the level start, or another caller of Show, then claims the interactive
 * flag and starts a coroutine, which first waits while other tutorials run. Showing runs the Logic
 * of the actions in turn and ends in Kill, and OnKill gives back the shared flags and raises the
 * closing events. Since the dialogue can be killed during a wait, the routines test Alive when
 * they resume.
 */
#include "merge_ui/Dialogue.h"

#include <string>
#include <utility>

#include "board/contents/BoardSession.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/engine/GameCamera.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/xml/XElement.h"

namespace game {

void Dialogue::OnRemap(platform::ObjectRemap& remap) {
    ALevelExtension::OnRemap(remap);
    remap.Remap(animator);
    remap.Remap(canvas);
    remap.Remap(canvasBlack);
    remap.Remap(black);
    remap.Remap(Fader);
}

void Dialogue::Initialize() {
    // Guards against a second Initialize adding the handler twice, which would call Show twice for
    // one level start.
    if (!_levelStartedSubscribed) {
        _levelStartedSubscribed = true;
        Project::LevelStarted() += platform::Bind(this, &Dialogue::LevelStartedHandler);
    }
    gameObject()->SetActive(true);
    ALevelExtension::Initialize();
}

// A dialogue destroyed with its scene, without a kill, must not be called by the hub.
void Dialogue::OnDestroy() {
    // OnKill clears the same flag, so the handler comes off once, whichever runs first.
    if (_levelStartedSubscribed) {
        _levelStartedSubscribed = false;
        Project::LevelStarted() -= platform::Bind(this, &Dialogue::LevelStartedHandler);
    }
    ALevelExtension::OnDestroy();
}

void Dialogue::Setup(platform::Ref<LevelExtensionInfo> info) {
    if (!animator) animator = GetComponent<ContentAnimator>();
    platform::Handle<RunTime> runtime = RunTimeInstance();
    platform::Handle<platform::Camera> camera;
    if (runtime && runtime->GameCamera) camera = runtime->GameCamera->Camera;
    // A camera set beforehand wins; without a runtime the handle is empty and the canvas stays
    // without one.
    if (canvas && !canvas->worldCamera) canvas->worldCamera = camera;
    if (canvasBlack && !canvasBlack->worldCamera) canvasBlack->worldCamera = camera;
    if (canvas) canvas->gameObject()->SetActive(false);
    if (canvasBlack) canvasBlack->gameObject()->SetActive(false);
    if (canvas) canvas->planeDistance = static_cast<float>(canvasPlaneDistance);
    ALevelExtension::Setup(std::move(info));
}

void Dialogue::UpdateContents() {
    ALevelExtension::UpdateContents();
    set_actions(Data() ? GetActionList(*Data()) : ActionList{});
    const ActionList list = actions().Snapshot();
    // Two passes, so that an action's OnDialogueCreated finds the root set on the whole list,
    // whichever action comes first.
    for (const platform::Ref<ActionInfo>& action : list) action->root = platform::Handle<AObject>(this);
    for (const platform::Ref<ActionInfo>& action : list) action->OnDialogueCreated();
}

Dialogue::ActionList Dialogue::GetActionList(LevelExtensionInfo& info) {
    ActionList list;
    try {
        const platform::XElement root = platform::XElement::Parse(GetActionParameter(info)->Text);
        // The position just after the last dialog step, where highlights go: dialog A, step B,
        // highlight H gives A, H, B, since A set it to 1. A highlight ahead of the first dialog
        // goes to the front.
        size_t insertAt = 0;
        for (const platform::XElement& element : root.Elements()) {
            platform::Ref<ActionInfo> action = ActionInfo::Parse(element);
            if (!action) continue;
            if (dynamic_cast<ActionHighlightSlots*>(action.get())) {
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(action));
                continue;
            }
            // Tested before the move below takes the reference out of action.
            const bool dialog = dynamic_cast<ActionDialog*>(action.get()) != nullptr;
            list.push_back(std::move(action));
            if (dialog) insertAt = list.size();
        }
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(e.Message());
    }
    return list;
}

platform::Ref<LevelParameter> Dialogue::GetActionParameter(LevelExtensionInfo& info) {
    return DialogueSteps::ActionParameter(info);
}

Dialogue::Flags::Flags() {
    // Wired in the constructor because that runs once for a state: adding it at each show would
    // pass an action on several times.
    actionStarted += [](const platform::Ref<ActionInfo>& action) { DialogueSteps::Get().stepStarted.Invoke(action); };
}

void Dialogue::set_actions(std::optional<ActionList> value) {
    std::optional<Actions::Steps> steps;
    if (value) steps.emplace(value->begin(), value->end());
    DialogueSteps::Get().steps = std::move(steps);
}

// Parses the script afresh and leaves the shared step list alone, so it can be asked while another
// dialogue runs.
platform::Ref<DetailedUnlockInfo> Dialogue::TryGetBoosterUnlockInfo(LevelExtensionInfo& info) {
    for (const platform::Ref<ActionInfo>& action : GetActionList(info)) {
        auto* dialog = dynamic_cast<ActionDialog*>(action.get());
        if (!dialog || dialog->typeBoosterUse == M3BoosterType::Unknown) continue;
        auto unlock = platform::MakeRef<DetailedUnlockInfo>();
        unlock->type = dialog->typeBoosterUse;
        return unlock;
    }
    return nullptr;
}

void Dialogue::SetRuntimeCompleteCondition(std::function<bool()> condition, const std::string& stepId) {
    const Actions list = actions();
    if (!list) return;
    for (const platform::Ref<ActionInfo>& action : *list) {
        auto* dialog = dynamic_cast<ActionDialog*>(action.get());
        if (!dialog || (!stepId.empty() && dialog->StepId != stepId)) continue;
        // The condition is moved into the first match, so the loop has to stop here; a second
        // match would not get it.
        dialog->SetRuntimeCompleteCondition(std::move(condition));
        return;
    }
}

void Dialogue::LevelStartedHandler(SessionInfo* current) {
    (void)current;
    Show(true, nullptr, 0);
}

void Dialogue::Show(bool saveStartedActions, ATutorial* sourceTutorial, int32_t actionIndexOffset) {
    (void)actionIndexOffset;
    if (_isKilled) return;
    const Actions list = actions();
    platform::Handle<RunTime> runtime = RunTimeInstance();
    const bool tutorialsOff =
        runtime && runtime->TutorialManager && TutorialManagerOf(*runtime)->IsTutorialsDisabled();
    if (!list || list->empty() || tutorialsOff) {
        Kill();
        return;
    }
    // The running dialogue keeps its own tutorial: the tools panel and the order tabs read it.
    if (InteractiveGUI()) {
        platform::Debug::LogError("Dialogue already showed!", gameObject());
        return;
    }
    set_SourceTutorial(sourceTutorial);
    // Claimed before the question below, so a second Show is refused while this one still waits
    // its turn.
    set_InteractiveGUI(true);
    set_SaveStartedActions(saveStartedActions);

    platform::Handle<Dialogue> self(this);
    // Nobody to ask on a board without a meta tutorial runner: nothing else is running then.
    if (Project::CheckActiveTutorialsCall().Count() == 0) {
        StartOnRunTime(Showing(self));
        return;
    }
    // The callback may outlive this call, so it holds the dialogue by handle and tests it before
    // starting anything.
    Project::CheckActiveTutorialsCall().Invoke(platform::Delegate<void(bool)>([self](bool hasOtherTutorials) {
        if (!Alive(self)) return;
        self->StartOnRunTime(hasOtherTutorials ? WaitOtherTutorialsRoutine(self) : Showing(self));
    }));
}

void Dialogue::StartOnRunTime(platform::Routine routine) {
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (runtime) {
        runtime->StartCoroutine(std::move(routine));
        return;
    }
    StartCoroutine(std::move(routine));
}

platform::Routine Dialogue::WaitOtherTutorialsRoutine(platform::Handle<Dialogue> self) {
    // Shared with the callback, so an answer that comes after the routine has ended still writes
    // to live memory.
    auto waiting = platform::MakeRef<bool>(true);
    while (*waiting) {
        co_yield platform::WaitForFixedUpdate{};
        if (!Alive(self)) co_return;
        *waiting = false;
        // The flag is cleared first, so if nobody answers, the wait ends and the dialogue shows.
        Project::CheckActiveTutorialsCall().Invoke(platform::Delegate<void(bool)>(
            [waiting](bool hasOtherTutorials) { *waiting = hasOtherTutorials; }));
    }
    co_yield Showing(self);
}

// A killed dialogue is destroyed only at the end of the phase; its routines stop at the kill.
bool Dialogue::Alive(const platform::Handle<Dialogue>& self) {
    return self && !self->_isKilled;
}

bool Dialogue::SessionIsPreparing() {
    return BoardSession::IsPreparing(*this);
}

platform::Routine Dialogue::Showing(platform::Handle<Dialogue> self) {
    if (!Alive(self)) co_return;
    Project::DialogueShow().Invoke(true);
    if (!Alive(self)) co_return;
    Slot::interactive().reset();

    // A copy, because a kill during a step clears the shared list while the loops below still go
    // over it.
    const ActionList list = actions().Snapshot();
    for (const platform::Ref<ActionInfo>& action : list) action->dialogue = self;
    for (const platform::Ref<ActionInfo>& action : list) action->OnDialogueStart();

    // A match-3 level's dialogue has no merge rule: its indexes start at 0 and nothing is dragged.
    SessionInfo* session = BoardSession::Current(*self);
    MergeDragRule* mergeRule = session ? session->MergeRule.Get() : nullptr;
    if (mergeRule) mergeRule->BreakInteractions();
    // Dialog steps advance the index and other steps take the current one: with 3 successes and no
    // offset, the steps dialog, highlight, dialog get 3, 4, 4. DialogueFinger's autohide compares
    // its own index with the same count.
    int32_t index = mergeRule ? mergeRule->SuccessActionsCount : 0;
    for (const platform::Ref<ActionInfo>& action : list) {
        action->ActionIndex = index + self->_actionIndexOffset;
        ActionStarted().Invoke(action);
        if (dynamic_cast<ActionDialog*>(action.get())) ++index;
    }

    platform::Handle<RunTime> runtime = self->RunTimeInstance();
    if (runtime && runtime->Info && runtime->Info->UIBlocker) runtime->Info->UIBlocker->set_enabled(true);
    if (self->animator) self->animator->Play("Show");

    for (const platform::Ref<ActionInfo>& action : list) {
        if (!Alive(self) || self->SessionIsPreparing()) co_return;
        self->_currentAction = action;
        for (const platform::Ref<ActionInfo>& other : list) other->OnActionStart(action.get());
        co_yield action->Logic();
        // OnKill clears _currentAction, so a step that led to a kill isn't reported as complete.
        if (!Alive(self) || !self->_currentAction) co_return;
        for (const platform::Ref<ActionInfo>& other : list) other->OnActionComplete(action.get());
        self->_currentAction = nullptr;
        Project::DialogueActionComplete().Invoke(action.get());
    }

    if (!Alive(self)) co_return;
    for (const platform::Ref<ActionInfo>& action : list) action->OnDialogueComplete();
    // Cleared before the kill so that OnKill, which completes the actions still listed, doesn't
    // call OnDialogueComplete a second time.
    set_actions(std::nullopt);
    if (self->animator) {
        self->animator->Play("Hide");
        // Also true once the dialogue or its animator is gone, or the wait would never end.
        auto hidden = [self] {
            return !Alive(self) || !self->animator || self->animator->IsComplete("Hide");
        };
        co_yield platform::WaitUntil(hidden);
    }
    if (!Alive(self)) co_return;
    co_yield AObject::WaitForSecondsAsFixedFrames(self->_fadingDelayBeforeKill);
    if (Alive(self)) self->Kill();
}

void Dialogue::OnKill() {
    // Set first: it stops the routines at their next Alive test and makes a later Show return at
    // once.
    _isKilled = true;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (runtime && runtime->Info && runtime->Info->UIBlocker) runtime->Info->UIBlocker->set_enabled(false);
    _currentAction = nullptr;
    if (_levelStartedSubscribed) {
        _levelStartedSubscribed = false;
        Project::LevelStarted() -= platform::Bind(this, &Dialogue::LevelStartedHandler);
    }
    // Actions still listed mean the dialogue was cut short or never played, so they get the
    // completion call Showing did not reach.
    if (actions()) {
        for (const platform::Ref<ActionInfo>& action : actions().Snapshot()) action->OnDialogueComplete();
        set_actions(std::nullopt);
    }
    set_SourceTutorial(nullptr);
    _actionIndexOffset = 0;
    set_InteractiveGUI(false);
    set_SaveStartedActions(false);
    ALevelExtension::OnKill();
    // Raised last, with the flags and the list already cleared, so a listener that looks at them
    // sees no dialogue running.
    Project::DialogueShow().Invoke(false);
    Project::DialogueComplete().Invoke();
}

}  // namespace game
