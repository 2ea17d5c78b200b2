#pragma once
// The match-3 rule; only what the board core and the move hint read of it so far (its falling
// controller, the chips of the swap in progress), and a pipeline that plays nothing: its stages
// end at once, so its level loop ends after the base's fixed step.

#include <vector>

#include "board/contents/AChip.h"
#include "match3/Falling.h"
#include "match3/LevelRule.h"
#include "match3/rules/Combination.h"
#include "match3/rules/CombinationMatcher.h"
#include "match3/rules/MatchAnalizer.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class Solution;

class Match3SwapRule : public LevelRule {
public:
    Match3SwapRule() = default;
    // A copy gets a falling controller of its own: one shared with the template would carry
    // the chips and queued cells of every session played from it.
    Match3SwapRule(const Match3SwapRule& o)
        : LevelRule(o),
          _combinatioMatcher(o._combinatioMatcher),
          Combinations(o.Combinations),
          AdjacenciesBehaviour(o.AdjacenciesBehaviour),
          Squares(o.Squares) {}

    // Whether a match also takes its same-coloured neighbours.
    enum class AdjacenciesOptions : int32_t { Ignore = 0, AttachOnlyMatching = 1, AttachAll = 2 };
    PLATFORM_NESTED_ENUM(AdjacenciesOptions, Ignore, AttachOnlyMatching, AttachAll)

    // Template: plays the collapse of a match into its special; on the rule's own object.
    platform::Handle<CombinationMatcher> _combinatioMatcher;
    // Template: the special-making recipes, tried in list order.
    std::vector<Combination> Combinations;
    // Template: with Ignore a match hits its contents only, else its attached neighbours too.
    AdjacenciesOptions AdjacenciesBehaviour = AdjacenciesOptions::Ignore;
    // Template: 2-by-2 squares count as matches.
    bool Squares = true;
    // Matches resolved since the last matching pass ended.
    int32_t MatchTrick = 0;

    // Made with its rule, through which it finds the field's generators, teleports and dying contents.
    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>(this);
    // The two chips of the swap in progress: the one the player moves and the one in the target
    // slot (none when that slot is empty). The swap routine sets and clears them.
    platform::Handle<AChip> _firstSwapping;
    platform::Handle<AChip> _secondSwapping;

    // A swap is in progress; input, selection and the move hint hold back meanwhile.
    bool IsSwapping() const { return static_cast<bool>(_firstSwapping) || static_cast<bool>(_secondSwapping); }

    platform::Ref<game::MatchAnalizer> MatchAnalizer = platform::MakeRef<game::MatchAnalizer>(this);

    bool IgnoreAdjacencies() const { return AdjacenciesBehaviour == AdjacenciesOptions::Ignore; }
    // The match's contents without repeats, then, unless adjacencies are ignored, its attached
    // neighbours not yet listed.
    // Defined with the collapse, its first caller, until the rule has a source of its own.
    std::vector<ASlotContent*> GetUniqSlotsFromSolution(const Solution& solution) const;

    // A match-3 level waits for its starter to start it through the session assistant.
    void StartLevel() override { _isPlaying = true; }
    void BakeField() override {}
    void OnLevelPipelineStart() override {}
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                 platform::Vector2 point, bool isEnded, int32_t touchIndex) override {
        (void)isBegan, (void)isPress, (void)graphicsUnder, (void)point, (void)isEnded, (void)touchIndex;
    }
    bool IsThereAnyMoves() override { return true; }
    // A copy's matcher is the one on the copy's own object.
    void OnRemap(platform::ObjectRemap& remap) override {
        LevelRule::OnRemap(remap);
        remap.Remap(_combinatioMatcher);
    }

protected:
    platform::Routine PreSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
    platform::Routine PostSessionModes(PlayingMode playingMode) override {
        (void)playingMode;
        co_return;
    }
};

}  // namespace game
