/*
 * Waits out a delay after the last swap or booster use, then searches for moves, flashes the chips
 * of the best one and nudges one of them in the direction of the swap. Start arms the wait, Update
 * watches it and shows at most one hint a period, and TurnOffHint takes the hint back. A planned
 * tutorial move takes the place of the timed hint until the next Start. Chips are kept by handle,
 * since they can leave the field while a hint is on.
 */
#include "match3/rules/MoveHint.h"

#include "board/contents/AChip.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/data/LevelDesign.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/SimpleChip.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/MoveAnalizer.h"
#include "platform/loop/Time.h"

namespace game {

namespace {

// Moves left at or below which each waiting period also plays the booster hint animation.
constexpr int32_t FewMovesLeft = 5;

}  // namespace

MoveHint::MoveHint(Match3SwapRule* rule) : _rule(rule) {
    Project::OnTutorialShow() += platform::Bind(this, &MoveHint::OnTutorialShow);
    Project::DialogueShow() += platform::Bind(this, &MoveHint::OnDialogueShow);
    Project::OnBoosterActivated() += platform::Bind(this, &MoveHint::Restart);
    Project::OnSwap() += platform::Bind(this, &MoveHint::OnSwap);
    _subscribed = true;
}

// A hint dropped without OnKill must not leave bindings to freed memory on the hub.
MoveHint::~MoveHint() {
    if (!_subscribed) return;
    Project::OnTutorialShow() -= platform::Bind(this, &MoveHint::OnTutorialShow);
    Project::DialogueShow() -= platform::Bind(this, &MoveHint::OnDialogueShow);
    Project::OnBoosterActivated() -= platform::Bind(this, &MoveHint::Restart);
    Project::OnSwap() -= platform::Bind(this, &MoveHint::OnSwap);
}

// Lowering the flag keeps the destructor, or a second call, from unbinding again; the hint is
// turned off in either case.
void MoveHint::OnKill() {
    if (_subscribed) {
        Project::OnTutorialShow() -= platform::Bind(this, &MoveHint::OnTutorialShow);
        Project::DialogueShow() -= platform::Bind(this, &MoveHint::OnDialogueShow);
        Project::OnBoosterActivated() -= platform::Bind(this, &MoveHint::Restart);
        Project::OnSwap() -= platform::Bind(this, &MoveHint::OnSwap);
        _subscribed = false;
    }
    TurnOffHint();
}

// The old hint goes first, while the lists of its chips are still there to stop them by.
void MoveHint::Restart() {
    TurnOffHint();
    Start();
}

void MoveHint::OnSwap(platform::Vector2Int coord, Side side) {
    (void)coord, (void)side;
    Restart();
}

bool MoveHint::IsRiddleBomb(const AChip* chip) { return dynamic_cast<const RiddleBomb*>(chip) != nullptr; }

AChip* MoveHint::MoveChip() const { return _moveChip.Get(); }

Slot* MoveHint::ActiveSlotAt(platform::Vector2Int coord) const {
    Match3SwapRule* rule = _rule.Get();
    if (!rule) return nullptr;
    platform::Ref<game::SlotManager> slots = rule->SlotManager();
    return slots ? slots->GetActiveSlot(coord) : nullptr;
}

// Clears both flags that silence Update, so calling this is what allows another hint. The wait is
// armed before the session is looked up and so does not depend on one.
void MoveHint::Start() {
    _isShowed = false;
    _isTutorial = false;
    Match3SwapRule* rule = _rule.Get();
    if (!rule) return;
    _showTime = platform::Time::time() + rule->HintDelay;

    SessionInfo* session = rule->Current();
    if (!session) return;
    platform::Handle<RunTime> runtime = rule->RunTimeInstance();
    platform::Handle<IBoardTutorials> tutorials = runtime ? rule->BoardTutorials() : platform::Handle<IBoardTutorials>();
    // The first level never gets a planned move from here, whatever the tutorials answer.
    if (tutorials && session->LevelNumber > 1 && tutorials->PlansMoveHelp(session->LevelNumber))
        ShowTutorialMove();

    // The design's count is the moves left; GetMovesCount would top up endless moves.
    if (session->Design && session->Design->movesCount <= FewMovesLeft) {
        // Runs on each Start, so with five moves or fewer left every swap asks for the animation
        // again.
        if (game::BoosterAssistant* boosters = runtime ? runtime->BoosterAssistant.Get() : nullptr)
            boosters->RandomBoosterHintAnimation();
    }
}

void MoveHint::ShowTutorialMove() {
    Match3SwapRule* rule = _rule.Get();
    SessionInfo* session = rule ? rule->Current() : nullptr;
    platform::Handle<RunTime> runtime = rule ? rule->RunTimeInstance() : platform::Handle<RunTime>();
    platform::Handle<IBoardTutorials> tutorials = runtime ? rule->BoardTutorials() : platform::Handle<IBoardTutorials>();
    if (!session || !tutorials || !session->Design) return;
    const std::optional<MoveHelpPlan> step = tutorials->PlannedMoveHelp(session->LevelNumber, session->Design->movesCount);
    if (!step) return;

    // Set before the search, so even if no move turns up the timed hint stays silent until the
    // next Start.
    _isTutorial = true;
    if (rule->MoveAnalizer) rule->MoveAnalizer->FindMoves();
    // An empty queue keeps the last move found in its array; it is not a move of this field.
    const PriorityQueue<Move>& moves = SearchRecordOf(*session).Moves;
    if (moves.Count() == 0) return;
    const Move move = moves.Top();
    tutorials->ShowMoveHelp(move.To, move.From);
    if (!step->blockInput) return;
    platform::Ref<game::SlotManager> slots = rule->SlotManager();
    // Everything is blocked first and the two cells of the move are freed after it; in the other
    // order they would be blocked again and the player could not make the move.
    if (slots) slots->BlockAllSlotsForTutor(true);
    tutorials->BlockBoosterButtons(true);
    if (slots) {
        for (platform::Vector2Int coord : {move.From, move.To})
            if (Slot* slot = slots->GetSlot(coord)) slot->IsBlockedByTutor = false;
    }
}

void MoveHint::Update() {
    Match3SwapRule* rule = _rule.Get();
    if (!rule || _isDialogue || _isTutorial || _isShowed) return;
    platform::Handle<RunTime> runtime = rule->RunTimeInstance();
    game::BoosterAssistant* boosters = runtime ? runtime->BoosterAssistant.Get() : nullptr;
    if (boosters && boosters->BoosterMode.has_value()) return;
    // A swap under way only holds the hint back; the time already waited is not lost.
    if (platform::Time::time() < _showTime || rule->IsSwapping()) return;
    SessionInfo* session = rule->Current();
    if (!session) return;
    // Once the wait is over this search runs on every Update until it finds a move, so a field
    // without moves costs a full scan each time.
    if (rule->MoveAnalizer) rule->MoveAnalizer->FindMoves();
    // Nothing to show on an empty queue: its top would be a stale move of an earlier field.
    // The period stays armed, so a move found later in the wait is still shown.
    const PriorityQueue<Move>& moves = SearchRecordOf(*session).Moves;
    if (moves.Count() == 0) return;

    // Set before the chips are gathered, so the early returns below also use up the period's one
    // hint.
    _isShowed = true;
    const Move move = moves.Top();
    _hintChips.clear();
    if (move.Solution) {
        for (const platform::Handle<ASlotContent>& content : move.Solution->Affected)
            if (auto* chip = dynamic_cast<AChip*>(content.Get())) _hintChips.emplace_back(chip);
    } else if (Slot* from = ActiveSlotAt(move.From)) {
        // A move that only sets off a special: the special itself.
        if (auto* chip = dynamic_cast<AChip*>(from->CurrentContent())) _hintChips.emplace_back(chip);
    }

    // The first riddle chip among them flashes alone, and no chip is nudged. A null handle is not
    // taken for one, as the cast of null gives null.
    for (const platform::Handle<AChip>& chip : _hintChips) {
        if (IsRiddleBomb(chip.Get())) {
            chip->Flashing();
            return;
        }
    }
    for (const platform::Handle<AChip>& chip : _hintChips)
        if (chip) chip->Flashing();
    // A lone chip is a special set off by itself, by a tap or a swap, and gets no nudge.
    if (_hintChips.size() < 2) return;

    Slot* from = ActiveSlotAt(move.From);
    AChip* moving = from ? from->Chip() : nullptr;
    // For a move from (3,4) to (4,4) this is the side of (1,0); if the chip at the target is
    // nudged instead, it takes the side of (-1,0).
    Side side = SideExtension::ToSide(move.To - move.From);
    const ItemColor color = move.Solution ? move.Solution->Color : ItemColor::Unknown;
    const IColored* colored = moving ? moving->Colored() : nullptr;
    // The chip that brings the match's colour is the one to nudge. If the chip at the start has
    // another colour or none, the one at the target takes its place and moves the opposite way.
    if (!colored || colored->Color() != color) {
        Slot* to = ActiveSlotAt(move.To);
        moving = to ? to->Chip() : nullptr;
        side = SideExtension::ToSide(move.From - move.To);
    }
    if (!moving) return;
    // Remembered so that TurnOffHint can end the nudge; the flashing chips are kept in their own
    // list.
    _moveChip = moving;
    moving->Mover().Hint(side);
}

void MoveHint::TurnOffHint() {
    // Side::Null ends the nudge. This and the loop below do nothing when no hint is on, so the
    // method can be called at any time.
    if (AChip* chip = _moveChip.Get()) chip->Mover().Hint(Side::Null);
    _moveChip = nullptr;
    for (const platform::Handle<AChip>& chip : _hintChips)
        if (chip) chip->StopFlashing();
    _hintChips.clear();
}

}  // namespace game
