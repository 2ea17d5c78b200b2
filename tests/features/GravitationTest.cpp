// Fall directions read from level data, the diagonal restriction, and the view's waves along the
// fall lanes: where they stop, when they wait, whom they nudge and which random they draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/slots/FallPath.h"
#include "content/board/SampleGoalItems.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/GravitationView.h"
#include "match3/Falling.h"
#include "match3/goals/EscapeChip.h"
#include "platform/content/Content.h"
#include "platform/math/Quaternion.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"
#include "testkit/GravitationData.h"

namespace {

using game::AntiGravitation;
using game::Side;
using platform::Vector2Int;

// Euler z read back in (-180, 180].
float SignedZ(const platform::Quaternion& rotation) {
    // Euler angles read back from 0 to 360, so a small negative turn appears as a large angle: 350
    // becomes -10. The sign then tells which way a chip was turned.
    const float z = rotation.eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// One played arrow: the slot it stood on and its turn in whole degrees. The ordering goes by x,
// then y, then angle, which lists the slots column by column from the bottom.
struct Shown {
    Vector2Int at;
    int angle;
    friend bool operator<(const Shown& a, const Shown& b) {
        return std::tie(a.at.x, a.at.y, a.angle) < std::tie(b.at.x, b.at.y, b.angle);
    }
    friend bool operator==(const Shown& a, const Shown& b) = default;
};

// The pool creates the effects from a template, so they hold no pointer to the test and report
// into this shared list. It outlives a test, so SetUp has to clear it.
std::vector<Shown>& ShownEffects() {
    static std::vector<Shown> shown;
    return shown;
}

// The arrow effect, noting where it played and how it was turned (slots stand at their
// coordinates in these scenes).
class RecordingEffect : public game::GravitationEffect {
protected:
    void Launch() override {
        game::GravitationEffect::Launch();
        const platform::Vector3 p = transform()->position();
        // Rounding can turn 359.9 into 360, which the remainder brings back to 0, so an arrow to
        // the right has a single value.
        int angle = static_cast<int>(std::lround(transform()->rotation().eulerAngles().z)) % 360;
        ShownEffects().push_back({{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))}, angle});
    }
};

constexpr std::string_view RecordingEffectName = "RecordingGravitationEffect";

class GravitationField : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        ShownEffects().clear();
        platform::EngineRandom::ClearForced();
        // The template is a factory and builds a new object with the recording component on each
        // call.
        platform::Content::RegisterTemplate(std::string(RecordingEffectName), [] {
            auto root = platform::GameObject::Create(std::string(RecordingEffectName));
            root->AddComponent<RecordingEffect>();
            return root;
        });
        // The sample effect is dropped and the recording one put in its place, and only then is
        // the pool refreshed, so that the view's arrows come from the recording template.
        DropTemplate(game::samples::GravitationEffectName);
        UseTemplate(platform::Content::GetTemplate(RecordingEffectName));
        pool->RefreshContents();
    }
    void TearDown() override {
        // Forced random values are static and would otherwise be served to the next test.
        platform::EngineRandom::ClearForced();
        BoardScene::TearDown();
    }

    AntiGravitation* Field(int width, int height, const gravitation_test::Directions& directions, bool restricted = false) {
        MakeGrid(width, height);
        // Moves each slot to its own coordinates before the extension is emitted. RecordingEffect
        // relies on this when it reads a slot's coordinates from a rounded position.
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position({static_cast<float>(slot->Coord().x), static_cast<float>(slot->Coord().y), 0.0f});
        // The level data is kept in the fixture, so a test can change it after the extension was
        // made and see whether later queries follow.
        data = gravitation_test::Data(directions, restricted);
        field = gravitation_test::Emit(*pool, data);
        return field;
    }
    // The view the extension carries (a view of its own without a field): one burst of one
    // wave, the next burst far away.
    game::GravitationView* View(int waves = 1) {
        game::GravitationView* view =
            field ? field->GetComponentInChildren<game::GravitationView>(true).Get() : nullptr;
        // Tests call this before they send the level's start, so that the first burst already uses
        // the wave count and pause set here.
        if (!view)
            view = platform::GameObject::Create("GravitationView")->AddComponent<game::GravitationView>().Get();
        view->_wavesCount = waves;
        view->_repeatInterval = {1000.0f, 1000.0f};
        return view;
    }
    // Waves run along several lanes side by side, so the order between lanes is not part of what
    // is tested. Duplicates stay in the list, and a slot played twice is noticed.
    std::vector<Shown> SortedShown() {
        std::vector<Shown> shown = ShownEffects();
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    platform::Ref<game::LevelExtensionInfo> data;
    AntiGravitation* field = nullptr;
};

TEST_F(GravitationField, DirectionsComeFromTheLevelDataOnEveryQuery) {
    EXPECT_EQ(AntiGravitation::GetDirection({1, 1}), Side::Bottom) << "no extension";
    EXPECT_FALSE(AntiGravitation::IsDiagonalFallingRestricted());

    AntiGravitation* extension = Field(3, 3, {});
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> parameters;
        Side expected;
    };
    // The first true side in the order Right, Top, Left, Bottom wins, whatever order the
    // parameters were written in. Values need the "$b:" form: a plain "true" or "1" counts as not
    // set, and Bottom is the answer when nothing is true.
    const Case cases[] = {
        {"no true side", {{"Right", "$b:0"}, {"Top", "$b:0"}, {"Left", "$b:0"}, {"Bottom", "$b:0"}}, Side::Bottom},
        {"several true: Top before Left", {{"Left", "$b:1"}, {"Top", "$b:1"}}, Side::Top},
        {"all true: Right first", {{"Bottom", "$b:1"}, {"Left", "$b:1"}, {"Top", "$b:1"}, {"Right", "$b:1"}}, Side::Right},
        {"Left before Bottom", {{"Bottom", "$b:1"}, {"Left", "$b:1"}}, Side::Left},
        {"text that is not a boolean", {{"Left", "true"}, {"Top", "1"}}, Side::Bottom},
        {"unknown keys only", {{"Up", "$b:1"}, {"TopLeft", "$b:1"}}, Side::Bottom},
        {"an empty set", {}, Side::Bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the set and creates it anew, so that no side from the previous case remains
        // true.
        data->SetItem({1, 1}, false, nullptr);
        auto set = data->Item(Vector2Int{1, 1}, true);
        for (const auto& [key, text] : c.parameters) set->Item(key)->Text = text;
        // Counted before the query, because looking up a missing parameter could add it. For
        // directions it must not, unlike the restriction read further down.
        const size_t written = set->parameters.size();
        EXPECT_EQ(AntiGravitation::GetDirection({1, 1}), c.expected);
        EXPECT_EQ(set->parameters.size(), written) << "a query adds no parameter";
    }
    EXPECT_EQ(AntiGravitation::GetDirection({0, 0}), Side::Bottom) << "no set at the coordinate";

    // The restriction's parameter was missing from the data; reading it added it, empty.
    EXPECT_FALSE(AntiGravitation::IsDiagonalFallingRestricted());
    ASSERT_NE(data->Item(AntiGravitation::DiagonalFallRestrictionKey, false), nullptr);
    EXPECT_TRUE(data->Item(AntiGravitation::DiagonalFallRestrictionKey, false)->Text.empty());

    extension->Kill();
    EXPECT_EQ(AntiGravitation::Current(), nullptr);
    // The data now says Top, so the answer Bottom shows that the level data is no longer consulted
    // once the extension is killed.
    gravitation_test::SetDirection(*data, {0, 0}, Side::Top);
    EXPECT_EQ(AntiGravitation::GetDirection({0, 0}), Side::Bottom) << "a killed extension answers nothing";
}

TEST_F(GravitationField, SetupTurnsEachSlotAndGathersTheGravityMap) {
    struct Case {
        const char* name;
        gravitation_test::Directions directions;
        bool restricted;
        std::vector<Side> map;
    };
    // Directions are listed as they are first met, each followed by its two diagonals unless these
    // are restricted. In the third case Right comes last and alone, since TopRight and BottomRight
    // were already added by Top and Bottom.
    const Case cases[] = {
        {"no sets", {}, false, {Side::Bottom, Side::BottomLeft, Side::BottomRight}},
        {"no sets, restricted", {}, true, {Side::Bottom}},
        {"up and right among the default",
         {{{0, 0}, Side::Top}, {{2, 1}, Side::Right}},
         false,
         {Side::Top, Side::TopLeft, Side::TopRight, Side::Bottom, Side::BottomLeft, Side::BottomRight, Side::Right}},
        {"up and right, restricted", {{{0, 0}, Side::Top}, {{2, 1}, Side::Right}}, true, {Side::Top, Side::Bottom, Side::Right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AntiGravitation* extension = Field(3, 3, c.directions, c.restricted);
        EXPECT_TRUE(extension->Initialized());
        EXPECT_EQ(extension->GravityMap(), c.map);
        EXPECT_EQ(AntiGravitation::IsDiagonalFallingRestricted(), c.restricted);
        for (game::Slot* slot : Manager().GetAll()) {
            const Side direction = AntiGravitation::GetDirection(slot->Coord());
            // Setup copies the direction into each slot's fall path, which must agree with what
            // the static query gives for the same coordinate.
            EXPECT_EQ(slot->FallPath->StrightFallDirection, direction);
            const std::vector<Side> sides = slot->FallPath->GetFallingSides();
            const bool anyDiagonal = std::any_of(sides.begin(), sides.end(),
                                                 [](Side s) { return !game::SideExtension::IsStraight(s); });
            // Without the restriction each slot has at least one diagonal side to fall to; with
            // it, only straight ones remain.
            EXPECT_EQ(anyDiagonal, !c.restricted) << "at " << slot->Coord().x << ", " << slot->Coord().y;
        }
    }
}

// Column 0 falls down throughout; in column 1 the upper two slots fall down onto three that fall
// up, so the two lanes meet head on between (1, 3) and (1, 2).
gravitation_test::Directions HeadOn() {
    return {{{1, 0}, Side::Top}, {{1, 1}, Side::Top}, {{1, 2}, Side::Top}};
}

TEST_F(GravitationField, AWaveRunsEachLaneToTheEdgeOrToTheLaneMeetingItHeadOn) {
    Field(2, 5, HeadOn());
    game::GravitationView* view = View();
    // The start event makes the view collect its entrances and begin the first burst.
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    std::vector<Vector2Int> entrances;
    for (const auto& slot : view->_entrances) entrances.push_back(slot->Coord());
    std::sort(entrances.begin(), entrances.end(), [](Vector2Int a, Vector2Int b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    // An entrance is a slot that no neighbour falls into. Column 0 has one at the top; column 1
    // has one at each end, because its two lanes run toward each other.
    EXPECT_EQ(entrances, (std::vector<Vector2Int>{{0, 4}, {1, 0}, {1, 4}}));

    StepFixed(400);
    // Angles follow the fall: 0 is right, 90 up, 180 left and 270 down. Slots (1, 2) and (1, 3)
    // each appear once with their own lane's angle, so neither wave ran on into the other lane.
    const std::vector<Shown> expected = {{{0, 0}, 270}, {{0, 1}, 270}, {{0, 2}, 270}, {{0, 3}, 270}, {{0, 4}, 270},
                                         {{1, 0}, 90},  {{1, 1}, 90},  {{1, 2}, 90},  {{1, 3}, 270}, {{1, 4}, 270}};
    EXPECT_EQ(SortedShown(), expected);
}

// Four slots falling round in a ring, fed from (2, 1): a wave passes the ring once instead of
// circling it for as long as the field stays quiet.
TEST_F(GravitationField, AWavePassesALoopOfFallDirectionsOnce) {
    // The ring goes (0, 0), (1, 0), (1, 1), (0, 1) and back to (0, 0). Slot (2, 1) falls left into
    // it at (1, 1).
    Field(3, 2, {{{0, 0}, Side::Right}, {{1, 0}, Side::Top}, {{1, 1}, Side::Left}, {{0, 1}, Side::Bottom},
                 {{2, 1}, Side::Left}});
    game::GravitationView* view = View();
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    // The ring has no entrance of its own, as each of its slots is fed by another. The two are (2,
    // 1), which feeds it, and (2, 0), which falls down over the edge as a lane of one slot.
    ASSERT_EQ(view->_entrances.size(), 2u);
    StepFixed(400);
    const std::vector<Shown> expected = {{{0, 0}, 0},  {{0, 1}, 270}, {{1, 0}, 90},
                                         {{1, 1}, 180}, {{2, 0}, 270}, {{2, 1}, 180}};
    EXPECT_EQ(SortedShown(), expected);
}

TEST_F(GravitationField, ABurstWaitsForAQuietFieldAndAWaveEndsWhenItStirs) {
    Field(2, 5, HeadOn());
    StartSession(true);
    game::AChip* chip = ChipAt(0, 0);
    game::Falling& falling = *rule->Falling;
    // The chip is registered as falling by hand and does not move, so the test decides exactly
    // when the field is quiet.
    falling.AddFalling(chip);
    View();
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    StepFixed(200);
    EXPECT_TRUE(ShownEffects().empty()) << "nothing while a chip falls";

    falling.RemoveFalling(chip);
    StepFixed(2);
    // The first step of each lane, then the field stirs before the second.
    EXPECT_EQ(SortedShown(), (std::vector<Shown>{{{0, 4}, 270}, {{1, 0}, 90}, {{1, 4}, 270}}));
    falling.AddFalling(chip);
    StepFixed(400);
    // The count stays at the three first steps although seven of the ten slots had not been
    // reached: a wave is dropped when the field stirs and does not resume.
    EXPECT_EQ(ShownEffects().size(), 3u);
    falling.RemoveFalling(chip);
}

TEST_F(GravitationField, CompletingTheLevelStopsBurstsAndTheTutorialsEndRestartsThem) {
    Field(1, 3, {});
    View();
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    // One step shows just the first of the lane's three slots, so the wave is still under way when
    // the level completes.
    StepFixed(1);
    ASSERT_EQ(ShownEffects().size(), 1u);
    game::Project::OnLevelPipelineComplete().Invoke();
    StepFixed(200);
    EXPECT_EQ(ShownEffects().size(), 1u) << "the wave stopped with the burst";
    // The start of a tutorial must not restart the bursts; only its end, sent below, does.
    game::Project::OnTutorialShow().Invoke(true);
    StepFixed(200);
    EXPECT_EQ(ShownEffects().size(), 1u);
    game::Project::OnTutorialShow().Invoke(false);
    StepFixed(200);
    // The one arrow from before plus a complete new wave over three slots makes 4.
    EXPECT_EQ(ShownEffects().size(), 4u);
}

TEST_F(GravitationField, AViewSwitchedOffStopsItsWaves) {
    Field(1, 3, {});
    game::GravitationView* view = View();
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    StepFixed(1);
    ASSERT_EQ(ShownEffects().size(), 1u);
    // Two slots of the lane are still ahead here, so a wave that ran on without its view would
    // raise the count to 3.
    view->set_enabled(false);
    StepFixed(200);
    EXPECT_EQ(ShownEffects().size(), 1u) << "the wave went with its view";
}

TEST_F(GravitationField, ChipsAreNudgedAlongTheirLaneUnlessBlockedOrEscaping) {
    struct Case {
        const char* name;
        Side direction;
        char content;  // 'c' a chip, 'v' a chip under a cover, 'e' an escaping chip
        bool nudged;
    };
    const Case cases[] = {
        {"down", Side::Bottom, 'c', true},  {"up", Side::Top, 'c', true},
        {"left", Side::Left, 'c', true},    {"right", Side::Right, 'c', true},
        {"under a cover", Side::Bottom, 'v', false}, {"an escaping chip", Side::Bottom, 'e', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Only the centre slot gets the case's direction. The chip stands there, and the nudge is
        // expected to follow that slot's own lane.
        Field(3, 3, {{{1, 1}, c.direction}});
        game::AChip* chip = c.content == 'e'
                                ? static_cast<game::AChip*>(Make<game::EscapeChip>(game::samples::EscapeChipName, "escape"))
                                : Make<game::AChip>(game::samples::SimpleChipName, "chip");
        chip->Setup(SlotAt(1, 1), {1, 1});
        // The cover is placed after the chip, on the same slot; it is what makes the view refuse
        // the nudge.
        if (c.content == 'v') CoverAt(1, 1);
        if (!chip->Root()) {
            // The sample escaping chip has no visual root of its own; one that could be punched
            // makes the refusal visible.
            auto visual = platform::GameObject::Create("visual");
            visual->transform()->SetParent(chip->transform(), false);
            chip->_root = visual->transform();
        }
        const platform::Vector3 start = chip->Root()->localPosition();
        game::GravitationView* view = View();
        // A nudge of a full second with little vibration is still in its early part after three
        // fixed steps, so the sign of the move and of the turn can be read.
        view->_punch.Duration = 1.0f;
        view->_punch.Vibrato = 1;
        // Called directly, without the level's start, so no wave takes part and the chip moves
        // from this one nudge.
        view->TryPunchChip(SlotAt(1, 1));
        StepFixed(3);
        const platform::Vector3 moved = chip->Root()->localPosition() - start;
        const float turned = SignedZ(chip->Root()->localRotation());
        if (!c.nudged) {
            // A refused chip is compared exactly, with no tolerance, because nothing may have
            // touched its root at all.
            EXPECT_EQ(moved, platform::Vector3::zero());
            EXPECT_EQ(turned, 0.0f);
            continue;
        }
        const Vector2Int v = game::SideExtension::ToVector2Int(c.direction);
        // Multiplying the move by the lane's direction gives the distance along the lane. For
        // Left, which is (-1, 0), a move of -0.1 in x gives +0.1, so one check serves all four
        // sides.
        EXPECT_GT(moved.x * static_cast<float>(v.x) + moved.y * static_cast<float>(v.y), 0.0f) << "along the lane";
        // Clockwise is a negative turn around z. Right and Top turn that way, Left and Bottom the
        // other.
        const bool clockwise = c.direction == Side::Right || c.direction == Side::Top;
        EXPECT_EQ(turned < 0.0f, clockwise) << "turned by " << turned;
        // A turn of zero would pass the check above for Left and Bottom, so it is ruled out
        // separately.
        EXPECT_NE(turned, 0.0f);
    }
}

TEST_F(GravitationField, BurstsNeverDrawTheLogicRandom) {
    Field(1, 3, {});
    int draws = 0;
    // Kept in a named delegate so that the same one can be removed again. It refers to the local
    // counter and must be taken off the static event before the test returns.
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    game::GravitationView* view = View(2);
    view->_repeatInterval = {10.0f, 25.0f};
    // The pauses between bursts, served from the engine's random.
    platform::EngineRandom::ForceFloat(10.0f);
    platform::EngineRandom::ForceFloat(10.0f);
    game::Project::OnLevelPipelineStart().Invoke(nullptr);
    // Two bursts: two waves of three slots each.
    StepFixed(1900);
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(draws, 0);
    // Both forced values were used up, which shows that the pauses were drawn from the engine's
    // random and not from the logic one.
    EXPECT_EQ(platform::EngineRandom::PendingForced(), 0);
    // Two bursts of two waves over three slots make 2 * 2 * 3 = 12 arrows. More are allowed, as
    // further bursts may begin within the steps taken.
    EXPECT_GE(ShownEffects().size(), 12u);
}

}  // namespace
