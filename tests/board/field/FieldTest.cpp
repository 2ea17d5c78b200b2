// The field builder: the 108 slots from a design, paced content preparation, running and
// resetting, adding contents, and the grid's geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/GenerationLimiter.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAnimator.h"
#include "board/session/FieldAssistant.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::FieldAssistant;
using game::LevelDesign;
using game::SlotContent;
using game::SlotSettings;
using platform::Ref;
using platform::Vector2Int;

// Builds one design cell holding the listed contents in the given order. Each name is copied into
// a std::string of its own. An empty list still makes a cell, and a cell in the design makes its
// slot active, so Cell(1, 0, {}) means an active slot with nothing in it.
Ref<SlotSettings> Cell(int x, int y, std::vector<std::pair<std::string_view, SlotContent::Type>> contents) {
    auto settings = platform::MakeRef<SlotSettings>(Vector2Int{x, y});
    for (const auto& [name, type] : contents)
        settings->Content.push_back(platform::MakeRef<SlotContent>(std::string(name), type));
    return settings;
}

const std::pair<std::string_view, SlotContent::Type> Chip{game::samples::ChipName, SlotContent::Type::Chip};
const std::pair<std::string_view, SlotContent::Type> Box{game::samples::BlockName, SlotContent::Type::Block};
const std::pair<std::string_view, SlotContent::Type> Curtain{game::samples::CoverName, SlotContent::Type::Cover};

// Each test starts from the scene set up by the base fixture and reaches the field builder through
// the registry. The tests run no preparation of their own until they have filled a design.
class FieldTest : public slots_test::BoardScene {
protected:
    FieldAssistant& Field() { return *registry->FieldAssistant; }
    // Runs preparation frame by frame; the number of frames it took.
    int PrepareAndCount(const Ref<LevelDesign>& design, int limit = 600) {
        Field().StartCoroutine(Field().Prepare(design));
        int frames = 0;
        // Starting the coroutine does not finish the work, so frames are stepped until the field
        // reports ready. The limit turns a preparation that never ends into a failed IsReady check
        // instead of a hang. If IsReady is already true, nothing is stepped and the result is 0.
        while (!Field().IsReady && frames < limit) {
            StepFixed(1);
            ++frames;
        }
        return frames;
    }
};

// The grid is 12 columns by 9 rows, so 108 slots are made whatever the design holds. An empty
// design still has to reach the ready state and count as prepared, with no slot active.
TEST_F(FieldTest, ADesignWithoutSlotsStillMakesEveryInactiveSlot) {
    auto design = platform::MakeRef<LevelDesign>();
    PrepareAndCount(design);
    EXPECT_TRUE(Field().IsReady);
    EXPECT_EQ(Manager().GetAll().size(), 108u);
    EXPECT_TRUE(Manager().GetAllActive().empty());
    EXPECT_TRUE(Field().IsContentPrepared());
}

TEST_F(FieldTest, DesignCellsBecomeTheActiveSlotsWithTheirContents) {
    platform::LogCapture log;
    auto design = platform::MakeRef<LevelDesign>();
    // The cells cover both extreme corners, a slot with two contents, and a template name the pool
    // does not know. Five contents are asked for and one cannot be made, which is why four are
    // expected below.
    design->slots = {Cell(0, 0, {Chip}), Cell(11, 8, {Chip, Curtain}), Cell(4, 3, {Box}),
                     Cell(5, 3, {{"NoSuchTemplate", SlotContent::Type::Chip}})};
    PrepareAndCount(design);
    ASSERT_TRUE(Field().IsReady);
    EXPECT_EQ(Manager().GetAll().size(), 108u);
    // Coordinates are gathered first and then searched for, so the test does not depend on the
    // order in which the active slots are listed.
    std::vector<Vector2Int> active;
    for (game::Slot* slot : Manager().GetAllActive()) active.push_back(slot->Coord());
    EXPECT_EQ(active.size(), 4u);
    for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{11, 8}, Vector2Int{4, 3}, Vector2Int{5, 3}})
        EXPECT_NE(std::find(active.begin(), active.end(), c), active.end()) << c.x << "," << c.y;
    EXPECT_FALSE(Manager().GetSlot({1, 0})->IsActiveSlot);

    game::Slot* corner = Manager().GetSlot({11, 8});
    EXPECT_EQ(corner->name(), "Slot_11x8");
    // A slot sits at the centre of its cell, half a unit past its coordinate on both axes: column
    // 11 gives 11.5 and row 8 gives 8.5.
    EXPECT_EQ(corner->transform()->localPosition(), (platform::Vector3{11.5f, 8.5f, 0}));
    EXPECT_NE(corner->Chip(), nullptr);
    EXPECT_TRUE(corner->Cover);
    EXPECT_NE(Manager().GetSlot({4, 3})->Block(), nullptr);
    // The unknown template is skipped, with an error naming it and its cell.
    ASSERT_NE(Field().PreparedContent(), nullptr);
    EXPECT_EQ(Field().PreparedContent()->size(), 4u);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Unknown content \"NoSuchTemplate\" at 5x3")) << log.Dump();
    // Prepared contents are not live until the field runs.
    const auto liveBefore = Live().GetAll<game::ASlotContent>().size();
    Field().RunContents();
    EXPECT_FALSE(Field().IsContentPrepared());
    // The check is on the increase, so contents that were live before the run do not disturb it.
    // The four prepared ones join in a single call, and the prepared state ends with it.
    EXPECT_EQ(Live().GetAll<game::ASlotContent>().size(), liveBefore + 4);
}

TEST_F(FieldTest, PreparationIsPacedAcrossFramesAndBusyUntilTheLastSlot) {
    auto design = platform::MakeRef<LevelDesign>();
    // One short slot and one long one: the short one finishing must not clear the busy flag.
    design->slots = {Cell(0, 0, {Chip})};
    auto longCell = Cell(1, 0, {});
    // Six modifiers fit in one slot, so this cell takes much longer than its neighbour with a
    // single chip. Together they give the seven prepared contents checked at the end.
    for (int i = 0; i < 6; ++i) longCell->Content.push_back(platform::MakeRef<SlotContent>("Marker", SlotContent::Type::Modifier));
    design->slots.push_back(longCell);
    Field().StartCoroutine(Field().Prepare(design));
    // Both flags are read before any frame is stepped: the call that starts preparation must
    // already mark the field busy, and must not finish the work at once.
    EXPECT_FALSE(Field().IsReady);
    EXPECT_TRUE(Field().UpdateInProgress());
    int frames = 0;
    bool sawBusyAfterShortSlot = false;
    while (!Field().IsReady && frames < 600) {
        StepFixed(1);
        ++frames;
        // The short cell can supply only one content, so a size above 1 proves that the long cell
        // has begun to fill. The sample is taken after every frame, because the flag has to be
        // seen while work is still under way.
        if (Field().UpdateInProgress() && Field().PreparedContent()->size() > 1) sawBusyAfterShortSlot = true;
    }
    ASSERT_TRUE(Field().IsReady);
    EXPECT_FALSE(Field().UpdateInProgress());
    EXPECT_TRUE(sawBusyAfterShortSlot);
    EXPECT_EQ(Field().PreparedContent()->size(), 7u);
    // Once the gate refuses, a slot makes one content per frame.
    EXPECT_GE(frames, 5);
}

TEST_F(FieldTest, PreparingOverPreparedContentIsRefused) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(2, 2, {Chip})};
    PrepareAndCount(design);
    // The flag is cleared by hand because the first run left it true, and the helper would then
    // return without stepping a frame, so the second attempt would never get its frames.
    Field().IsReady = false;
    platform::LogCapture log;
    // A refused preparation never sets IsReady, so this call runs to its limit. Five frames are
    // enough for the error to appear without waiting out the default 600.
    PrepareAndCount(design, 5);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Design already prepared!"));
    EXPECT_FALSE(Field().IsReady);
    EXPECT_EQ(Field().PreparedContent()->size(), 1u);
}

TEST_F(FieldTest, ResetKillsPreparedAndLiveContents) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(2, 2, {Chip}), Cell(3, 2, {Chip})};
    PrepareAndCount(design);
    // The pointer is taken before the reset and read again after it, which relies on a killed chip
    // staying allocated. Either sign of its death is accepted: free in the pool, or its object
    // inactive.
    auto* chip = Manager().GetSlot({2, 2})->Chip();
    ASSERT_NE(chip, nullptr);
    Field().ResetField();
    EXPECT_FALSE(Field().IsContentPrepared());
    EXPECT_TRUE(chip->FreeInPool || !chip->gameObject()->activeSelf());
    EXPECT_TRUE(Live().GetAll<game::ASlotContent>().empty());
}

TEST_F(FieldTest, AddIntoASlotReplacesItsChipAndBlockKeepingTheColour) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(0, 0, {Chip, Box})};
    PrepareAndCount(design);
    Field().RunContents();
    game::Slot* slot = Manager().GetSlot({0, 0});
    auto* oldChip = dynamic_cast<slots_test::SampleChip*>(slot->Chip());
    ASSERT_NE(oldChip, nullptr);
    // The old chip gets a distinct colour that the call to Add does not mention. Since Add is
    // passed Unknown, Purple on the new chip can only have come from the chip it replaced.
    oldChip->color = game::ItemColor::Purple;
    auto* chipTemplate = pool->GetPrefab<game::ASlotContent>(game::samples::ChipName);
    game::ASlotContent* added = Field().Add(chipTemplate, slot, game::ItemColor::Unknown, true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(slot->Chip(), added);
    EXPECT_EQ(slot->Block(), nullptr);
    EXPECT_EQ(added->Colored()->Color(), game::ItemColor::Purple);
}

TEST_F(FieldTest, AddWithoutCandidatesGivesNoneAndDrawsNothing) {
    auto design = platform::MakeRef<LevelDesign>();
    // Blocked, empty, or holding a chip that is not a default content.
    design->slots = {Cell(0, 0, {Chip, Box}), Cell(1, 0, {}), Cell(2, 0, {Chip})};
    PrepareAndCount(design);
    int draws = 0;
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    // The event is static and outlives this test, while the lambda holds a reference to a local
    // counter. The delegate is kept in a variable so that the same one can be removed below; left
    // subscribed, it would write to a dead variable on a later draw.
    game::ConsequentRandom::ValueGenerated() += count;
    auto* chipTemplate = pool->GetPrefab<game::ASlotContent>(game::samples::ChipName);
    EXPECT_EQ(Field().Add(chipTemplate, nullptr, game::ItemColor::Red, true), nullptr);
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(draws, 0);
}

TEST_F(FieldTest, NewContentNeedsASlotAndATemplate) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(0, 0, {})};
    PrepareAndCount(design);
    auto* chipTemplate = pool->GetPrefab<game::ASlotContent>(game::samples::ChipName);
    platform::LogCapture log;
    // A missing slot and a missing template both give null, but only the template is reported as
    // an error. The count of zero must be checked before the second call, since one capture
    // collects the messages of both.
    EXPECT_EQ(Field().CreateNewContent(chipTemplate, nullptr, {}, game::ItemColor::Red), nullptr);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0);
    EXPECT_EQ(Field().CreateNewContent(nullptr, Manager().GetSlot({0, 0}), {}, game::ItemColor::Red), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Reference is null!"));
    // A content dropped in from outside its slot starts without a field under it.
    auto* dropped = Field().CreateNewContent(chipTemplate, Manager().GetSlot({0, 0}), {0, 1, 0}, game::ItemColor::Blue);
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->HasFieldUnderOnAwake);
    EXPECT_EQ(dropped->Colored()->Color(), game::ItemColor::Blue);
    EXPECT_EQ(dropped->transform()->localPosition(), (platform::Vector3{0, 1, 0}));
}

TEST_F(FieldTest, MatchDesignsGetTheirSpawnTableAndLimiters) {
    auto design = platform::MakeRef<LevelDesign>();
    design->RulePrefabName = "Match3SwapRule";
    design->colorsToGenerate = std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Blue};
    design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
    // Red carries a non-zero limit and Blue carries two zeros, so both colours enter the spawn
    // table but only Red gets a limiter. The weight of 50 is stored as 0.5 after preparation,
    // which changes the design object passed in.
    design->LevelProbabilityInfo->ReplaceChipProbability("SimpleChip", game::ItemColor::Red, 50, 2, 0);
    design->LevelProbabilityInfo->ReplaceChipProbability("SimpleChip", game::ItemColor::Blue, 50, 0, 0);
    design->slots = {Cell(0, 0, {Chip})};
    PrepareAndCount(design);
    ASSERT_NE(Field().MainProbabilityRuntime, nullptr);
    EXPECT_EQ(Field().MainProbabilityRuntime->Probabilities().size(), 2u);
    // Weights above 1 were upgraded in the design itself.
    EXPECT_FLOAT_EQ(design->LevelProbabilityInfo->Probabilities[0]->Probabilities[0], 0.5f);
    ASSERT_EQ(Field().Limiters.size(), 1u);
    EXPECT_EQ(Field().Limiters[0]->Color, game::ItemColor::Red);
}

TEST_F(FieldTest, DefaultTableLeavesBlockedColoursOut) {
    pool->BlockedColors = {game::ItemColor::Green};
    const auto info = Field().GetDefaultProbabilityInfoForWholeColors();
    ASSERT_EQ(info->Probabilities.size(), 1u);
    EXPECT_EQ(info->Probabilities[0]->ChipName, "SimpleChip");
    // The list is indexed by colour, so a blocked colour keeps its place with a weight of 0 and
    // the others do not shift. The remaining weights stay at 0.1 each and are not scaled up to
    // fill the gap.
    EXPECT_EQ(info->Probabilities[0]->Probabilities,
              (std::vector<float>{0.1f, 0.0f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}));
}

TEST_F(FieldTest, GridGeometry) {
    struct Border {
        Vector2Int c;
        int offset;
        bool out;
    };
    // Valid columns are 0 to 11 and valid rows 0 to 8. The offset widens the allowed area by that
    // many cells: with 1, column 12 is still inside, while column -2 is outside.
    for (const Border& b : std::vector<Border>{{{12, 0}, 0, true}, {{12, 0}, 1, false}, {{-1, 0}, 0, true},
                                               {{11, 8}, 0, false}, {{0, 9}, 0, true}, {{-2, 0}, 1, true}})
        EXPECT_EQ(FieldAssistant::IsOutOfMaxBorders(b.c, b.offset), b.out) << b.c.x << "," << b.c.y << "+" << b.offset;

    struct ToCoord {
        float x;
        int column;
    };
    // Exactly between two centres the even column wins.
    for (const ToCoord& t : std::vector<ToCoord>{{3.0f, 2}, {4.0f, 4}, {3.4f, 3}, {0.5f, 0}, {11.9f, 11}})
        EXPECT_EQ(Field().PosToCoord({t.x, 0.5f, 0}).x, t.column) << t.x;
    EXPECT_EQ(Field().CoordToPos({3, 4}), (platform::Vector2{3.5f, 4.5f}));
    EXPECT_EQ(Field().GetFieldCenter(), (platform::Vector3{6.5f, 5.0f, 0}));
}

TEST_F(FieldTest, CentringAndNearestSlot) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(2, 1, {}), Cell(4, 1, {}), Cell(3, 5, {})};
    PrepareAndCount(design);
    // Equal distance to (2, 1) and (4, 1): the first active slot wins.
    EXPECT_EQ(Field().FindNearestSlot({3.5f, 1.5f})->Coord(), (Vector2Int{2, 1}));
    // The filter removes (2, 1) from the tie. Of the two slots left, (4, 1) is one unit away and
    // (3, 5) is four, so the nearer one wins.
    EXPECT_EQ(Field().FindNearestSlot({3.5f, 1.5f}, [](game::Slot* s) { return s->Coord().x > 2; })->Coord(),
              (Vector2Int{4, 1}));
    // A null condition matches no slot; it does not mean every slot.
    EXPECT_EQ(Field().Count(nullptr), 0);
    EXPECT_EQ(Field().Count([](game::Slot*) { return true; }), 3);
    Field().Center();
    // The active slots span columns 2 to 4 and rows 1 to 5. The folder therefore moves by 5 * 0.5
    // - 0.5 = 2 in x and by 2 * 0.5 = 1 in y; the extra half unit applies to x only.
    EXPECT_EQ(Field().SceneFolder()->localPosition(), (platform::Vector3{(11 - 4 - 2) * 0.5f - 0.5f, (8 - 5 - 1) * 0.5f, 0}));
}

TEST_F(FieldTest, TheAnimatorSlidesTheFieldInFromEitherSide) {
    auto animator = platform::GameObject::Create("FieldRoot")->AddComponent<game::FieldAnimator>();
    // The second pass starts with the field at rest at zero, so it also shows that each call puts
    // the field at its own starting side first. The halfway check only asks for a point strictly
    // between start and end, which leaves the easing curve free. After 1.1 seconds the position
    // must be exactly zero.
    for (float side : {10.0f, -10.0f}) {
        if (side > 0)
            animator->ShowFieldFromRight();
        else
            animator->ShowFieldFromLeft();
        EXPECT_EQ(animator->transform()->localPosition(), (platform::Vector3{side, 0, 0}));
        runtime->StepSeconds(0.5);
        const float halfway = animator->transform()->localPosition().x;
        EXPECT_TRUE(side > 0 ? (halfway > 0 && halfway < side) : (halfway < 0 && halfway > side)) << halfway;
        runtime->StepSeconds(0.6);
        EXPECT_EQ(animator->transform()->localPosition(), (platform::Vector3{0, 0, 0}));
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the tests on faulty pools, faulty designs and contents
// killed early a suite name of their own.
class BrokenFieldTest : public FieldTest {};

TEST_F(BrokenFieldTest, APoolWithoutASlotTemplateGivesAnEmptyFieldAndAnError) {
    pool->Items.erase(std::remove_if(pool->Items.begin(), pool->Items.end(),
                                     [](const auto& entry) { return entry.item->name() == game::samples::SlotName; }),
                      pool->Items.end());
    pool->RefreshContents();
    auto design = platform::MakeRef<LevelDesign>();
    design->Name = "NoSlots";
    design->slots = {Cell(0, 0, {Chip}), Cell(1, 0, {Box})};
    platform::LogCapture log;
    PrepareAndCount(design);
    EXPECT_TRUE(Field().IsReady) << "preparation ends rather than waiting for slots that never come";
    // Not even the inactive slots exist here, so the total is 0 instead of 108. Running the
    // contents afterwards must cope with having nothing to run.
    EXPECT_TRUE(Manager().GetAll().empty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no slot template: level \"NoSlots\"")) << log.Dump();
    Field().RunContents();
    EXPECT_TRUE(Live().GetAll<game::ASlotContent>().empty());
}

TEST_F(BrokenFieldTest, ASecondCellAtOnePlaceIsLeftOutWithAnError) {
    auto design = platform::MakeRef<LevelDesign>();
    design->Name = "Twice";
    // The repeated coordinate is separated from its first use by another cell, so comparing
    // neighbours in the list would not find it. The first cell wins: its chip stays and the later
    // box is dropped.
    design->slots = {Cell(1, 1, {Chip}), Cell(2, 1, {}), Cell(1, 1, {Box})};
    platform::LogCapture log;
    PrepareAndCount(design);
    ASSERT_TRUE(Field().IsReady);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Level \"Twice\" has a second cell at 1x1")) << log.Dump();
    EXPECT_EQ(Manager().GetAllActive().size(), 2u);
    EXPECT_NE(Manager().GetSlot({1, 1})->Chip(), nullptr);
    EXPECT_EQ(Manager().GetSlot({1, 1})->Block(), nullptr) << "the second cell's contents are not made";
    EXPECT_EQ(Field().SlotSettingsMap.Count(), 2);
}

TEST_F(BrokenFieldTest, AContentKilledWhilePreparedIsNeitherRunNorKilledAgainAsTheFieldsOwn) {
    auto design = platform::MakeRef<LevelDesign>();
    design->slots = {Cell(0, 0, {Chip}), Cell(1, 0, {Chip})};
    PrepareAndCount(design);
    ASSERT_EQ(Field().PreparedContent()->size(), 2u);
    game::ASlotContent* killed = Manager().GetSlot({0, 0})->Chip();
    ASSERT_NE(killed, nullptr);
    // The slot lets go of the chip before it is killed, so it does not keep pointing at a copy
    // that is back in the pool. The kill alone must then take the chip off the prepared list.
    Manager().GetSlot({0, 0})->DetachContent(killed);
    killed->Kill();
    EXPECT_EQ(Field().PreparedContent()->size(), 1u);

    // The pool hands the same copy out again for something else; the field must leave it be.
    auto* reused = pool->Emit<game::ASlotContent>(pool->GetPrefab<game::ASlotContent>(game::samples::ChipName));
    // The rest of the test depends on getting the very same object back. With a different copy, a
    // stale entry in the prepared list would go unnoticed.
    ASSERT_EQ(reused, killed);
    Field().RunContents();
    EXPECT_EQ(Live().GetAll<game::ASlotContent>().size(), 1u) << "only the chip still at 1x0 runs";
}

}  // namespace
