/*
 * Checks curtains, covers made of a cassette on one slot and a tape that runs over a path of
 * neighbouring slots. Curtains are built from level data text, hit through their slots or by chips
 * destroyed next to them, and then stepped through the scene. A hit rolls in the far end of the
 * tape and frees its slot a few steps later, at the call back; hits that come meanwhile wait in a
 * queue. Once no tape is left, one more hit destroys the cassette. The fixture counts sounds and
 * listeners, so the tests also see what a curtain leaves behind when it goes.
 */
#include "tests/board/hits/HitsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Curtain.h"
#include "features/obstacles/TapeView.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/Transform.h"

namespace {

using game::Curtain;
using game::Side;
using game::TapePart;
using hits_test::HitReason;
using hits_test::Vector2Int;

// Frames of the scene, 0.02 s each.
constexpr int kBeforeCallBack = 12;  // 0.24 s
// The call back of a hit lies between these two values: after 12 steps the hit slot is still
// covered, after 14 it has been let go.
constexpr int kCallBack = 14;        // 0.28 s
constexpr int kDestroyed = 100;      // the whole destroy pipeline with the cassette's 1.1 s

// Writes the path in the JSON form that the level data holds, so the curtain has to parse it as it
// would a real level.
std::string Path(std::vector<Vector2Int> positions) {
    game::PositionsData data;
    data.Positions = std::move(positions);
    return platform::JsonUtility::ToJson(data);
}

// Rounds away float noise and brings the angle into 0 to 359, so it can be compared exactly: -90
// becomes 270 and 360 becomes 0.
float Turn(const TapePart& part) {
    const float z = part.transform()->localEulerAngles().z;
    return std::fmod(std::round(z) + 360.0f, 360.0f);
}

class Curtains : public hits_test::HitScene {
protected:
    void SetUp() override {
        HitScene::SetUp();
        game::Project::SoundCall() += recordSound;
        // Taken once the base scene stands, so that Listeners() leaves out subscriptions that do
        // not come from curtains.
        baseline = game::Project::OnSlotContentPrepareToDestroy().Count();
    }
    // Stops recording before the scene is taken down, with the same delegate that was added.
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        HitScene::TearDown();
    }

    // A curtain from its level data, as the field builder makes one.
    Curtain* Place(Vector2Int at, const std::string& coords, const std::string& side = "$f:6") {
        // The curtain gets its slot before its level data, because the path is checked against the
        // place of the cassette. The default side "$f:6" is the bottom.
        auto* curtain = Make<Curtain>(game::samples::CurtainName, "curtain");
        curtain->Setup(SlotAt(at.x, at.y), {1, 1});
        game::SlotContent info(std::string(game::samples::CurtainName), game::SlotContent::Type::Cover);
        info.Item(Curtain::DirectionParam)->Text = side;
        info.Item(Curtain::PositionsParam)->Text = coords;
        curtain->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        return curtain;
    }
    bool Covered(Vector2Int at, const Curtain* curtain) { return SlotAt(at.x, at.y)->Cover.Get() == curtain; }
    // Scans column by column, so the result is sorted by x and then y and not in path order. The
    // curtain is just compared by address, never read, which lets tests call this after a Kill.
    std::vector<Vector2Int> CoveredBy(const Curtain* curtain) {
        std::vector<Vector2Int> found;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (curtain && Covered({x, y}, curtain)) found.push_back({x, y});
        return found;
    }
    int Count(const std::string& sound) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    int Listeners() { return game::Project::OnSlotContentPrepareToDestroy().Count() - baseline; }
    // Reads the state as it stands without updating the animator, so a test steps the scene before
    // it asks.
    static std::string State(const platform::Handle<platform::Animator>& animator) {
        return animator->CurrentStateName();
    }
    // One state per tape piece, from the cassette outwards; the last entry belongs to the tape's
    // end.
    std::vector<std::string> PartStates(const Curtain* curtain) {
        std::vector<std::string> states;
        for (const auto& part : curtain->_view->Parts()) states.push_back(part->Animator->CurrentStateName());
        return states;
    }

    std::vector<std::string> sounds;
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) {
        sounds.push_back(id);
    };
    int baseline = 0;
};

// Runs with 0 to 3 pieces. With 2 pieces, the first hit frees path[1], the second path[0], and the
// third destroys the cassette: 2 + 1 hits.
TEST_F(Curtains, NPiecesTakeNPlusOneHitsTheLastDestroysTheCassette) {
    const std::vector<Vector2Int> path = {{2, 1}, {3, 1}, {3, 2}};
    for (size_t n = 0; n <= path.size(); ++n) {
        SCOPED_TRACE(n);
        sounds.clear();
        Curtain* curtain =
            Place({1, 1}, n == 0 ? "" : Path({path.begin(), path.begin() + static_cast<long>(n)}));
        // Turns false when the curtain is destroyed, at which point the raw pointer must no longer
        // be used.
        platform::Handle<Curtain> alive(curtain);
        EXPECT_EQ(curtain->Slots().size(), n);
        for (size_t hit = 1; hit <= n; ++hit) {
            // The hits all go to the cassette's slot, yet it is the tape that shrinks.
            SlotAt(1, 1)->Hit(HitReason::Explosion, false);
            StepFixed(kCallBack);
            EXPECT_EQ(curtain->Slots().size(), n - hit);
            // After a hit, n - hit pieces are left, so that number is also the index of the slot
            // just freed.
            EXPECT_FALSE(Covered(path[n - hit], curtain));
            EXPECT_FALSE(curtain->IsDestroying());
        }
        EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{1, 1}}));
        SlotAt(1, 1)->Hit(HitReason::Explosion, false);
        StepFixed(kCallBack);
        EXPECT_TRUE(curtain->IsDestroying());
        StepFixed(kDestroyed);
        EXPECT_FALSE(alive);
        EXPECT_FALSE(SlotAt(1, 1)->Cover);
        // Each hit plays the layer sound, the destroying one included, so n pieces give n + 1 of
        // them.
        EXPECT_EQ(Count("Curtain_layer_down"), static_cast<int>(n) + 1);
        EXPECT_EQ(Count("Curtain_destroying"), 1);
    }
    // By now four curtains have come and gone; a subscription left by one of them would show here.
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(Curtains, TheFarEndGoesFirstWhicheverSlotWasHit) {
    const std::vector<Vector2Int> path = {{2, 2}, {3, 2}, {3, 3}};
    // In turn the start of the tape, its far end and the cassette. The same slot, {3, 3}, must be
    // freed in all three cases.
    for (Vector2Int hit : {Vector2Int{2, 2}, Vector2Int{3, 3}, Vector2Int{1, 2}}) {
        SCOPED_TRACE(std::to_string(hit.x) + "x" + std::to_string(hit.y));
        Curtain* curtain = Place({1, 2}, Path(path));
        SlotAt(hit.x, hit.y)->Hit(HitReason::Matching, false);
        StepFixed(kBeforeCallBack);
        // The slot stays covered while the piece is rolling in and is let go at the call back.
        EXPECT_TRUE(Covered({3, 3}, curtain));
        StepFixed(kCallBack - kBeforeCallBack);
        EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{1, 2}, {2, 2}, {3, 2}}));
        // Killed with tape still out, the curtain must free the remaining path slots as well as
        // its own.
        curtain->Kill();
        EXPECT_TRUE(CoveredBy(curtain).empty());
    }
}

TEST_F(Curtains, QuickHitsChainTheLastPieceWithTheCassettesTapeEnd) {
    // The tape leaves to the right: horizontal animations.
    Curtain* curtain = Place({1, 1}, Path({{2, 1}, {3, 1}}), "$f:0");
    platform::Handle<Curtain> alive(curtain);
    // Both hits arrive before a single step, so the first starts the folding and the second has to
    // wait.
    SlotAt(3, 1)->Hit(HitReason::Explosion, false);
    SlotAt(2, 1)->Hit(HitReason::Explosion, false);
    StepFixed(1);
    EXPECT_TRUE(curtain->IsFoldingInProgress());
    EXPECT_TRUE(curtain->_cassetteAnimator->GetBool("hAction"));
    EXPECT_TRUE(curtain->_shakeAnimator->GetBool("isShaking"));
    // While the end moves back, the line piece before it disappears; it is this piece's place the
    // end takes over.
    EXPECT_EQ(PartStates(curtain), (std::vector<std::string>{"line_dissappear", "endpart_move"}));
    // The cassette does not join in yet, since a piece still lies between it and the rolling end.
    EXPECT_EQ(State(curtain->_cassetteAnimator), "cassete_idle");

    StepFixed(kCallBack);
    EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{1, 1}, {2, 1}}));
    // The second hit was queued: the last piece rolls in at once, with the tape's end.
    EXPECT_TRUE(curtain->IsFoldingInProgress());
    EXPECT_EQ(State(curtain->_cassetteAnimator), "cassete_tape_end_horizontal");
    EXPECT_EQ(PartStates(curtain), std::vector<std::string>{"endpart_dissppear"});

    StepFixed(kCallBack);
    EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{1, 1}}));
    // The queue is empty now, so the folding ends and both animator flags are cleared.
    EXPECT_FALSE(curtain->IsFoldingInProgress());
    EXPECT_FALSE(curtain->_cassetteAnimator->GetBool("hAction"));
    EXPECT_FALSE(curtain->_shakeAnimator->GetBool("isShaking"));
    // Losing the last piece of tape is not enough to destroy the cassette; that takes a hit of its
    // own.
    EXPECT_FALSE(curtain->IsDestroying());

    SlotAt(1, 1)->Hit(HitReason::Explosion, false);
    // The extra steps give the cassette time to get from the call back into its disappearing
    // state.
    StepFixed(kCallBack + 5);
    EXPECT_TRUE(curtain->IsDestroying());
    EXPECT_EQ(State(curtain->_cassetteAnimator), "cassete_disappear_horizontal");
    StepFixed(kDestroyed);
    EXPECT_FALSE(alive);
}

TEST_F(Curtains, ACurtainWithoutTapeGoesWithTheFirstHitAfterTheCallBack) {
    Curtain* curtain = Place({2, 2}, "");
    platform::Handle<Curtain> alive(curtain);
    // Without tape the coordinates hold the cassette's slot alone, and the tape stub on the
    // cassette is hidden.
    EXPECT_EQ(curtain->GetCoords(), (std::vector<Vector2Int>{{2, 2}}));
    EXPECT_FALSE(curtain->_view->_startTapePart->activeSelf());
    SlotAt(2, 2)->Hit(HitReason::BoosterUse, false);
    StepFixed(kBeforeCallBack);
    // Even with nothing to roll in, the curtain waits for the call back before it starts to go.
    EXPECT_FALSE(curtain->IsDestroying());
    StepFixed(kCallBack - kBeforeCallBack);
    EXPECT_TRUE(curtain->IsDestroying());
    StepFixed(10);
    EXPECT_EQ(State(curtain->_cassetteAnimator), "cassete_disappear_vertical");
    // The cassette disappears for 1.1 s, 66 fixed steps, before the curtain goes.
    StepFixed(55);
    // 10 + 55 = 65 steps since the destroying was seen, one short of the 66. Ten more take it past
    // the end.
    EXPECT_TRUE(alive);
    EXPECT_TRUE(SlotAt(2, 2)->Cover);
    StepFixed(10);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(SlotAt(2, 2)->Cover);
}

TEST_F(Curtains, EveryMatchedChipNextToTheTapeGivesAHit) {
    // All three matches below share this date, and still each destroyed chip counts as a hit of
    // its own.
    Rule().MatchDate = 1;
    Curtain* curtain = Place({0, 4}, Path({{0, 3}, {0, 2}, {0, 1}, {0, 0}}));
    // One match of three chips along the tape, and one explosion that the curtain does not hear.
    Destroyed({1, 3}, HitReason::Matching);
    Destroyed({1, 2}, HitReason::Matching);
    Destroyed({1, 1}, HitReason::Matching);
    Destroyed({1, 0}, HitReason::Explosion);
    EXPECT_EQ(curtain->CurrentPartIndex(), 0);
    // The queued hits fold one after the other, so three of them need three times the call back.
    StepFixed(3 * kCallBack);
    // Four pieces less three hits leave one piece at {0, 3} and the cassette at {0, 4}. Had the
    // explosion counted too, {0, 3} would be free.
    EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{0, 3}, {0, 4}}));
    EXPECT_FALSE(curtain->IsFoldingInProgress());

    // A riddle next to the cassette is heard too.
    Destroyed({1, 4}, HitReason::Riddle);
    StepFixed(kCallBack);
    EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{0, 4}}));
}

TEST_F(Curtains, TheTapeIsShapedAndTurnedAlongItsPath) {
    // Right, right, then up twice: a line, a corner, a line and the end.
    Curtain* curtain = Place({0, 1}, Path({{1, 1}, {2, 1}, {2, 2}, {2, 3}}), "$f:0");
    // The path comes first, in order, and the cassette's own slot is last.
    EXPECT_EQ(curtain->GetCoords(), (std::vector<Vector2Int>{{1, 1}, {2, 1}, {2, 2}, {2, 3}, {0, 1}}));
    EXPECT_TRUE(curtain->_view->_startTapePart->activeSelf());
    struct Expected {
        TapePart::Shape shape;
        // The sides on which a piece meets its neighbours, towards the cassette and away from it.
        // The end has nothing after it, hence Null.
        Side previous, next;
        float turn;
        // Relative to the cassette: the piece on {2, 2} with the cassette on {0, 1} sits at 2, 1.
        float x, y;
    } expected[] = {
        {TapePart::Shape::Line, Side::Left, Side::Right, 0, 1, 0},
        {TapePart::Shape::Angle, Side::Left, Side::Top, 90, 2, 0},
        {TapePart::Shape::Line, Side::Bottom, Side::Top, 90, 2, 1},
        {TapePart::Shape::End, Side::Bottom, Side::Null, 90, 2, 2},
    };
    auto parts = curtain->_view->Parts();
    ASSERT_EQ(parts.size(), 4u);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        const TapePart& part = *parts[i];
        EXPECT_EQ(part.ShownShape(), expected[i].shape);
        EXPECT_EQ(part.Previous, expected[i].previous);
        EXPECT_EQ(part.Next, expected[i].next);
        EXPECT_EQ(Turn(part), expected[i].turn);
        EXPECT_EQ(part.transform()->localPosition().x, expected[i].x);
        EXPECT_EQ(part.transform()->localPosition().y, expected[i].y);
        // The pieces are linked back towards the cassette, and the first has no piece before it.
        EXPECT_EQ(part.PreviousPart.Get(), i == 0 ? nullptr : parts[i - 1].Get());
    }
    // The corner from left to top has index 1, the number that ends its state names below, such as
    // angle_idle_1.
    EXPECT_EQ(parts[1]->GetAngleIndex(parts[1].Get()), 1);

    SlotAt(0, 1)->Hit(HitReason::Explosion, false);
    StepFixed(1);
    // Just the end and the piece before it move; the pieces nearer the cassette stay idle.
    EXPECT_EQ(PartStates(curtain),
              (std::vector<std::string>{"line_idle", "angle_idle_1", "line_dissappear", "endpart_move"}));
    StepFixed(kCallBack);
    // The third piece is the end now, and rolls in turning round the corner.
    parts = curtain->_view->Parts();
    ASSERT_EQ(parts.size(), 3u);
    // This piece was a line until the old end rolled over it. It changes shape but keeps its turn
    // of 90.
    EXPECT_EQ(parts[2]->ShownShape(), TapePart::Shape::End);
    EXPECT_EQ(Turn(*parts[2]), 90);
    SlotAt(0, 1)->Hit(HitReason::Explosion, false);
    StepFixed(1);
    // With the corner as the piece before it, the end plays a rotation in place of the straight
    // move, and both states carry the corner's index.
    EXPECT_EQ(PartStates(curtain), (std::vector<std::string>{"line_idle", "angle_rot_1", "endpart_rot_1"}));
}

// A bad side falls back to the bottom and leaves the path as it is. A bad path is cut before its
// first wrong step, so the slots up to there stay covered. Either way one error is logged, however
// many steps follow.
TEST_F(Curtains, BadSideAndPathsAreLoggedAndCutShort) {
    struct Case {
        const char* what;
        std::string side;
        std::string coords;
        Side direction;
        std::vector<Vector2Int> covered;  // the path slots, in order
        int errors;
    } cases[] = {
        {"a good tape to the left", "$f:4", Path({{1, 2}, {0, 2}}), Side::Left, {{1, 2}, {0, 2}}, 0},
        {"a slanted side", "$f:1", Path({{2, 1}}), Side::Bottom, {{2, 1}}, 1},
        {"a side beyond the eight", "$f:9", "", Side::Bottom, {}, 1},
        {"a side that is no number", "$f:down", "", Side::Bottom, {}, 1},
        {"no side", "", "", Side::Bottom, {}, 1},
        {"malformed coords", "$f:6", "{\"Positions\":[", Side::Bottom, {}, 1},
        {"coords that are no record", "$f:6", "[1,2]", Side::Bottom, {}, 1},
        {"positions of the wrong kind", "$f:6", "{\"Positions\":5}", Side::Bottom, {}, 1},
        {"a first step away from the cassette", "$f:6", Path({{2, 0}, {3, 0}}), Side::Bottom, {}, 1},
        {"a step off the field",
         "$f:6",
         Path({{2, 1}, {2, 0}, {2, -1}, {3, -1}}),
         Side::Bottom,
         {{2, 1}, {2, 0}},
         1},
        {"a slot taken twice", "$f:6", Path({{2, 1}, {3, 1}, {2, 1}}), Side::Bottom, {{2, 1}, {3, 1}}, 1},
        {"the cassette's own slot", "$f:6", Path({{2, 1}, {2, 2}}), Side::Bottom, {{2, 1}}, 1},
        {"a diagonal step", "$f:6", Path({{2, 1}, {3, 0}}), Side::Bottom, {{2, 1}}, 1},
        {"a slot with another cover",
         "$f:6",
         Path({{2, 1}, {2, 0}, {1, 0}}),
         Side::Bottom,
         {{2, 1}, {2, 0}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands on the board in all the cases, but just the last path runs into it. The log is
        // opened after it, so that its placement cannot add to the count.
        auto* other = CoverAt(1, 0, "other");
        platform::LogCapture log;
        Curtain* curtain = Place({2, 2}, c.coords, c.side);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        EXPECT_EQ(curtain->GetDirection(), c.direction);
        // A side is an eighth of a full turn, 45 degrees, with 90 added: side 4, the left, gives
        // 270, and side 6, the bottom, gives 360, which is 0.
        const float shake = 45.0f * static_cast<float>(static_cast<int>(c.direction)) + 90.0f;
        EXPECT_NEAR(curtain->_shakeAnimator->transform()->localEulerAngles().z, std::fmod(shake, 360.0f),
                    0.01f);
        std::vector<Vector2Int> covered = c.covered;
        covered.push_back({2, 2});
        EXPECT_EQ(curtain->GetCoords(), covered);
        // Compares sizes alone, because CoveredBy sorts by column while the expected list is in
        // path order.
        EXPECT_EQ(CoveredBy(curtain).size(), covered.size());
        EXPECT_EQ(curtain->_view->Parts().size(), c.covered.size());
        // A path that meets a foreign cover must stop in front of it and not take its slot.
        EXPECT_EQ(SlotAt(1, 0)->Cover.Get(), other);
        // Both covers are removed so that the next case finds {2, 2} and {1, 0} free.
        curtain->Kill();
        other->Kill();
        StepFixed(1);
    }
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(Curtains, SetUpAgainTheCurtainLetsGoOfItsFormerPath) {
    Curtain* curtain = Place({2, 2}, Path({{2, 1}, {2, 0}}));
    game::SlotContent info(std::string(game::samples::CurtainName), game::SlotContent::Type::Cover);
    info.Item(Curtain::DirectionParam)->Text = "$f:0";
    info.Item(Curtain::PositionsParam)->Text = Path({{3, 2}});
    // Applied to a curtain that is already out. The slots {2, 1} and {2, 0} of the old path must
    // be let go before {3, 2} is taken.
    curtain->ApplyContentSettings(SlotAt(2, 2), &info);
    EXPECT_EQ(CoveredBy(curtain), (std::vector<Vector2Int>{{2, 2}, {3, 2}}));
    EXPECT_EQ(curtain->_view->Parts().size(), 1u);
    // Subscriptions of the former path would raise this number, so it shows that they were
    // dropped.
    EXPECT_EQ(Listeners(), 2);
}

}  // namespace
