// The match-3 rule's turn: what each stage of each playing mode does, and the reactors the
// reaction phase works through.

#include <algorithm>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/contents/Reaction.h"
#include "board/engine/DialogueFlags.h"
#include "board/engine/Project.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/ACumulitiveBooster.h"
#include "board/session/BoardPanels.h"
#include "board/session/Info.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/session/ABooster.h"
#include "match3/ALevelGoal.h"
#include "match3/BombsBonus.h"
#include "match3/Match3SwapRule.h"

#include "board/contents/TapToContinue.h"
#include "match3/rules/AddBonusAction.h"
#include "match3/rules/Baker.h"
#include "match3/rules/MoveHint.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"

namespace game {
namespace {

// Seconds, which the stages below wait out as fixed frames.
constexpr float ShuffleCheckDelay = 0.2f;
constexpr float ShufflePopupDelay = 0.45f;
constexpr float TargetsReachedDelay = 0.1f;

// Reaction types are combined flags, so one shared bit is enough. A reaction flagged Move and
// Match passes a mask of Match and Presession through Match alone; one flagged only Move does not.
bool SharesFlag(ReactionType type, ReactionType mask) {
    return (static_cast<int32_t>(type) & static_cast<int32_t>(mask)) != 0;
}

// Waits a fixed step at a time while the list holds a live content. A content killed while
// listed leaves an empty entry, which would hold the turn for ever: those are dropped.
template <class T>
platform::Routine WaitWhileListed(std::vector<platform::Handle<T>>& list) {
    // The list is taken by reference and read again after each wait, so entries added or removed
    // meanwhile count. The caller must keep it alive for the whole wait. A list that is empty at
    // the start ends the routine without a single wait.
    while (true) {
        std::erase_if(list, [](const auto& h) { return !h; });
        if (list.empty()) co_return;
        co_yield platform::WaitForFixedUpdate{};
    }
}

}  // namespace

void Match3SwapRule::BeforeLevelReady() {
    SessionInfo* session = Current();
    if (!session || !session->CumulitiveBooster) return;
    if (platform::Handle<game::Info> info = Info(); info && info->CumulitiveUI) info->CumulitiveUI->InitCumulitiveBooster();
}

void Match3SwapRule::OnLevelPipelineStart() {
    // Raised before the reactors are listed, so its listeners run ahead of any presession
    // reaction.
    Project::OnLevelPipelineStart().Invoke(Current());
    CreatePresessionReactionList();
}

void Match3SwapRule::CreatePresessionReactionList() { ListReactors(true); }

void Match3SwapRule::UpdateReactors() {
    SessionInfo* session = Current();
    // Noted before the coming move is spent, so ReactionPhase can tell whether one was. Waiting
    // with 20 moves stores 19. Without a session it stores -1, which counts as no move spent.
    _eachMoveReaction = (session ? session->GetMovesCount() : 0) - 1;
    ListReactors(false);
}

void Match3SwapRule::ListReactors(bool presessionOnly) {
    // Reactors left over from an interrupted phase are dropped here, not carried over into the new
    // list.
    _reactors.clear();
    game::SlotManager* slots = SlotManager().get();
    for (const platform::Ref<Reaction>& reaction : _reactions) {
        if (!reaction) continue;
        if (presessionOnly && !SharesFlag(reaction->GetReactionType(), ReactionType::Presession)) continue;
        // The lambda holds its own reference to the reaction, so the reaction lives as long as its
        // reactor. Each reactor starts fresh, since a Reactor keeps its routine between phases.
        _reactors.push_back(platform::MakeRef<Reactor>(
            slots, [reaction](game::SlotManager* s) { return reaction->React(s); }, reaction));
    }
}

bool Match3SwapRule::HasFlyinItems() {
    SessionInfo* session = Current();
    if (!session) return false;
    // Empty handles and goals of other types count as having nothing in flight. BonusStage puts
    // off the win while this is true.
    return std::any_of(session->Goals.begin(), session->Goals.end(),
                       [](const auto& handle) {
                           auto* goal = dynamic_cast<ALevelGoal*>(handle.Get());
                           return goal && goal->HasFlyingItems();
                       });
}

void Match3SwapRule::SetMaxColorsToSpawn() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    if (!field) return;
    // Without a field assistant the function has already returned, and the generators keep their
    // limits too.
    field->Limiters.clear();
    if (field->MainProbabilityRuntime)
        field->MainProbabilityRuntime->set_LevelProbabilityInfo(field->GetDefaultProbabilityInfoForWholeColors());
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!slots) return;
    for (Slot* slot : slots->GetAll())
        if (slot && slot->IsGenerator) slot->IsGenerator->TrySetMaxColorsToSpawn();
}

bool Match3SwapRule::ShuffleField() {
    // A rule that never baked its field still deals it.
    if (!Baker) Baker = platform::MakeRef<game::Baker>(this);
    // A false result means the deal left no move; ShuffleStage then loses the level unless its
    // goals are complete.
    return Baker->Shuffle(0);
}

bool Match3SwapRule::AllGoalsComplete() {
    SessionInfo* session = Current();
    // No session counts as goals not reached, which sends the turn on to ResourceChecking.
    return session && session->IsAllTargetsComplete();
}

// --- Stages ---

platform::Routine Match3SwapRule::PreSessionModes(PlayingMode playingMode) {
    // Blocked again on entry to each mode. Only Waiting hands the decision back to the dialogue
    // flags, so the buttons stay blocked while the field is settling or reacting.
    if (platform::Handle<IBoardTutorials> tutorials = BoardTutorials()) tutorials->BlockBoosterButtons(true);
    switch (playingMode) {
        case PlayingMode::Wait: co_yield Waiting(); break;
        case PlayingMode::Reaction: co_yield ReactionPhase(); break;
        case PlayingMode::TargetChecking: co_yield TargetChecking(); break;
        case PlayingMode::Shuffle: co_yield ShuffleStage(); break;
        case PlayingMode::ResourceChecking: co_yield ResourceChecking(); break;
        case PlayingMode::Bonus: co_yield BonusStage(); break;
        case PlayingMode::Booster: co_yield BoosterStage(); break;
        case PlayingMode::OutOfMoves: co_yield OutOfMovesStage(); break;
        // Gravity and Matching have no work at this point; theirs is in the two routines below.
        default: break;
    }
}

platform::Routine Match3SwapRule::SessionModes(PlayingMode playingMode) {
    if (playingMode == PlayingMode::Gravity) {
        // Gives the field one fixed step in this mode before PostSessionModes runs gravity to its
        // end.
        co_yield platform::WaitForFixedUpdate{};
    } else if (playingMode == PlayingMode::Matching) {
        co_yield MatchingLoop();
    }
}

platform::Routine Match3SwapRule::PostSessionModes(PlayingMode playingMode) {
    if (playingMode == PlayingMode::Gravity) {
        // Gravity's own yields are frame waits: handed to the engine they never reach the
        // level loop, which would take them for a switch of mode.
        if (Falling) co_yield StartCoroutine(Falling->ProcessGravity());
        // Gravity is always followed by matching, which returns to gravity while the field is
        // active. The two alternate until the field rests.
        co_yield PlayingMode::Matching;
    } else if (playingMode == PlayingMode::Matching) {
        co_yield AfterMatching();
    } else if (playingMode == PlayingMode::TargetChecking) {
        // TargetChecking yields no mode when all goals are complete, so the turn is moved on from
        // here.
        co_yield GoalsReached();
    }
}

platform::Routine Match3SwapRule::Waiting() {
    if (_hint) _hint->Start();
    if (Project::OnContentCreationCheck().Count() > 0) Project::OnContentCreationCheck().Invoke();
    if (NeedProcessGravityBeforePlayerMove) {
        // The activities finish first, so gravity works on the field as they leave it. The flag is
        // cleared before the mode is yielded; left set, it would send the next wait back to
        // gravity again, and the player would never get the move.
        co_yield WaitWhileListed(BeforePlayerMoveContentActivity);
        NeedProcessGravityBeforePlayerMove = false;
        co_yield PlayingMode::Gravity;
        co_return;
    }
    if (platform::Handle<IBoardTutorials> tutorials = BoardTutorials())
        tutorials->BlockBoosterButtons(DialogueFlags::Get().isBlockingBoosters);
    Project::OnStartWaitingNextMove().Invoke();
    // Has to run at each wait, before the player can act: it stores the move count to compare
    // against and replaces what is left of the last turn's reactors.
    UpdateReactors();
    if (platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant();
        boosters && !boosters->BonusesToSpawn.empty()) {
        // Run to its end here; its closing Gravity report is not a playing mode.
        platform::Routine placing = _addBonusAction->Act(true);
        while (placing && placing.MoveNext()) {
            const platform::YieldValue& value = placing.Current();
            if (!value.As<ReactionResult>()) co_yield PassOn(value);
        }
    }
    while (true) {
        const PlayingMode current = CurrentMode();
        // Nothing in this loop changes the mode, so a different one was set from elsewhere. It is
        // yielded for the level loop to follow, and it wins over a booster started in the same
        // step.
        if (current != PlayingMode::Wait) {
            co_yield current;
            co_return;
        }
        if (_hint) _hint->Update();
        platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant();
        if (boosters && boosters->UsingBooster) {
            co_yield PlayingMode::Booster;
            co_return;
        }
        co_yield platform::WaitForFixedUpdate{};
    }
}

platform::Routine Match3SwapRule::MatchingLoop() {
    // This pass may list multi-layer contents. Once they are all released, matching runs again,
    // because the field may have changed while they held it. The loop ends with the first pass
    // that lists none.
    ProcessMatching();
    while (!MultilayerMatchConents.empty()) {
        co_yield WaitWhileListed(MultilayerMatchConents);
        ProcessMatching();
    }
}

platform::Routine Match3SwapRule::AfterMatching() {
    // Raised after the first matching stage whether or not that stage found a match.
    if (_firstMatching) {
        _firstMatching = false;
        Project::OnFirstMatch().Invoke();
    }
    if (Falling && Falling->IsFieldActive()) {
        co_yield PlayingMode::Gravity;
        co_return;
    }
    // A turn usually comes to rest twice. The first rest finds the flag false, runs the
    // before-move activities and goes back to gravity; the second finds it true and moves on.
    // Setting the flag before yielding gravity is what stops the activities from being raised at
    // each rest.
    if (!BlockReactionsBeforeMove) {
        // Once per move: the obstacles act, then the field settles again.
        Project::OnBeforeWaitingNextMove().Invoke();
        co_yield WaitWhileListed(BeforePlayerMoveContentActivity);
        BlockReactionsBeforeMove = true;
        co_yield PlayingMode::Gravity;
        co_return;
    }
    // Bonus time skips reactions, shuffle and the goal and move checks; each time the field rests
    // it returns to BonusStage.
    if (IsBonusTimeStarted()) {
        co_yield PlayingMode::Bonus;
    } else {
        platform::Handle<IBoardTutorials> tutorials = BoardTutorials();
        // During an active tutorial step the reactions are passed over, and the next wait lists
        // them afresh.
        co_yield (tutorials && tutorials->HasActiveStep()) ? PlayingMode::Shuffle : PlayingMode::Reaction;
    }
}

// The reactors' routines are stepped here so that their waits hold the turn and a mode they
// yield reaches the level loop; a ReactionResult is kept, not passed on.
platform::Routine Match3SwapRule::ReactionPhase() {
    chipDestroySoundsPlayed = 0;
    SessionInfo* session = Current();
    const int32_t movesLeft = session ? session->GetMovesCount() : 0;
    // Move reactions join only if a move was spent since the last wait. Waiting with 20 moves
    // stored 19: after a move 19 are left, and 19 >= 19 adds Move. After a booster that spends
    // none, 20 are left, and Move-only reactions sit out. Before the first wait the stored value
    // is -1, so the level's start never includes them.
    const ReactionType mask = _eachMoveReaction >= movesLeft
                                  ? ReactionType::Move | ReactionType::Match | ReactionType::Presession
                                  : ReactionType::Match | ReactionType::Presession;
    // Walks from the back so that erasing an entry does not shift those still to be checked. The
    // filter runs again when the phase resumes after gravity; reactors that already finished are
    // gone by then, so they do not act twice.
    for (size_t i = _reactors.size(); i-- > 0;) {
        const platform::Ref<Reactor>& reactor = _reactors[i];
        if (!reactor || !reactor->Reaction || !SharesFlag(reactor->Reaction->GetReactionType(), mask))
            _reactors.erase(_reactors.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The last report of a routine counts. A reactor that reports nothing inherits the previous
    // result, but never a gravity one, since both gravity results leave the phase.
    ReactionResult result = ReactionResult::Complete;
    while (!_reactors.empty()) {
        // Held here: the list may be rebuilt while this reactor's routine waits.
        const platform::Ref<Reactor> reactor = _reactors.front();
        platform::Routine& logic = reactor->Logic();
        while (logic && logic.MoveNext()) {
            const platform::YieldValue& value = logic.Current();
            if (const ReactionResult* reported = value.As<ReactionResult>()) {
                result = *reported;
            } else {
                co_yield PassOn(value);
            }
        }
        if (result == ReactionResult::GravityAndRepeat) {
            // Kept and asked again from its start once the field has settled.
            reactor->Reset(SlotManager().get());
            co_yield PlayingMode::Gravity;
            co_return;
        }
        // Erased by identity, not by popping the front: if the list was rebuilt during a wait,
        // this reactor is no longer in it and the new front must stay.
        std::erase(_reactors, reactor);
        if (result == ReactionResult::Gravity) {
            // The reactors after it run in the next reaction phase, on a settled field.
            co_yield PlayingMode::Gravity;
            co_return;
        }
    }
    co_yield PlayingMode::Shuffle;
}

platform::Routine Match3SwapRule::ShuffleStage() {
    // An active field also counts as having moves, so a shuffle is considered only on a field at
    // rest.
    if (IsThereAnyMoves() || AllGoalsComplete()) {
        co_yield PlayingMode::TargetChecking;
        co_return;
    }
    co_yield WaitForSecondsAsFixedFrames(ShuffleCheckDelay);
    // Asked a second time after the delay, so a field that gained a move or became active
    // meanwhile is not shuffled.
    if (IsThereAnyMoves()) {
        co_yield PlayingMode::TargetChecking;
        co_return;
    }
    if (shuffleDisabled) {
        // The loop ends at once: the rule no longer plays.
        Lose();
        co_yield PlayingMode::Gravity;
        co_return;
    }
    Project::OnShuffle().Invoke();
    if (platform::Handle<game::Info> info = Info(); info && info->refreshPopup) info->refreshPopup->Play();
    co_yield WaitForSecondsAsFixedFrames(ShufflePopupDelay);
    // The deal happens in any case; the goals are looked at only if it left no move. Gravity
    // follows either way, so new chips settle and match before the checks come round again.
    if (!ShuffleField() && !AllGoalsComplete()) Lose();
    co_yield PlayingMode::Gravity;
}

platform::Routine Match3SwapRule::TargetChecking() {
    // Yields nothing when the goals are complete, which leaves the next mode to GoalsReached.
    if (!AllGoalsComplete()) co_yield PlayingMode::ResourceChecking;
}

platform::Routine Match3SwapRule::GoalsReached() {
    // The flag is set before the delay, so the sound and the event come once even if this stage is
    // entered again.
    if (!_targetsReached) {
        _targetsReached = true;
        co_yield WaitForSecondsAsFixedFrames(TargetsReachedDelay);
        Project::SoundCall().Invoke("TargetIsReached");
        Project::OnAllTargetsIsReached().Invoke();
    }
    co_yield PlayingMode::Bonus;
}

platform::Routine Match3SwapRule::ResourceChecking() {
    SessionInfo* session = Current();
    const int32_t movesLeft = session ? session->GetMovesCount() : 0;
    // A missing session counts as zero moves and also ends in OutOfMoves. With one move or more
    // the count is announced and the player gets the turn.
    if (movesLeft < 1) {
        co_yield PlayingMode::OutOfMoves;
        co_return;
    }
    Project::OnMovesCheck().Invoke(movesLeft);
    co_yield PlayingMode::Wait;
}

platform::Routine Match3SwapRule::BonusStage() {
    if (bonusTimeDisabled) {
        Win();
        co_return;
    }
    // The stage is entered again and again until the level is won; this setup runs on the first
    // entry only, since it sets the flag it tests.
    if (!IsBonusTimeStarted()) {
        if (!_bonus) {
            platform::Handle<ContentPool> pool = Content();
            BombsBonus* prefab = pool ? pool->GetPrefab<BombsBonus>(std::function<bool(BombsBonus*)>()) : nullptr;
            // Without a bonus template the level is won as soon as the field rests.
            if (prefab) _bonus = pool->Emit<BombsBonus>(prefab);
        }
        SetMaxColorsToSpawn();
        set_IsBonusTimeStarted(true);
        if (_bonus && _bonus->ForceCompletion()) _bonus->ForceCompletion()->ToggleGUI(true);
    }
    const bool fieldActive = Falling && Falling->IsFieldActive();
    // The win waits for three things: a field at rest, a bonus that is absent or complete, and no
    // collected target still flying to its goal.
    if (!fieldActive && (!_bonus || (_bonus->IsComplete() && !HasFlyinItems()))) {
        Win();
        co_return;
    }
    // Runs on the bonus object and is waited for; yielding Bonus afterwards brings the turn back
    // to test the conditions above again.
    if (_bonus && !_bonus->IsComplete()) co_yield _bonus->StartCoroutine(_bonus->Logic());
    co_yield PlayingMode::Bonus;
}

platform::Routine Match3SwapRule::BoosterStage() {
    platform::Handle<game::BoosterAssistant> boosters = BoosterAssistant();
    if (!boosters) {
        co_yield PlayingMode::Wait;
        co_return;
    }
    // Run by the engine on the assistant, so that it ends with it.
    co_yield boosters->StartCoroutine(boosters->ProcessBooster());
    // The handle is tested again because the assistant may have gone while the booster ran; the
    // turn then goes on as after a finished booster.
    if (boosters && boosters->LastBoosterWasCanceled) {
        co_yield PlayingMode::Wait;
    } else if (MatchAnalizer && MatchAnalizer->HasAnySolution(this)) {
        co_yield PlayingMode::Matching;
    } else {
        co_yield PlayingMode::Gravity;
    }
}

platform::Routine Match3SwapRule::OutOfMovesStage() {
    // The rule is passed to the listeners, and the stage then holds until something outside it
    // changes the mode.
    Project::OnOutOfMoves().Invoke(this);
    while (Mode() == PlayingMode::OutOfMoves) co_yield platform::WaitForFixedUpdate{};
    // Read again after the wait, so the turn continues in whichever mode replaced OutOfMoves.
    co_yield Mode();
}

}  // namespace game
