#pragma once
// The match-3 rule: turns drags and taps into swaps of neighbouring chips, keeps a swap only when
// it makes a match or sets off a special, runs the matching pass and steps gravity at every fixed
// step. Its turn pipeline moves each turn through the playing modes: waiting for the move,
// gravity, matching, the board's reactions, shuffle, goal and move checks, boosters, bonus time.

#include <memory>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/session/LevelRule.h"
#include "match3/Falling.h"
#include "match3/rules/Combination.h"
#include "match3/rules/CombinationMatcher.h"
#include "match3/mixes/BombMix.h"
#include "match3/rules/MatchAnalizer.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ASlotContent;
class AddBonusAction;
class Baker;
class M3DifficultyTweaker;
class MoveAnalizer;
class MoveHint;
class MoveMolder;
class Reaction;
class Reactor;
class Solution;
class SwapAnimator;
namespace rules {
class TapBehaviour;
}

class Match3SwapRule : public LevelRule {
public:
    // The services are made with the object, in this order: gravity, match analysis, move
    // analysis, the move guarantee, difficulty help, bonus adding, the tap selection.
    Match3SwapRule();
    // A copy gets services of its own: ones shared with the template would carry the chips and
    // queued cells of every session played from it.
    Match3SwapRule(const Match3SwapRule& o);
    ~Match3SwapRule() override;

    // Whether a match also takes its same-coloured neighbours.
    enum class AdjacenciesOptions : int32_t { Ignore = 0, AttachOnlyMatching = 1, AttachAll = 2 };
    PLATFORM_NESTED_ENUM(AdjacenciesOptions, Ignore, AttachOnlyMatching, AttachAll)

    // Template: animates a plain swap; without one the rule moves the chips itself.
    platform::Handle<SwapAnimator> _swapAnimator;
    // Template: plays the collapse of a match into its special; on the rule's own object.
    platform::Handle<CombinationMatcher> _combinatioMatcher;
    // Template: a field without moves loses the level instead of being shuffled.
    bool shuffleDisabled = false;
    // Template: reaching the bonus mode wins the level at once.
    bool bonusTimeDisabled = false;
    // Template: the mix table, searched in list order.
    std::vector<BombMix> BombMixes;
    // Template: the special-making recipes, tried in list order.
    std::vector<Combination> Combinations;
    // Template: with Ignore a match hits its contents only, else its attached neighbours too.
    AdjacenciesOptions AdjacenciesBehaviour = AdjacenciesOptions::Ignore;
    // Contents busy with their before-move activity; input waits while any is listed.
    std::vector<platform::Handle<ALiveContent>> BeforePlayerMoveContentActivity;
    // False from a player's move until that move's before-move activities have run.
    bool BlockReactionsBeforeMove = false;
    // A content changed the field before the move: the wait runs gravity first.
    bool NeedProcessGravityBeforePlayerMove = false;
    // Template: 2-by-2 squares count as matches.
    bool Squares = true;
    // The design's move count when the level started.
    int32_t DefaultMovesOfLvl = 0;
    // Template: seconds of a swap the rule moves itself.
    float SwapDuration = 0.2f;
    // Matches resolved since the last matching pass ended.
    int32_t MatchTrick = 0;
    // Contents of matches without a plain chip whose layers are still coming off; matching
    // waits while any is listed.
    std::vector<platform::Handle<ASlotContent>> MultilayerMatchConents;
    // Matching passes since the last reaction phase.
    int32_t chipDestroySoundsPlayed = 0;
    // Seconds after which a multi-layer match member that lost a layer stops holding matching.
    static constexpr float MultilayerHoldTime = 0.65f;
    // Matches in one pass from which the move counts as a good one.
    static constexpr int32_t GoodMoveTricks = 6;

    // Made with its rule, through which it finds the field's generators, teleports and dying contents.
    platform::Ref<game::Falling> Falling = platform::MakeRef<game::Falling>(this);
    // The two chips of the swap in progress: the one the player moves and the one in the target
    // slot (none when that slot is empty). The swap routine sets and clears them.
    platform::Handle<AChip> _firstSwapping;
    platform::Handle<AChip> _secondSwapping;

    // A swap is in progress; input, selection and the move hint hold back meanwhile.
    bool IsSwapping() const { return static_cast<bool>(_firstSwapping) || static_cast<bool>(_secondSwapping); }

    platform::Ref<game::MatchAnalizer> MatchAnalizer = platform::MakeRef<game::MatchAnalizer>(this);
    // Made with the rule, after the match analysis they use.
    platform::Ref<game::MoveAnalizer> MoveAnalizer;
    platform::Ref<game::MoveMolder> MoveMolder;
    // Made with the rule; its plan is kept until the session ends.
    platform::Ref<game::M3DifficultyTweaker> DifficultyTweaker;
    // Places the difficulty help's gifts; made with the rule.
    AddBonusAction* BonusAction() const { return _addBonusAction.get(); }
    // Made anew by every BakeField; none before the first.
    platform::Ref<game::Baker> Baker;

    bool IgnoreAdjacencies() const { return AdjacenciesBehaviour == AdjacenciesOptions::Ignore; }
    // The match's contents without repeats, then, unless adjacencies are ignored, its attached
    // neighbours not yet listed.
    std::vector<ASlotContent*> GetUniqSlotsFromSolution(const Solution& solution) const;

    rules::TapBehaviour& Tap() { return *_tapBehaviour; }
    MoveHint* Hint() const { return _hint.get(); }
    const std::vector<platform::Handle<Slot>>& LastSwaped() const { return _lastSwaped; }

    // Validates a player's swap of the slot's content with its neighbour on that side and starts it.
    void SwapByPlayer(Slot* slot, Side side);
    // A scripted tap on a special: both slots the same.
    void TryTapOnBomb(Slot* pressedSlot, Slot* selectedSlot);
    // Exchanges the two chips at once, without animation or events, when the swap is allowed.
    bool TrySwap(platform::Vector2Int from, platform::Vector2Int to);
    bool CanSwap(Slot* slot, Side direction);
    // CanSwap for a caller that already has the neighbour on that side, `near`.
    bool CanSwapWith(Slot* slot, Side direction, Slot* near);
    // What CanSwapWith reads of one slot, for a scan that reads each slot once for all its pairs.
    struct SwapSide {
        Slot* slot = nullptr;
        AChip* chip = nullptr;
        bool active = false;
        bool blockedByContent = false;
        // IsChipCanBeMoved of the chip; false without one.
        bool movable = false;
    };
    static SwapSide SwapSideOf(Slot* slot);
    // CanSwapWith on two slots as SwapSideOf read them.
    static bool CanSwapWith(const SwapSide& slot, Side direction, const SwapSide& near);
    static bool IsChipCanBeMoved(AChip* chip);
    // An entry missing one of its templates is passed over, logged once.
    bool GetBombMix(const std::string& chipAname, const std::string& chipBname, BombMix& result) const;
    // The node bomb is the mixable special of the pair; none gives no match.
    platform::Ref<Solution> GetAttendantMatch(AChip* nodeBomb, AChip* firstChip, AChip* secondChip);
    void GetSlotForCollapse(Solution& solution);
    void UpdateLastSwapped(Slot* a, Slot* b);
    void DelayedSpawn(Solution* delayed);
    void TryRemoveMultilayerMatchContent(ASlotContent* content);
    void MatchSolutions();
    // The swap of a's chip with b's content, in fixed steps; driven by SwapByPlayer.
    platform::Routine Swap(Slot* a, Slot* b);

    void Awake() override;
    void Initialize() override;
    void FixedUpdate() override;
    void StartLevel() override;
    // A new baker for the session, which bakes the prepared field at once.
    void BakeField() override;
    bool IsMatch3() const override { return true; }
    // The match-3 rule of the session the object plays in; none in merge sessions and between sessions.
    static Match3SwapRule* Of(AObject& object);
    platform::Ref<FieldGravity> Gravity() const override { return Falling; }
    void StartClearingMoves(platform::Behaviour& host) override;
    void BindToSession(SessionInfo& session) override;
    // A spent move is a new match round, whose before-move activities are still to run.
    void OnMoveSpent() override;
    // Plans the difficulty gifts again.
    void OnAttemptSet() override;
    // Announces the pipeline's start and lists the reactions of the level's start.
    void OnLevelPipelineStart() override;
    // The character booster's panel counts from the level's start, so a session with a
    // character booster sets it up before LevelReady.
    void BeforeLevelReady() override;
    // The reactors of the reactions flagged for the level's start, in reaction order.
    void CreatePresessionReactionList();
    // The reactions taken by Initialize, lowest priority first.
    const std::vector<platform::Ref<Reaction>>& Reactions() const { return _reactions; }
    // The pieces built on the rule add the calls that register their reaction classes here while
    // the program starts; each rule's Initialize runs them in this order before gathering its
    // reactions, so equal priorities keep it (a class registers once).
    static std::vector<void (*)()>& ReactionRegistrations();
    // Notes the moves left minus one and lists a reactor for every reaction.
    void UpdateReactors();
    // A goal's flight of a collected target is under way.
    bool HasFlyinItems();
    // Lifts the generation limits so that bonus time spawns every colour.
    void SetMaxColorsToSpawn();
    void ProcessMatching() override;
    void Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                 platform::Vector2 point, bool isEnded, int32_t touchIndex) override;
    // True while the field is active; else the moves are found again and counted.
    bool IsThereAnyMoves() override;
    std::vector<std::string> GetSoundNames() const { return {"SwapBegin", "SwapSuccess", "SwapFailed"}; }
    // A copy's matcher and animator are the ones on the copy's own object.
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnKill() override;
    // Seen by the rule's own sound player only when it has one.
    void PlaySound(const char* name);

    platform::Routine PreSessionModes(PlayingMode playingMode) override;
    platform::Routine SessionModes(PlayingMode playingMode) override;
    platform::Routine PostSessionModes(PlayingMode playingMode) override;
    // Deals the field anew for a turn without moves; true when the deal left a move.
    virtual bool ShuffleField();

    // Every reaction of the session, lowest priority first; taken by Initialize.
    std::vector<platform::Ref<Reaction>> _reactions;
    // The reactors the next reaction phase works through, front first.
    std::vector<platform::Ref<Reactor>> _reactors;

private:
    platform::Routine Waiting();
    platform::Routine MatchingLoop();
    platform::Routine AfterMatching();
    platform::Routine ReactionPhase();
    platform::Routine ShuffleStage();
    platform::Routine TargetChecking();
    platform::Routine GoalsReached();
    platform::Routine ResourceChecking();
    platform::Routine BonusStage();
    platform::Routine BoosterStage();
    platform::Routine OutOfMovesStage();
    bool AllGoalsComplete();
    // Empties the reactor list and lists one reactor per reaction (only those flagged for the
    // level's start when asked), in reaction order.
    void ListReactors(bool presessionOnly);

    // The common end of a kept swap; the chips are none after a mix.
    void Swapped(Slot* a, Slot* b, AChip* first, AChip* second, bool killEverything);
    void HoldMultilayer(const std::vector<platform::Handle<ASlotContent>>& hitList);

    bool _targetsReached = false;
    bool _firstMatching = true;
    std::unique_ptr<rules::TapBehaviour> _tapBehaviour;
    std::unique_ptr<MoveHint> _hint;
    std::vector<platform::Handle<Slot>> _lastSwaped;
    int32_t _eachMoveReaction = -1;
    platform::Handle<Slot> _pressedSlot;
    int32_t _pressedIndex = -1;
    platform::Vector2 _startPoint{};
    bool _subscribed = false;
    platform::Ref<AddBonusAction> _addBonusAction;
    platform::Delegate<void(ASlotContent*)> _onContentDestroyed = [this](ASlotContent* c) {
        TryRemoveMultilayerMatchContent(c);
    };
    // The mix-table entries already logged as incomplete, by index.
    mutable std::vector<bool> _loggedMixEntries;
};

}  // namespace game
