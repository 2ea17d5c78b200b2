#include "app/AutoPlayer.h"

#include <vector>

#include "app/BoardDemo.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/FieldData.h"
#include "platform/text/Format.h"
#include "platform/ui/EventSystem.h"

namespace vexa {

std::string AutoPlayer::PlayedMove::ToString() const {
    if (DoubleTap()) return platform::Format("double tap at {0}x{1}", From.x, From.y);
    return platform::Format("{0}x{1} -> {2}x{3}", From.x, From.y, To.x, To.y);
}

AutoPlayer::AutoPlayer(BoardDemo& board, uint32_t seed)
    : _board(board), _random(seed), _onOutOfMoves(platform::Bind(this, &AutoPlayer::OnOutOfMoves)) {
    game::Project::OnOutOfMoves() += _onOutOfMoves;
}

AutoPlayer::~AutoPlayer() { game::Project::OnOutOfMoves() -= _onOutOfMoves; }

game::Match3SwapRule* AutoPlayer::Rule() const {
    game::SessionInfo* session = _board.registry ? _board.registry->Current() : nullptr;
    return session ? session->Match3Rule.Get() : nullptr;
}

void AutoPlayer::OnOutOfMoves(game::ALiveContent* rule) {
    // Given up on the next frame, out of the rule's own raise.
    if (rule == Rule()) _outOfMoves = true;
}

void AutoPlayer::Press(platform::Vector2Int at) {
    Rule()->Control(true, true, {}, _board.Field().CoordToPos(at), false, 0);
}

bool AutoPlayer::ChipAt(platform::Vector2Int at) const {
    platform::Ref<game::SlotManager> slots = _board.Field().SlotManager();
    game::Slot* slot = slots ? slots->GetActiveSlot(at) : nullptr;
    return slot && slot->Chip();
}

void AutoPlayer::Release() { Rule()->Control(false, false, {}, {0.0f, 0.0f}, true, 0); }

std::optional<AutoPlayer::PlayedMove> AutoPlayer::Update() {
    game::Match3SwapRule* rule = Rule();
    if (!rule || !rule->IsPlaying() || _gaveUp) return std::nullopt;
    if (_outOfMoves) {
        _gaveUp = true;
        _secondTap.reset();
        rule->Lose();
        return std::nullopt;
    }
    if (rule->Mode() != game::PlayingMode::Wait || rule->IsSwapping() || !game::LevelRule::IsClickTimeAllow())
        return std::nullopt;
    if (_secondTap) {
        Press(*_secondTap);
        Release();
        _secondTap.reset();
        return std::nullopt;
    }
    game::SessionInfo* session = _board.registry->Current();
    const std::vector<game::Move> moves = game::SearchRecordOf(*session).Moves.ToList();
    if (moves.empty()) return std::nullopt;
    // A plain modulo keeps the draw the same on every standard library.
    const game::Move& move = moves[_random() % moves.size()];
    const PlayedMove played{move.From, move.To};
    if (played.DoubleTap()) {
        Press(move.From);
        Release();
        _secondTap = move.From;
        return played;
    }
    // A move into an empty cell is dragged from the cell that holds the chip: a drag that
    // starts on no chip swaps nothing.
    const bool fromEmpty = !ChipAt(move.From) && ChipAt(move.To);
    const platform::Vector2Int start = fromEmpty ? move.To : move.From;
    const platform::Vector2Int end = fromEmpty ? move.From : move.To;
    Press(start);
    // One slot towards the other cell: far enough past the drag threshold to swap.
    const platform::Vector2Int step{(end.x > start.x) - (end.x < start.x), (end.y > start.y) - (end.y < start.y)};
    rule->Control(false, true, {}, _board.Field().CoordToPos(start + step), false, 0);
    Release();
    return played;
}

}  // namespace vexa
