/*
 * Drives the board's tutorials from hub events. When a pipeline starts, the unfinished tutorials
 * are collected, subscribed and offered the start in turn; the end of a dialogue repeats the
 * offer, and the end of a session unsubscribes, clears and forgets them. Completion flags are read
 * from and written to the running session's design, so they need a running board. The rest
 * animates the move-help finger: showing it marks a step as active, and a coroutine takes it down
 * after the level has started and the move counter has changed.
 */
#include "merge_ui/TutorialManager.h"

#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/TutorMessage.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/ASpawner.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphics.h"

namespace game {

void TutorialManager::Awake() {
    AObject::Awake();
    // A second Awake would otherwise bind the handlers again, and one event would then run each of
    // them twice.
    if (_subscribed) return;
    _subscribed = true;
    Project::DialogueShow() += platform::Bind(this, &TutorialManager::DialogueShowHandler);
    Project::DialogueComplete() += platform::Bind(this, &TutorialManager::DialogueCompleteHandler);
    Project::AfterPipelineStart() += platform::Bind(this, &TutorialManager::PipelineStartHandler);
    Project::OnSessionStop() += platform::Bind(this, &TutorialManager::SessionStopHandler);
}

// The hub outlives the scene; a destroyed manager must not be called back.
void TutorialManager::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    Project::DialogueShow() -= platform::Bind(this, &TutorialManager::DialogueShowHandler);
    Project::DialogueComplete() -= platform::Bind(this, &TutorialManager::DialogueCompleteHandler);
    Project::AfterPipelineStart() -= platform::Bind(this, &TutorialManager::PipelineStartHandler);
    Project::OnSessionStop() -= platform::Bind(this, &TutorialManager::SessionStopHandler);
}

// Looked up afresh on each call. Null means no runtime or no current session, and callers must
// test for it.
SessionInfo* TutorialManager::RunningSession() {
    platform::Handle<RunTime> runtime = RunTimeInstance();
    return runtime ? runtime->Current() : nullptr;
}

void TutorialManager::Run() {
    SessionInfo* session = RunningSession();
    // The flag is raised here and never lowered, so PlansMoveHelp also asks whether the given
    // level has a plan.
    if (session && IsMoveTutorOnCurrentLvl(session->LevelNumber)) MoveTutorOnCurrentLevel = true;
}

// --- Completion flags -------------------------------------------------------------------------

LevelDesign* TutorialManager::FlagDesign(const std::string& id, std::string_view use) {
    SessionInfo* session = RunningSession();
    LevelDesign* design = session ? session->Design.get() : nullptr;
    // The use word completes the warning: id "intro" with "read" logs that tutorial flag "T:intro"
    // read while no board design runs.
    if (!design)
        platform::Debug::LogWarning("Tutorial flag \"" + std::string(TutorialPrefix) + id + "\" " +
                                    std::string(use) + " while no board design runs");
    return design;
}

bool TutorialManager::IsTutorialComplete(const std::string& id) {
    LevelDesign* design = FlagDesign(id, "read");
    if (!design) return false;
    try {
        return design->Item(std::string(TutorialPrefix) + id)->Bool();
    } catch (const platform::Exception&) {
        // Any text but "$b:1" is an unfinished step, even one the bool reader refuses.
        return false;
    }
}

void TutorialManager::MarkTutorAsCompleted(const std::string& id) {
    // Without a running design the mark is dropped after the warning; nothing keeps it for later.
    if (LevelDesign* design = FlagDesign(id, "written"))
        design->Item(std::string(TutorialPrefix) + id)->set_Bool(true);
}

// The flag is written before the tutorials are asked, so one that judges itself by this flag is
// dropped in the same call. The id is not matched against the list: whichever tutorial now reports
// completion goes.
void TutorialManager::CompleteTutorial(const std::string& id) {
    MarkTutorAsCompleted(id);
    // A copy: a tutorial's unsubscription may ask the manager about its list.
    std::vector<platform::Handle<ATutorial>> actual = _actualTutorials;
    for (const platform::Handle<ATutorial>& tutorial : actual) {
        if (!tutorial || !tutorial->IsCompleted()) continue;
        tutorial->ProjectUnsubscribe();
        // The reference points into the copy, so erasing from the member list leaves it valid.
        std::erase(_actualTutorials, tutorial);
    }
    Project::DataChanged().Invoke(this);
}

void TutorialManager::set_TutorStepIsActive(bool value) {
    // Stored before the event, so a listener that reads HasActiveStep sees the new value. The
    // event is raised even when the value stays the same.
    hasActiveStep = value;
    Project::OnTutorialShow().Invoke(value);
}

// --- Tutorial rounds --------------------------------------------------------------------------

void TutorialManager::UpdateActualTutorials() {
    // A round still holding tutorials is kept as it is, otherwise a further pipeline start would
    // add and subscribe them twice.
    if (!_actualTutorials.empty()) return;
    for (const platform::Handle<ATutorial>& tutorial : Tutorials)
        if (tutorial && !tutorial->IsCompleted()) _actualTutorials.push_back(tutorial);
    // Subscribing may lead back into the manager and change the list, so the loop walks a copy.
    std::vector<platform::Handle<ATutorial>> actual = _actualTutorials;
    for (const platform::Handle<ATutorial>& tutorial : actual)
        if (tutorial) tutorial->ProjectSubscribe();
}

void TutorialManager::TryStartTutorial() {
    std::vector<platform::Handle<ATutorial>> actual = _actualTutorials;
    // The list keeps the order of Tutorials, so of two that could start now the earlier one wins.
    for (const platform::Handle<ATutorial>& tutorial : actual)
        if (tutorial && tutorial->TryStart()) return;
}

void TutorialManager::PipelineStartHandler() {
    if (_isTutorialsDisabled) return;
    UpdateActualTutorials();
    TryStartTutorial();
}

void TutorialManager::DialogueCompleteHandler() {
    if (RunningSession()) TryStartTutorial();
}

void TutorialManager::SessionStopHandler(MergeExitReason reason) {
    (void)reason;
    // The member list is emptied before any tutorial is called, so one that asks the manager
    // during its cleanup finds no round. The clear makes the moved-from vector definitely empty,
    // which UpdateActualTutorials needs to collect again in the next session.
    std::vector<platform::Handle<ATutorial>> actual = std::move(_actualTutorials);
    _actualTutorials.clear();
    for (const platform::Handle<ATutorial>& tutorial : actual) {
        if (!tutorial) continue;
        tutorial->ProjectUnsubscribe();
        tutorial->Clear();
    }
}

void TutorialManager::DialogueShowHandler(bool isStarted) {
    SessionInfo* session = RunningSession();
    Match3SwapRule* rule = session ? session->Match3Rule.Get() : nullptr;
    // A match-3 level waiting for a move must react once the step's dialogue has gone.
    if (rule && hasActiveStep && !isStarted && rule->CurrentMode() == PlayingMode::Wait)
        rule->set_Mode(PlayingMode::Reaction);
    // Must stay last: the test above needs the flag of the step that is ending. Set earlier, a
    // closing dialogue would already have lowered it and the rule would stay in Wait.
    set_TutorStepIsActive(isStarted);
}

// --- Move help --------------------------------------------------------------------------------

void TutorialManager::ShowMoveHelp(platform::Vector2Int slotFrom, platform::Vector2Int slotTo) {
    AnimateMoveHelp(slotFrom, slotTo);
    // With _autohide off the finger stays until HideHelp is called.
    if (_autohide) StartCoroutine(AutoStopHelping());
}

void TutorialManager::AnimateMoveHelp(platform::Vector2Int from, platform::Vector2Int to) {
    // Raised even when there is no finger, so the step counts as active and HideHelp lowers it
    // later.
    set_TutorStepIsActive(true);
    if (!helpFinger) return;
    helpFinger->gameObject()->SetActive(true);
    platform::Transform& finger = *helpFinger->transform();
    // With the default offsets, cell (3, 4) puts the finger at (4.0, 3.8).
    const platform::Vector3 start{static_cast<float>(from.x) + _xOffset,
                                  static_cast<float>(from.y) - _yOffset, 0.0f};
    const platform::Vector3 end{static_cast<float>(to.x) + _xOffset, static_cast<float>(to.y) - _yOffset,
                                0.0f};
    // An interrupted animation may have left the finger halfway and shrunk, so place and scale are
    // reset.
    finger.set_localPosition(start);
    finger.set_localScale(
        platform::Vector3{_fingerDefaultScaleValue, _fingerDefaultScaleValue, _fingerDefaultScaleValue});
    // Two looping sequences on one transform would pull the finger in different directions.
    if (_helpMoveFingerSequence && _helpMoveFingerSequence->IsActive()) _helpMoveFingerSequence->Kill();

    platform::Ref<platform::Sequence> sequence = platform::Tweens::NewSequence();
    sequence->Append(platform::DOScale(finger, _fingerTappedScaleValue, 0.2f));
    sequence->Append(platform::DOLocalMove(finger, end, _animTime));
    sequence->Append(platform::DOLocalMove(finger, start, _animTime * 0.5f));
    // With the default _animTime of 0.9 a loop takes 0.2 + 0.9 + 0.45 = 1.55 seconds. The 0.45
    // here is fixed: after a change of _animTime it no longer matches the move back.
    sequence->Join(platform::DOScale(finger, _fingerDefaultScaleValue, 0.45f));
    // The move back and the scale back end together, so restarting the whole sequence when the
    // move back completes is a restart loop of the sequence.
    sequence->SetLoops(-1, platform::LoopType::Restart);
    _helpMoveFingerSequence = sequence;
}

platform::Routine TutorialManager::AutoStopHelping() {
    // The wait holds a handle, not a bare pointer, and ends when the manager, the runtime or the
    // assistant is gone.
    auto levelStarted = [self = platform::Handle<TutorialManager>(this)] {
        if (!self) return true;
        platform::Handle<RunTime> runtime = self->RunTimeInstance();
        return !runtime || !runtime->SessionAssistant || runtime->SessionAssistant->IsLevelStarted();
    };
    co_yield platform::WaitUntil(levelStarted);
    SessionInfo* session = RunningSession();
    if (session && session->Design) {
        // Counted after the level start. Any change of the number ends the help, and so does the
        // end of the session.
        const int32_t moves = session->Design->movesCount;
        auto unchanged = [self = platform::Handle<TutorialManager>(this), moves] {
            if (!self) return false;
            SessionInfo* current = self->RunningSession();
            return current && current->Design && current->Design->movesCount == moves;
        };
        co_yield platform::WaitWhile(unchanged);
    }
    HideHelp();
}

void TutorialManager::HideHelp() {
    if (helpFinger) helpFinger->gameObject()->SetActive(false);
    if (_helpMoveFingerSequence && _helpMoveFingerSequence->IsPlaying()) _helpMoveFingerSequence->Kill();
    _helpMoveFingerSequence = nullptr;
    // Slots and boosters are released whether or not this help had locked them, so the call also
    // suits a state with no help showing.
    if (platform::Handle<RunTime> runtime = RunTimeInstance(); runtime && runtime->SlotManager)
        runtime->SlotManager->BlockAllSlotsForTutor(false);
    BlockBoosterButtons(false);
    set_TutorStepIsActive(false);
}

void TutorialManager::BlockBoosterButtons(bool block) {
    Project::ToggleBoostersCall().Invoke(!block);
}

void TutorialManager::ShowTutorMessage(bool state) {
    if (TutorMessageWindow) TutorMessageWindow->gameObject()->SetActive(state);
}

std::optional<MoveHelpPlan> TutorialManager::PlannedMoveHelp(int32_t level, int32_t movesLeft) {
    // The moves left must match a step exactly: with a step at 12, a call with 12 gives a plan and
    // one with 11 gives none.
    board_tutorial::TutorialBlock* block = GetTutorLvl(level);
    board_tutorial::TutorialStep* step = block ? block->GetTutorOnCurrentMove(movesLeft) : nullptr;
    if (!step) return std::nullopt;
    return MoveHelpPlan{step->blockInput};
}

bool TutorialManager::TryStartChargerToolTutorial(ASpawner* target) {
    // The scene keeps the charger tutorial under the manager's object.
    platform::Handle<ChargerToolTutorial> tutorial = gameObject()->GetComponentInChildren<ChargerToolTutorial>();
    if (!tutorial) {
        platform::Debug::LogWarning("No charger tutorial under the tutorial manager; its lesson is skipped.");
        return false;
    }
    // False therefore means either that no lesson exists or that it declined to start.
    return tutorial->TryStartFirstStep(target);
}

platform::Handle<TutorialManager> TutorialManagerOf(const RunTime& registry) {
    return platform::HandleCast<TutorialManager>(registry.TutorialManager);
}

platform::Handle<TutorialManager> TutorialManagerOf(const platform::Handle<RunTime>& registry) {
    // The handle must refer to a runtime, since it is dereferenced here.
    return TutorialManagerOf(*registry);
}

}  // namespace game
