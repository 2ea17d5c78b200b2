// Pass-through chips on small fields: when an exit takes a chip, the generation restriction of
// their goal, how blockers on a chip's way are rated, the way search over facing fall
// directions, the exit arrows, and a real fall onto an exit counted by the goal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/FallPath.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SamplePassThrough.h"
#include "content/board/SampleWalls.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/PassThrough.h"
#include "testkit/GravitationData.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::PassThroughChip;
using game::PassThroughExit;
using game::PassThroughGoal;
using game::Side;
using game::Slot;
using platform::Vector2Int;

using gravitation_test::Directions;

// An empty handle becomes (-9, -9), a coordinate no grid here has, so a way with a lost slot shows
// up as a readable mismatch instead of a null dereference.
std::vector<Vector2Int> Coords(const std::vector<platform::Handle<Slot>>& slots) {
    std::vector<Vector2Int> coords;
    for (const auto& slot : slots) coords.push_back(slot ? slot->Coord() : Vector2Int{-9, -9});
    return coords;
}

// Fixture for small hand-made boards: the helpers put one content each into a slot of the grid, so
// MakeGrid has to run before any of them. The usual order in a test is grid, exits, goal, chips,
// then CreateLevel.
class PassThroughField : public slots_test::BoardScene {
protected:
    // Session() dereferences the current session, so the session has to be started here, before a
    // test adds goals or sets a design.
    void SetUp() override {
        BoardScene::SetUp();
        hub = platform::GameObject::Create("Hub")->AddComponent<game::Project>();
        StartSession(false);
    }
    game::SessionInfo& Session() { return *registry->SessionAssistant->CurrentSession(); }

    // Builds a goal from level data, as a level would: the count and the skin go into the info
    // first, SetInfo hands them over, and only then does the goal join the session's list. Tests
    // with chips call this before PassChip, so that a chip can find the goal of its skin.
    PassThroughGoal* Goal(int count, int skin) {
        auto* goal = pool->Emit<PassThroughGoal>(pool->GetPrefab<PassThroughGoal>(game::samples::PassThroughGoalName),
                                                 false, true);
        auto info = platform::MakeRef<game::LevelGoalInfo>(std::string(game::samples::PassThroughGoalName));
        info->Item("count")->set_Int(count);
        info->Item("skin")->set_Int(skin);
        goal->SetInfo(info, &Session(), nullptr);
        Session().Goals.emplace_back(goal);
        return goal;
    }
    // The chip is set up in its slot first and gets its skin afterwards from the content settings.
    // A skin outside the list is accepted: PassChip(1, 0, 7) gives a chip whose GetSkinIndex() is
    // 0.
    PassThroughChip* PassChip(int x, int y, int skin = 0) {
        auto* chip = Make<PassThroughChip>(game::samples::PassThroughChipName, "pass");
        chip->Setup(SlotAt(x, y), {1, 1});
        game::SlotContent info(std::string(game::samples::PassThroughChipName), game::SlotContent::Type::Chip);
        info.Item(game::ASlotContent::SkinKey)->set_Int(skin);
        chip->ApplyContentSettings(SlotAt(x, y), &info);
        return chip;
    }
    PassThroughExit* ExitAt(int x, int y) {
        auto* exit = Make<PassThroughExit>(game::samples::PassThroughExitName, "exit");
        exit->Setup(SlotAt(x, y), {1, 1});
        return exit;
    }
    // Layers are set only where the content has a layered side, since Layered() may give null.
    game::ASlotContent* BoxAt(int x, int y, int layers = 1) {
        auto* box = Make<game::ASlotContent>(game::samples::WoodenBoxName, "box");
        box->Setup(SlotAt(x, y), {1, 1});
        if (game::ILayered* layered = box->Layered()) layered->set_Layer(layers);
        return box;
    }
    // Marks the level as created. Tests call it once the contents are in place; the way search's
    // result is read right after it, without a frame stepped.
    void CreateLevel() { rule->set_IsLevelCreated(true); }
    game::SimpleChip* PlainAt(int x, int y, game::ItemColor color) {
        auto* chip = Make<game::SimpleChip>(game::samples::SimpleChipName, "plain");
        chip->set_Color(color);
        chip->Setup(SlotAt(x, y), {1, 1});
        // Settled, as the field's chips are once they have fallen: only those can be swapped.
        chip->Landed();
        return chip;
    }

    // The project component; the falling test sets its fall speed and acceleration curve.
    platform::Handle<game::Project> hub;
    // The slots' fall directions, from level data as the field builder sets them up.
    void SetFallDirections(const Directions& directions) { gravitation_test::Emit(*pool, gravitation_test::Data(directions)); }
};

// Runs the same story for two kinds of blocker: the chip stays while the exit is blocked, stays
// after the blocker has gone, and is taken at its next landing.
TEST_F(PassThroughField, AnExitBlockedByACoverOrAWallKeepsTheChipUntilItsNextLandingAfter) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall on the exit's fall side" : "a cover on the exit");
        // The framework has already run SetUp once, so each round first takes the old scene down
        // and builds a new one. The last round's scene is left to the framework's own TearDown,
        // which keeps the calls paired.
        TearDown();
        SetUp();
        MakeGrid(3, 3);
        game::Walls* walls = nullptr;
        // Every slot of the grid gets its entry in the settings map before the walls are set up.
        if (wall) {
            for (Slot* slot : Manager().GetAll())
                registry->FieldAssistant->SlotSettingsMap[slot->Coord()] = platform::MakeRef<game::SlotSettings>(slot->Coord());
            auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
            // The horizontal segment of (1, 0) is the bottom edge of (1, 1).
            info->Item(Vector2Int{1, 0}, true)->Item("h")->set_Int(1);
            walls = pool->Emit<game::Walls>(pool->GetPrefab<game::Walls>(game::samples::WallsName), false, true);
            walls->Initialize();
            walls->Setup(info);
        }
        ExitAt(1, 1);
        // Exactly one of cover and walls is non-null in a round, so the two ifs further down each
        // remove just the blocker of their own case.
        game::ASlotContent* cover = wall ? nullptr : CoverAt(1, 1);
        PassThroughGoal* goal = Goal(1, 0);
        PassThroughChip* chip = PassChip(1, 1);
        // The goal counts what is destroyed in play.
        rule->Play(true);
        CreateLevel();
        // Thirty steps give a wrongly early collection time to show; the chip must still be the
        // one in the slot and not be on its way out.
        StepFixed(30);
        ASSERT_EQ(SlotAt(1, 1)->Chip(), chip) << "kept while the exit is blocked";
        EXPECT_FALSE(chip->IsDestroying());

        if (cover) cover->DestroyImmediately(game::HitReason::Explosion);
        // The wall lies between (1, 0) and (1, 1), so the slots on both of its sides are named.
        if (walls) game::Walls::TryDestroyWalls({{1, 0}, {1, 1}}, false);
        StepFixed(30);
        EXPECT_FALSE(chip->IsDestroying()) << "nothing is taken before the chip lands again";
        EXPECT_EQ(goal->Count(), 1);

        // The landing is called by hand because the chip already rests on the exit and will not
        // fall again. The steps after it leave time for the count to go from 1 to 0 and for the
        // slot to empty.
        chip->Landed();
        StepFixed(60);
        EXPECT_EQ(goal->Count(), 0);
        EXPECT_TRUE(goal->IsComplete());
        EXPECT_EQ(SlotAt(1, 1)->Chip(), nullptr);
    }
}

// A kept swap that puts a pass-through chip on an exit collects it there, whichever end of the
// swap it was: the chip moved by the player or the one it traded places with.
TEST_F(PassThroughField, AChipSwappedOntoAnExitIsCollectedAndCounted) {
    // The slot the player moves and the way it is moved. Both cases trade the same two slots, (1,
    // 1) and (1, 0), and differ only in which end is the player's.
    struct Case {
        const char* name;
        Vector2Int from;
        Side side;
    };
    for (const Case& c : {Case{"the pass-through chip is moved down", {1, 1}, Side::Bottom},
                          Case{"the chip under it is moved up", {1, 0}, Side::Top}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Before the swap the rows read red, pass-through, red above green, red, blue, so there is
        // no match. Afterwards the upper row is three reds, which makes the swap one that is kept.
        MakeGrid(3, 2);
        ExitAt(1, 0);
        PassThroughGoal* goal = Goal(1, 0);
        // The red under the pass-through chip makes a row of three once it goes up.
        PlainAt(0, 1, game::ItemColor::Red);
        PassThroughChip* chip = PassChip(1, 1);
        PlainAt(2, 1, game::ItemColor::Red);
        PlainAt(0, 0, game::ItemColor::Green);
        PlainAt(1, 0, game::ItemColor::Red);
        PlainAt(2, 0, game::ItemColor::Blue);
        rule->Play(true);
        CreateLevel();
        StepFixed(2);
        // The exit already stands at (1, 0) under the red chip; the count must not have moved
        // before the swap.
        ASSERT_EQ(goal->Count(), 1);

        rule->SwapByPlayer(SlotAt(c.from.x, c.from.y), c.side);
        // Stops at the step in which the count reaches 0, or after 120 steps, so a failure ends in
        // the checks below and not in an endless loop.
        for (int i = 0; i < 120 && goal->Count() > 0; ++i) StepFixed(1);
        EXPECT_EQ(goal->Count(), 0);
        EXPECT_TRUE(goal->IsComplete());
        // The loop may stop while the collected chip is still leaving. The exit's slot may
        // therefore be empty, hold another chip, or still hold this one as long as it is being
        // destroyed.
        EXPECT_TRUE(!SlotAt(1, 0)->Chip() || SlotAt(1, 0)->Chip() != chip || chip->IsDestroying());
    }
}

// True if at least one modification of the runtime names the kind among its restricted chips; a
// runtime without modifications restricts nothing.
bool Restricted(const game::ProbabilityRuntime& runtime, const std::string& kind) {
    return std::any_of(runtime.Modifications().begin(), runtime.Modifications().end(), [&](const auto& m) {
        const auto& names = m->RestrictedChips();
        return std::find(names.begin(), names.end(), kind) != names.end();
    });
}

// New chips stop being generated once those on the field together with those in flight are enough
// for the goal. With a count of 4, two on the field and one in flight make 3, so generation goes
// on; with a count of 3, three on the field stop it.
TEST_F(PassThroughField, GenerationIsRestrictedWhileChipsOnTheFieldAndInTheAirCoverTheCount) {
    // A round creates onField + counted + killed chips and then removes the last two groups, so
    // onField is what remains on the board.
    struct Case {
        const char* name;
        int count;
        int onField;
        int counted;  // chips destroyed, each a flight still in the air
        int killed;   // chips gone without being counted
        bool restricted;
    };
    const Case cases[] = {
        {"fewer on the field", 3, 2, 0, 0, false},
        {"as many on the field", 3, 3, 0, 0, true},
        {"field and flights cover it", 3, 3, 1, 0, true},
        {"field and flights fall short", 4, 2, 1, 0, false},
        {"one leaves uncounted", 3, 2, 0, 1, false},
        {"a count below 1 is complete", 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeGrid(4, 3);
        // The field gets a fresh main runtime each round, so a restriction found in it comes from
        // this round's goal.
        registry->FieldAssistant->MainProbabilityRuntime =
            platform::MakeRef<game::ProbabilityRuntime>(platform::MakeRef<game::LevelProbabilityInfo>(), nullptr);
        auto* generator = Make<game::BaseGenerator>(game::samples::GeneratorName, "generator");
        generator->Setup(SlotAt(0, 2), {1, 1});
        game::SlotContent settings(std::string(game::samples::GeneratorName), game::SlotContent::Type::Modifier);
        // This text gives the generator a probability runtime of its own. The restriction must
        // reach that one as well as the field's main runtime, and the assertion below makes sure
        // it exists before it is read.
        settings.Item(game::ProbabilityRuntime::Key)->Text = "{}";
        generator->ApplyContentSettings(SlotAt(0, 2), &settings);
        ASSERT_NE(generator->OwnProbabilityRuntime(), nullptr);

        PassThroughGoal* goal = Goal(c.count, 1);
        goal->CreateCounters();
        // A chip of the other skin counts for nothing.
        PassChip(3, 2, 0);
        std::vector<PassThroughChip*> chips;
        // Fills columns 0 to 2 from the bottom row up. The largest case makes four chips, at (0,
        // 0), (1, 0), (2, 0) and (0, 1), so neither the generator's slot (0, 2) nor the other
        // skin's chip at (3, 2) is touched.
        for (int i = 0; i < c.onField + c.counted + c.killed; ++i) chips.push_back(PassChip(i % 3, i / 3, 1));
        // The first chips are destroyed as collected, which puts them in the air; the next ones
        // are killed, which takes them off the field without counting. The two index ranges do not
        // overlap.
        for (int i = 0; i < c.counted; ++i) chips[static_cast<size_t>(i)]->DestroyImmediately(game::HitReason::Collect);
        for (int i = c.counted; i < c.counted + c.killed; ++i) chips[static_cast<size_t>(i)]->Kill();
        EXPECT_EQ(goal->InAir(), c.counted);
        // The restricted kind is the chip's name with the skin index after it, so the goal of skin
        // 1 must leave PassThroughChip_0 alone.
        EXPECT_EQ(Restricted(*registry->FieldAssistant->MainProbabilityRuntime, "PassThroughChip_1"), c.restricted);
        EXPECT_EQ(Restricted(*generator->OwnProbabilityRuntime(), "PassThroughChip_1"), c.restricted);
        EXPECT_FALSE(Restricted(*registry->FieldAssistant->MainProbabilityRuntime, "PassThroughChip_0"));
        // A chip counts towards completion as soon as it is collected, even with its flight still
        // in the air: a count of 3 with one counted leaves 2, so the goal is not complete.
        EXPECT_EQ(goal->IsComplete(), c.count < 1 || c.count - c.counted < 1);
        EXPECT_FALSE(goal->IsFailed());
    }
}

// The score tells how much it helps to clear a content: 150 where it blocks the last step of the
// last chip needed, 100 elsewhere on a chip's way, and 0 off the way or when the goal is complete.
TEST_F(PassThroughField, BlockersOnAChipsWayScoreByHowCloseTheyAreToTheLastStep) {
    // The exit is at (0, 0) in each case and the chip stands in column 0, so a box in column 1 is
    // off its way.
    struct Case {
        const char* name;
        int count;
        Vector2Int chip;
        std::vector<std::pair<Vector2Int, int>> boxes;  // place and layers
        bool cover;  // a cover over the chip's own slot, which is an exit
        Vector2Int rated;
        int score;
    };
    const Case cases[] = {
        {"the exit's box, last chip", 1, {0, 1}, {{{0, 0}, 1}}, false, {0, 0}, 150},
        {"a box earlier on the way", 1, {0, 2}, {{{0, 1}, 1}}, false, {0, 1}, 100},
        {"the exit's box, more chips to come", 2, {0, 1}, {{{0, 0}, 1}}, false, {0, 0}, 100},
        {"a box off the way", 1, {0, 2}, {{{1, 1}, 1}}, false, {1, 1}, 0},
        {"a cover on the chip at the exit", 1, {0, 0}, {}, true, {0, 0}, 150},
        {"a completed goal", 0, {0, 1}, {{{0, 0}, 1}}, false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeGrid(2, 3);
        ExitAt(0, 0);
        PassThroughGoal* goal = Goal(c.count, 0);
        for (const auto& [at, layers] : c.boxes) BoxAt(at.x, at.y, layers);
        if (c.cover) CoverAt(c.chip.x, c.chip.y);
        PassChip(c.chip.x, c.chip.y);
        CreateLevel();
        // Nothing falls in this test, so the signal that the chips have come to rest is sent by
        // hand before the contents are rated.
        game::Project::OnAllChipsFall().Invoke();
        // The assertion stops the test before an empty slot's null content could be passed to the
        // goal.
        ASSERT_NE(SlotAt(c.rated.x, c.rated.y)->CurrentContent(), nullptr);
        EXPECT_EQ(goal->EvaluateContent(SlotAt(c.rated.x, c.rated.y)->CurrentContent()), c.score);
    }
}

// Two slots that fall into each other would send a step-by-step search round for ever; it has to
// give up there and leave the path empty.
TEST_F(PassThroughField, TheWaySearchEndsWhereTwoSlotsFallIntoEachOther) {
    // The path leaves out the chip's own slot and ends with the exit's. In the second case (1, 2)
    // falls to (1, 1), which points right to (2, 1), which points down to (2, 0), giving three
    // entries.
    struct Case {
        const char* name;
        Directions directions;
        std::vector<Vector2Int> path;
    };
    // The chip at (1, 2) falls into (1, 1); an exit waits at the end of each way found.
    const Case cases[] = {
        {"facing over empty slots", {{{1, 1}, Side::Right}, {{2, 1}, Side::Left}}, {}},
        {"facing, then one turns down", {{{1, 1}, Side::Right}, {{2, 1}, Side::Bottom}}, {{1, 1}, {2, 1}, {2, 0}}},
        {"plain gravity", {}, {{1, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeGrid(3, 3);
        // Directions have to stand before the chip is placed and its way is looked for; an empty
        // list keeps plain gravity.
        SetFallDirections(c.directions);
        // back() needs a path that is not empty, so the case of facing slots runs without an exit.
        if (!c.path.empty()) ExitAt(c.path.back().x, c.path.back().y);
        PassThroughChip* chip = PassChip(1, 2);
        CreateLevel();
        EXPECT_EQ(Coords(chip->PathToHolder), c.path);
    }
}

// The angles are counterclockwise quarter turns from a downward arrow: down 0, right 90, up 180,
// left 270.
TEST_F(PassThroughField, ExitArrowsTurnWithTheirSlotsFallDirection) {
    MakeGrid(4, 2);
    // The slot (3, 0) is left out on purpose and keeps its downward fall, which is the 0 degree
    // case.
    SetFallDirections({{{0, 0}, Side::Right}, {{1, 0}, Side::Top}, {{2, 0}, Side::Left}});
    struct Case {
        Vector2Int at;
        float angle;
    };
    const Case cases[] = {{{0, 0}, 90.0f}, {{1, 0}, 180.0f}, {{2, 0}, 270.0f}, {{3, 0}, 0.0f}};
    std::vector<PassThroughExit*> exits;
    for (const Case& c : cases) {
        exits.push_back(ExitAt(c.at.x, c.at.y));
        // Each arrow starts at 45 degrees, an angle no case expects, so the exit that should end
        // at 0 also proves that it was really turned.
        exits.back()->transform()->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, 45.0f));
    }
    // One static call turns the exits of the whole slot manager; they are not turned one by one.
    PassThroughExit::RotateInGravityDirection(&Manager());
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(exits[i]->transform()->localRotation().eulerAngles().z, cases[i].angle, 0.01f)
            << "exit " << i;
    // A slanted side leaves the arrow as it is.
    exits[0]->RotateArrow(Side::BottomLeft);
    // The 90 degrees are those the exit got from its own slot's rightward fall above.
    EXPECT_NEAR(exits[0]->transform()->localRotation().eulerAngles().z, 90.0f, 0.01f);
}

// Two goals of different skins show that the chip's final skin decides which goal it belongs to.
TEST_F(PassThroughField, ASkinOutsideTheListWearsSkinZeroAndJoinsItsGoal) {
    MakeGrid(2, 2);
    PassThroughGoal* zero = Goal(2, 0);
    PassThroughGoal* one = Goal(2, 1);
    PassThroughChip* second = PassChip(0, 0, 1);
    PassThroughChip* wrong = PassChip(1, 0, 7);
    EXPECT_EQ(second->Goal(), one) << "the skin read after the chip was made picks its goal";
    EXPECT_EQ(wrong->GetSkinIndex(), 0);
    EXPECT_EQ(wrong->Goal(), zero);
    ASSERT_NE(wrong->CurrentSkin(), nullptr);
    EXPECT_NE(wrong->CurrentSkin()->gameObject(), wrong->_skins[0]->gameObject()) << "a copy, not the template";
    // One chip in each goal also shows that the skin 1 chip is not listed under skin 0 as well.
    EXPECT_EQ(zero->ElementsOnTheField.size(), 1u);
    EXPECT_EQ(one->ElementsOnTheField.size(), 1u);
}

// A real fall: the field built from a design, gravity stepping, the chip landing on the exit.
class PassThroughFall : public PassThroughField {};

// Unlike the tests above, this one sets no chip by hand: the field assistant builds a one-column
// board from the design, and gravity brings the chip down two slots to the exit.
TEST_F(PassThroughFall, AChipFallingOntoAnExitIsCollectedAndCounted) {
    rule->Play(true);
    hub->FallSpeed = 0.25f;
    hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    auto design = platform::MakeRef<game::LevelDesign>();
    design->RulePrefabName = "Match3SwapRule";
    design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
    // The session has to know the design before the field is prepared from it.
    Session().Design = design;
    auto driver = platform::GameObject::Create("GravityDriver")->AddComponent<chips_test::FallingDriver>();
    // The driver component runs the falling update as the scene steps, which is what moves the
    // chip.
    driver->step = [this] { rule->Falling->Update(); };
    // The column has the chip at the top, an empty slot in the middle and the exit at the bottom.
    for (int y = 0; y < 3; ++y) {
        auto settings = platform::MakeRef<game::SlotSettings>(Vector2Int{0, y});
        if (y == 2)
            settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                std::string(game::samples::PassThroughChipName), game::SlotContent::Type::Chip));
        if (y == 0)
            settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                std::string(game::samples::PassThroughExitName), game::SlotContent::Type::Modifier));
        design->slots.push_back(settings);
    }
    // The goal is there before the field is built, so the chip created from the design can join
    // it; that is checked further down.
    PassThroughGoal* goal = Goal(1, 0);
    auto& field = *registry->FieldAssistant;
    field.StartCoroutine(field.Prepare(design));
    // Preparing is a coroutine, so the scene is stepped until the field reports ready, for at most
    // 600 steps.
    for (int frames = 0; !field.IsReady && frames < 600; ++frames) StepFixed(1);
    ASSERT_TRUE(field.IsReady);
    field.RunContents();
    CreateLevel();
    // Taken from its starting slot before the falling is initialized, while the chip is still at
    // (0, 2).
    auto* chip = dynamic_cast<PassThroughChip*>(SlotAt(0, 2)->Chip());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->Goal(), goal);
    rule->Falling->Initialize();
    for (int i = 0; i < 600 && goal->Count() > 0; ++i) StepFixed(1);
    EXPECT_EQ(goal->Count(), 0);
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_EQ(SlotAt(0, 0)->Chip(), nullptr);
}

}  // namespace
