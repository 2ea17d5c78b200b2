// The airplane on a small live field: its cross strike, its flight to the best-rated slot, the
// doubling booster's bonus airplane, and its mixes with another airplane and with bombs.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/BoosterAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "content/board/SampleAirplane.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCrossBombs.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using platform::Vector2Int;

// Every row is the one before it shifted by one letter, so no two neighbours in a row or a column
// share a colour. The field therefore starts without a ready line that could clear chips on its
// own and blur what the airplane hit.
const std::vector<std::string> k7x7 = {"RGBRGBR", "GBRGBRG", "BRGBRGB", "RGBRGBR",
                                       "GBRGBRG", "BRGBRGB", "RGBRGBR"};

// Tests draw the field first and then add stones and airplanes, because both go onto slots that
// the drawing has made.
class PlaneField : public BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        // Doubled writes its flag through this assistant, so one has to be registered; one that
        // the base set-up already provided is kept.
        if (!registry->BoosterAssistant)
            registry->BoosterAssistant = platform::GameObject::Create("Boosters")->AddComponent<game::BoosterAssistant>();
    }
    // The airplane finds the slot under it by its position.
    void DrawField(const std::vector<std::string>& rows) {
        BlastField::DrawField(rows);
        PlaceOnField();
    }
    game::StoneChip* Stone(int x, int y, int layers) {
        game::StoneChip* stone = BlastField::Stone(x, y, layers);
        // The stone is added after DrawField has placed the field, so it is moved onto its slot
        // here.
        stone->transform()->set_position(SlotAt(x, y)->transform()->position());
        return stone;
    }
    template <class T>
    T* Special(std::string_view name, int x, int y) {
        return Place<T>(name, x, y);
    }
    game::Airplane* Plane(int x, int y) { return Special<game::Airplane>(game::samples::AirplaneName, x, y); }
    void Doubled() { registry->BoosterAssistant->IsAirplanesDoubled = true; }
    // Steps until the content is back in the pool; false when it never gets there.
    bool RunUntilGone(game::ALiveContent* content, int limit = 1500) {
        // The flag is read before each step: content that is already free costs no step, and a
        // limit of n leaves n - 1 steps in which to end.
        for (int i = 0; i < limit; ++i) {
            if (content->FreeInPool) return true;
            Step();
        }
        return false;
    }
    // Gives time to whatever the test holds no pointer to, such as a bonus airplane that may still
    // be flying when the first one is gone.
    void Settle(int steps = 300) {
        for (int i = 0; i < steps; ++i) Step();
    }
    // The coordinates struck alone, one per announcement of a single cell.
    std::vector<Vector2Int> SingleStrikes() const {
        // Size tells the strikes apart: a cross is announced as five cells, a hit on a target as
        // one. An announcement of five cells followed by one of (5, 5) gives the list {(5, 5)};
        // the order of the announcements is kept.
        std::vector<Vector2Int> cells;
        for (const auto& hit : explosionHits)
            if (hit.size() == 1) cells.push_back(hit.front());
        return cells;
    }
};

TEST(AirplanePath, BendGrowsWithTheDistanceToTheTarget) {
    struct Case {
        int distance;
        float bend;
    };
    // The bend is 0.25 up to distance 1 and 2.0 from distance 12 on, with a straight line between:
    // 0.25 + 1.75 * (d - 1) / 11. Distance 6 gives 0.25 + 1.75 * 5 / 11, about 1.045; 0 and 20
    // check that both ends are clamped.
    for (const Case& c : {Case{0, 0.25f}, Case{1, 0.25f}, Case{12, 2.0f}, Case{20, 2.0f}, Case{6, 0.25f + 1.75f * 5 / 11}})
        EXPECT_FLOAT_EQ(game::Airplane::PathBend(c.distance), c.bend) << c.distance;
}

TEST_F(PlaneField, ACornerAirplaneStrikesTheCrossThatExistsThenFliesToTheBestSlot) {
    DrawField(k7x7);
    Stone(5, 5, 1);
    Snapshot();
    game::Airplane* plane = Plane(0, 0);
    Snapshot();
    platform::LogCapture log;
    plane->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(plane)) << log.Dump();
    // The next check reads front(), which is undefined on an empty vector, so an empty list has to
    // end the test here.
    ASSERT_FALSE(explosionHits.empty());
    // All five coordinates are announced, the two missing ones included.
    EXPECT_EQ(explosionHits.front(),
              (std::vector<Vector2Int>{{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}));
    EXPECT_TRUE(WasHit({1, 0}));
    EXPECT_TRUE(WasHit({0, 1}));
    // The diagonal neighbour shows that the strike is a cross and not a square.
    EXPECT_FALSE(WasHit({1, 1}));
    // The stone rates best; it is struck on arrival and no longer marked.
    EXPECT_EQ(SingleStrikes(), (std::vector<Vector2Int>{{5, 5}}));
    EXPECT_TRUE(WasHit({5, 5}));
    EXPECT_FALSE(SlotAt(5, 5)->IsSelectedAsSmartTarget);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    // Back in the pool looking new.
    EXPECT_TRUE(plane->GetMainRenderer()->enabled());
    // The pooled copy can be handed out again, so a rotation left over from this flight would show
    // on the next airplane.
    EXPECT_EQ(plane->transform()->eulerAngles(), platform::Vector3::zero());
}

TEST_F(PlaneField, AChipMadeThisMoveBesideTheAirplaneIsSpared) {
    DrawField(k7x7);
    game::Airplane* plane = Plane(3, 3);
    // A chip whose BirthDate equals the rule's MatchDate counts as made in this move. The chip at
    // (2, 3), on the other side, keeps its own date and serves as the control: it must be hit.
    SlotAt(4, 3)->CurrentContent()->BirthDate = rule->MatchDate;
    Snapshot();
    plane->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(plane));
    EXPECT_FALSE(WasHit({4, 3}));
    EXPECT_TRUE(WasHit({2, 3}));
}

TEST_F(PlaneField, TheDoublingBoosterLaunchesOneBonusAirplaneToAnotherSlot) {
    DrawField(k7x7);
    Stone(6, 6, 1);
    Stone(6, 0, 1);
    Doubled();
    game::Airplane* plane = Plane(3, 3);
    Snapshot();
    plane->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(plane));
    // RunUntilGone followed the first airplane only; the bonus one needs time to land and return
    // to the pool before the strikes are counted.
    Settle();
    // One cross strike (the bonus airplane has none) and two single strikes on the two stones.
    const size_t crosses = std::count_if(explosionHits.begin(), explosionHits.end(),
                                         [](const std::vector<Vector2Int>& hit) { return hit.size() == 5; });
    EXPECT_EQ(crosses, 1u);
    std::vector<Vector2Int> strikes = SingleStrikes();
    // Either airplane may land first, so the strikes are sorted before they are compared with a
    // fixed list.
    std::sort(strikes.begin(), strikes.end(), Less);
    EXPECT_EQ(strikes, (std::vector<Vector2Int>{{6, 0}, {6, 6}}));
    const auto* planes = pool->CachedCopies(std::string(game::samples::AirplaneName));
    ASSERT_NE(planes, nullptr);
    // The original and its bonus make two copies. A bonus airplane that launched a bonus of its
    // own would show up here or as a further strike.
    EXPECT_EQ(planes->size(), 2u) << "exactly one bonus airplane";
    for (const auto& copy : *planes) EXPECT_TRUE(copy->FreeInPool);
}

TEST_F(PlaneField, WithoutATargetTheAirplaneStrikesAroundItselfAndLeaves) {
    // From (1, 1) the cross covers the centre and its four neighbours, which leaves the four
    // corners of the 3x3 field. The test leaves open whether the airplane still flies to one of
    // them; it asks for the cross and a proper end.
    DrawField({"RGB", "GBR", "BRG"});
    game::Airplane* plane = Plane(1, 1);
    Snapshot();
    plane->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(plane));
    // The cross took every chip that could be rated; at most the corners remain.
    EXPECT_EQ(explosionHits.front().size(), 5u);
    EXPECT_TRUE(WasHit({0, 1}));
}

TEST_F(PlaneField, AnAirplaneWithoutItsSelectorLogsStrikesAroundItselfAndLeaves) {
    DrawField(k7x7);
    Stone(6, 6, 1);
    game::Airplane* plane = Plane(3, 3);
    plane->_smartTargetSelector = nullptr;
    Snapshot();
    platform::LogCapture log;
    plane->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(plane));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "has no smart target selector")) << log.Dump();
    // The cross is the single announcement: without a selector there is no flight, so the stone at
    // (6, 6) stays untouched although it would be the target.
    EXPECT_EQ(explosionHits.size(), 1u);
    EXPECT_TRUE(WasHit({4, 3}));
    EXPECT_FALSE(WasHit({6, 6}));
}

// The field rockets is the number expected in the air together, which is also the number of
// separate slots struck.
struct MixCase {
    const char* name;
    bool partnerIsPlane;
    bool doubled;
    size_t rockets;
};

void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class PlaneMixes : public PlaneField, public ::testing::WithParamInterface<MixCase> {};

TEST_P(PlaneMixes, AirplaneWithAirplaneSendsARocketToEachOfSoManySlots) {
    const MixCase& c = GetParam();
    DrawField(k7x7);
    // Five stones match the largest case, so with the booster there is a stone for every rocket,
    // and without it three rockets have five to choose from. The first element names the type,
    // which lets the bare pairs after it convert.
    for (Vector2Int at : {Vector2Int{0, 6}, {6, 6}, {6, 0}, {0, 0}, {3, 6}}) Stone(at.x, at.y, 1);
    if (c.doubled) Doubled();
    game::Airplane* plane = Plane(3, 3);
    game::Airplane* partner = Plane(3, 2);
    Snapshot();
    plane->StartCoroutine(plane->Mixing(partner));
    // A single step is enough for both checks below: the partner is spent and the slot emptied at
    // the start of the mix, not when the rockets land.
    Step();
    EXPECT_TRUE(partner->FreeInPool) << "the partner is used up at once";
    EXPECT_EQ(SlotAt(3, 3)->Chip(), nullptr) << "the airplane left its slot";
    // The count of active rockets falls again as they land, so the highest value seen is kept. It
    // is sampled before each step, which includes the state left by the step above.
    size_t most = 0;
    for (int i = 0; i < 1500 && !plane->FreeInPool; ++i) {
        most = std::max(most, plane->ActiveRocketCount());
        Step();
    }
    ASSERT_TRUE(plane->FreeInPool);
    EXPECT_EQ(most, c.rockets);
    std::vector<Vector2Int> strikes = SingleStrikes();
    EXPECT_EQ(strikes.size(), c.rockets);
    // The set drops duplicates: five strikes on four slots would give a list of five but a set of
    // four, and the last check would fail.
    std::set<std::pair<int, int>> cells;
    for (Vector2Int at : strikes) cells.insert({at.x, at.y});
    EXPECT_EQ(cells.size(), c.rockets)
        << "each rocket strikes a slot of its own";
}

INSTANTIATE_TEST_SUITE_P(Partners, PlaneMixes,
                         ::testing::Values(MixCase{"Airplane", true, false, 3}, MixCase{"AirplaneDoubled", true, true, 5}),
                         [](const ::testing::TestParamInfo<MixCase>& p) { return std::string(p.param.name); });

TEST_F(PlaneField, MixedWithASimpleBombUnderTheBoosterTheFirstRocketSetsOffTheBlast) {
    DrawField(k7x7);
    Stone(0, 6, 1);
    Stone(6, 0, 1);
    Doubled();
    game::Airplane* plane = Plane(3, 3);
    auto* bomb = Special<game::SimpleBomb>(game::samples::SimpleBombName, 3, 2);
    Snapshot();
    plane->StartCoroutine(plane->Mixing(bomb));
    ASSERT_TRUE(RunUntilGone(plane));
    // The airplane may be back in the pool before the blast it set off has played out.
    Settle();
    // One blast of the bomb's radius (its area in one announcement) and one plain strike.
    const auto blast = std::find_if(explosionHits.begin(), explosionHits.end(),
                                    [](const std::vector<Vector2Int>& hit) { return hit.size() > 5; });
    ASSERT_NE(blast, explosionHits.end());
    // The bomb's area is announced with its centre last, so back() tells which stone the first
    // rocket went to. The test accepts either stone and expects the plain strike on the other: a
    // blast at (0, 6) means a single strike at (6, 0).
    const Vector2Int centre = blast->back();
    EXPECT_TRUE(centre == (Vector2Int{0, 6}) || centre == (Vector2Int{6, 0}));
    const Vector2Int other = centre == Vector2Int{0, 6} ? Vector2Int{6, 0} : Vector2Int{0, 6};
    EXPECT_EQ(SingleStrikes(), (std::vector<Vector2Int>{other}));
}

TEST_F(PlaneField, MixedWithAPlainPartnerTheFirstRocketStillStrikes) {
    DrawField(k7x7);
    Stone(0, 6, 1);
    game::Airplane* plane = Plane(3, 3);
    game::ASlotContent* plain = SlotAt(3, 2)->CurrentContent();
    Snapshot();
    // CurrentContent returns the wider content type while Mixing takes a chip, hence the cast.
    // Without the booster a single rocket flies, to the only stone.
    plane->StartCoroutine(plane->Mixing(dynamic_cast<game::AChip*>(plain)));
    ASSERT_TRUE(RunUntilGone(plane));
    EXPECT_EQ(SingleStrikes(), (std::vector<Vector2Int>{{0, 6}}));
    EXPECT_TRUE(WasHit({0, 6}));
}

TEST_F(PlaneField, AMixOverNoActiveSlotDoesNothing) {
    DrawField(k7x7);
    game::Airplane* plane = Plane(3, 3);
    // Detaching alone would not do, because the airplane also looks up a slot by its position; it
    // is moved far off the field as well.
    SlotAt(3, 3)->DetachContent(plane);
    plane->transform()->set_position({40.0f, 40.0f, 0.0f});
    Snapshot();
    plane->StartCoroutine(plane->Mixing(nullptr));
    Settle(30);
    EXPECT_TRUE(explosionHits.empty());
    EXPECT_TRUE(HitCells().empty());
    // The airplane is not used up by a mix that could not start.
    EXPECT_FALSE(plane->IsDestroying());
}

// A booster may launch an airplane that never had a slot: it strikes where it stands, flies and
// strikes its target.
TEST_F(PlaneField, AnAirplaneWithoutASlotStrikesWhereItStandsAndFlies) {
    DrawField(k7x7);
    Stone(6, 6, 1);
    // Taken straight from the pool and never set up in a slot, so its position is all that tells
    // it where to strike.
    auto* plane = pool->Emit<game::Airplane>(pool->GetPrefab<game::Airplane>(game::samples::AirplaneName), false, true);
    plane->transform()->set_position(SlotAt(2, 2)->transform()->position());
    Snapshot();
    platform::LogCapture log;
    plane->Explode(game::HitReason::BoosterUse);
    ASSERT_TRUE(RunUntilGone(plane)) << log.Dump();
    ASSERT_FALSE(explosionHits.empty());
    // A cross lists its centre first, so this is the slot the airplane stood over.
    EXPECT_EQ(explosionHits.front().front(), (Vector2Int{2, 2}));
    EXPECT_TRUE(WasHit({2, 2}));
    EXPECT_EQ(SingleStrikes(), (std::vector<Vector2Int>{{6, 6}}));
}

}  // namespace
