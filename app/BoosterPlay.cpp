/*
 * Plays a match-3 level frame by frame, choosing one action before each step of the runtime: feed
 * clicks to a running booster, start the next scripted booster once it is due, or let the
 * automatic player move. The frame loop and the completion delegate share the script position and
 * the in-use flag. A move or a finished booster sets a pending report, and nothing new starts
 * until it has been printed on a settled field. The event delegates capture locals, so they are
 * added before the loop and removed after it on every way out.
 */
#include "app/BoosterPlay.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/BoardDemo.h"
#include "app/LevelEnd.h"
#include "app/Match3Play.h"
#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Reaction.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/ControlAssistant.h"
#include "board/session/Info.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleBoosters.h"
#include "content/board/SampleSlingshot.h"
#include "features/CumulitiveBooster.h"
#include "board/session/ABooster.h"
#include "features/boosters/MoveCounterUI.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/Match3LevelStarter.h"
#include "platform/base/EnumInfo.h"
#include "platform/loop/Runtime.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace vexa {

namespace {

// One in-level booster the tester uses: its template, the moves played before it, and the cells
// clicked while it waits for picks.
struct ScriptedUse {
    // A view, so the name it refers to must outlive the script.
    std::string_view Template;
    // A minimum, not an exact count: the use becomes due once at least this many moves are played.
    int32_t AfterMove;
    // Sent in this order, each cell once.
    std::vector<platform::Vector2Int> Clicks;
};

// Used strictly in order: an entry that is not yet due holds back those behind it, so the move
// counts should not decrease. The list is static, which keeps the returned reference valid.
const std::vector<ScriptedUse>& Script() {
    static const std::vector<ScriptedUse> script = {
        {game::samples::GloveBoosterName, 1, {{2, 3}, {6, 3}}},
        {game::samples::SlingshotBoosterName, 2, {{4, 4}}},
        {game::samples::BedokurBoosterName, 3, {{4, 2}}},
    };
    return script;
}

// Frames a booster may take from its choice to its end: ten seconds of play.
constexpr int UseFrameLimit = 500;

std::string LabelText(const platform::Handle<platform::TextLabel>& label) {
    return label ? label->text() : std::string("-");
}

// The specials on the field, "HorizontalBomb at 3x4, SimpleBomb at 6x2"; "none" when there is none.
std::string SpecialsText(const BoardDemo& board) {
    std::string text;
    for (game::Slot* slot : board.registry->SlotManager->GetAll()) {
        game::AChip* chip = slot ? slot->Chip() : nullptr;
        // Empty slots and chips without a bomb are left out.
        if (!chip || !chip->Bomb()) continue;
        if (!text.empty()) text += ", ";
        text += chip->name() + " at " + CellText(slot->Coord());
    }
    return text.empty() ? std::string("none") : text;
}

}  // namespace

int PlayBoosterLevel(BoardDemo& board, platform::Ref<game::LevelDesign> design,
                     const game::DifficultyTweakData* difficulty, int frames) {
    LevelEnd end;
    platform::Runtime& runtime = platform::Runtime::Current();
    // Played at the game's speed: the boosters' pauses are counted in its frames.
    UseGameFrameRate(runtime.Config());
    runtime.StepFrames(1);
    game::Match3LevelStarter starter(board.registry->SessionAssistant);
    platform::Ref<game::SessionInfo> session =
        starter.Start(design, 0, 0, difficulty, {game::M3BoosterType::CrossWithBombPrebooster});
    // Returns before any delegate is added, so there is nothing to undo here.
    if (!session || !session->Match3Rule) {
        std::fprintf(stderr, "vexa: the design \"%s\" is not a match-3 level of this game\n", design->Name.c_str());
        return 1;
    }
    game::Match3SwapRule& rule = *session->Match3Rule;
    game::BoosterAssistant& boosters = *board.registry->BoosterAssistant;
    game::ControlAssistant& control = *board.registry->ControlAssistant;
    const std::string character = session->CumulitiveBooster ? design->CumulitiveBoosterTypeName() : "none";
    std::printf("vexa: playing %s with the pre-level booster CrossWithBombPrebooster and the character booster %s, "
                "%d moves\n",
                design->Name.c_str(), character.c_str(), design->movesCount);

    // Kept in a named variable because the same delegate is needed again to unsubscribe after the
    // loop.
    platform::Delegate<void(game::M3BoosterType, const std::string&)> used = [](game::M3BoosterType type,
                                                                                  const std::string& name) {
        std::printf("vexa: booster used: %s (%s)\n", platform::EnumInfo<game::M3BoosterType>::ToString(type).data(),
                    name.c_str());
    };
    int32_t characterActs = 0;
    platform::Delegate<void()> characterActed = [&] {
        ++characterActs;
        std::printf("vexa: the character booster %s acted on the field\n", character.c_str());
    };
    game::Project::BoosterUsed() += used;
    game::Reaction::OnCumulativeBoosterUsed() += characterActed;

    const std::vector<ScriptedUse>& script = Script();
    size_t next = 0;
    bool using_ = false;
    size_t clicked = 0;
    int useFrames = 0;
    int frame = 0;
    // The charge and the counter are printed once the field has settled after a move or a use.
    bool reportPending = false;
    bool startShown = false;
    platform::Delegate<void(game::ABooster*)> completed = [&](game::ABooster*) {
        // Completions that arrive while no scripted use is running are ignored; otherwise the
        // script would skip an entry.
        if (!using_) return;
        using_ = false;
        ++next;
        reportPending = true;
    };
    game::BoosterAssistant::OnBoosterCompleted() += completed;

    // The seed is a constant, so the player's random choices start from the same point on each
    // run.
    AutoPlayer player(board, static_cast<uint32_t>(Match3DefaultSeed));
    int32_t played = 0;
    bool failed = false;
    for (; frame < frames && !end.Ended() && !failed; ++frame) {
        // Settled means the rule waits for input, no swap is running, the player is not halfway
        // through a move and no scripted booster is active.
        const bool settled = rule.IsPlaying() && rule.Mode() == game::PlayingMode::Wait && !rule.IsSwapping() &&
                             !player.MidMove() && !using_;
        if (settled && !startShown) {
            startShown = true;
            std::printf("vexa: before the first move, specials: %s\n", SpecialsText(board).c_str());
            std::fputs(board.FieldText().c_str(), stdout);
        }
        if (settled && reportPending) {
            // Cleared before the branches below are tested, so the next booster or move can start
            // in this same frame.
            reportPending = false;
            // Null when the session's counter is missing or of another kind; dashes are printed
            // then.
            game::MoveCounterUI* counter =
                platform::HandleCast<game::MoveCounterUI>(board.registry->Info->MoveCounterUI).Get();
            std::printf("vexa:   charge %d of %d, move counter %s %s\n", session->CumulitiveBonuseKilledChips(),
                        design->CumulitiveAmount(), counter ? LabelText(counter->Counter1).c_str() : "-",
                        counter ? LabelText(counter->Counter2).c_str() : "-");
        }
        if (using_) {
            const std::vector<platform::Vector2Int>& clicks = script[next].Clicks;
            // A click counts only once the booster listens, which some do after a short pause.
            if (control.GetMode() == game::ControlAssistant::ControlMode::Click && !control.OnClick.Empty() &&
                clicked < clicks.size() && game::LevelRule::IsClickTimeAllow())
                control.SimulateClick(clicks[clicked++]);
            // Frames spent waiting for the booster to listen count too. The use fails on the 501st
            // frame after its choice.
            if (++useFrames > UseFrameLimit) {
                std::fprintf(stderr, "vexa: the %s did not end within %d frames of its choice\n",
                             std::string(script[next].Template).c_str(), UseFrameLimit);
                failed = true;
            }
        } else if (settled && !reportPending && next < script.size() && played >= script[next].AfterMove &&
                   game::LevelRule::IsClickTimeAllow()) {
            // For example, after move 1 the report is printed first, then the glove is chosen.
            // Once it ends, the slingshot still needs a second move, so the player gets the turn
            // again.
            auto* booster = board.pool->GetPrefab<game::ABooster>(script[next].Template);
            if (!booster) {
                std::fprintf(stderr, "vexa: no booster template %s\n", std::string(script[next].Template).c_str());
                failed = true;
                // Leaves the loop instead of returning, so the delegates are still removed and the
                // session is still stopped below.
                break;
            }
            std::printf("vexa: choosing the %s, clicks at", booster->name().c_str());
            for (platform::Vector2Int at : script[next].Clicks) std::printf(" %s", CellText(at).c_str());
            std::printf("\n");
            boosters.Use(booster);
            using_ = true;
            clicked = 0;
            useFrames = 0;
        } else if (!reportPending && !using_) {
            // This branch does not require a settled field, so the player keeps being updated
            // while a move of its own is under way. Only a returned move is counted.
            if (std::optional<AutoPlayer::PlayedMove> move = player.Update()) {
                ++played;
                std::printf("vexa: move %d: %s\n", played, move->ToString().c_str());
                reportPending = true;
            }
        }
        runtime.Step();
    }
    // These delegates refer to locals of this call; left subscribed, a later event would run them
    // on variables that no longer exist.
    game::BoosterAssistant::OnBoosterCompleted() -= completed;
    game::Reaction::OnCumulativeBoosterUsed() -= characterActed;
    game::Project::BoosterUsed() -= used;

    // A win or a loss is tested first, so "ended" is left for a level that stopped with neither
    // outcome.
    const char* state = end.outcome() == LevelEnd::Outcome::Won    ? "won"
                        : end.outcome() == LevelEnd::Outcome::Lost ? "lost"
                        : end.Ended()                              ? "ended"
                                                                   : "still playing";
    std::printf("vexa: after %d frames the level is %s: %d moves played, %zu of %zu boosters used, the character "
                "acted %d times\n",
                frame, state, played, next, script.size(), characterActs);
    PrintGoals(*session);
    std::fputs(board.FieldText().c_str(), stdout);
    // Comes after the goals and the field are printed, while the session is still running, and
    // before the failure check, so a failed run stops its session too.
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    if (failed) return 1;
    // Also reached when the level ended before the script was through: a won level still gives 1
    // if a booster was left unused.
    if (next < script.size()) {
        std::fprintf(stderr, "vexa: the %s was not used within %d frames\n",
                     std::string(script[next].Template).c_str(), frames);
        return 1;
    }
    return 0;
}

}  // namespace vexa
