// Slot generators: where new chips enter, when a cell may take one, what is drawn (forced,
// drawn, re-drawn under the limiters), the own spawn table and its bad forms, and the bubble
// generator's layer draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/ChipMover.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/GenerationLimiter.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/SlotGenerator.h"
#include "board/slots/StoneChipSlotGenerator.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"
#include "testkit/GravitationData.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::BaseGenerator;
using game::ItemColor;
using game::ItemData;
using game::LevelDesign;
using game::Side;
using game::SlotContent;
using game::SlotSettings;
using game::StoneChipSlotGenerator;
using platform::GameObject;
using platform::Handle;
using platform::Ref;
using platform::Vector2Int;
using platform::Vector3;

// How the generator started the chip's fall, as far as the chip shows it: a chip entering from
// an edge refuses hits until its spawn completes; one that was told to fall and can is falling.
template <class Base>
class Recorded : public Base {
public:
    // The spawn flag is read first, so a chip still entering from an edge reports that even if its
    // mover is already falling. An empty list means the chip rests where it was put.
    std::vector<std::string> Falls() {
        if (!this->IsSpawnComplete) return {"FallIntoSpawnPoint"};
        if (this->Mover().IsFalling()) return {"TryFall"};
        return {};
    }
};

class TestChip : public Recorded<game::samples::SampleChip> {};

// Keeps the layer that was assigned apart from the layers that were shown, so a test can tell a
// stored count from one the chip was told to display.
class TestStone : public Recorded<game::AChip>, public game::ILayered {
public:
    int32_t layer = 0;
    int32_t Layer() const override { return layer; }
    // Stores the value without calling OnChangeLayer, so an assignment alone leaves no trace in
    // the shown list.
    void set_Layer(int32_t value) override { layer = value; }
    int32_t GetLayerCount() const override { return 3; }
    void OnChangeLayer(int32_t value) override { shown.push_back(value); }
    std::vector<int32_t> shown;
};

// The name is also written out in the modification text, the restriction calls and the expected
// error below, so a change here has to be made there too.
constexpr std::string_view ChipName = "TestChip";
constexpr std::string_view PlainName = "SlotGenerator";
constexpr std::string_view BubbleName = "StoneChipSlotGenerator";

// Takes the place of a sample template of the same name.
template <class T>
void RegisterTemplate(std::string_view name) {
    // The closure holds a view of the name, not a copy, so the text must live as long as the
    // registration. The callers pass named constants; a temporary string would dangle.
    platform::Content::RegisterTemplate(std::string(name), [name] {
        auto root = GameObject::Create(std::string(name));
        root->AddComponent<T>()->ShortName = std::string(name);
        return root;
    });
}

// A level parameter in the level data's own text form.
void SetParameter(SlotContent& content, std::string_view key, std::string text) {
    content.Item(key)->Text = std::move(text);
}

// A test describes its cells and weights in the design, calls Build to turn them into a field, and
// fetches the generator with GeneratorAt. It then runs a whole GenerationStep or calls the
// generator directly. The draws counter shows how many random values that took, which tells a
// forced item from a drawn one.
class GeneratorTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        hub = GameObject::Create("Hub")->AddComponent<game::Project>();
        // The distance from the cell's centre at which a chip enters; the 0.75 in the expected
        // positions below is this value.
        hub->SpawnEdgeOffset = 0.75f;
        RegisterTemplate<TestChip>(ChipName);
        RegisterTemplate<TestStone>(StoneChipSlotGenerator::StoneChipName);
        RegisterTemplate<game::SlotGenerator>(PlainName);
        RegisterTemplate<game::StoneChipSlotGenerator>(BubbleName);
        // The lookup by name needs the registrations above, and the pool is refreshed after the
        // templates are added so that the tests can get their prefabs from it.
        for (std::string_view name : {ChipName, StoneChipSlotGenerator::StoneChipName, PlainName, BubbleName})
            UseTemplate(platform::Content::GetTemplate(name));
        pool->RefreshContents();

        design = platform::MakeRef<LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        // The default table has this one entry, so a draw gives a red TestChip until a test sets
        // other weights.
        SetWeight(ChipName, ItemColor::Red, 1.0f);
        StartSession(true);
        registry->SessionAssistant->CurrentSession()->Design = design;
        game::ConsequentRandom::Init(7);
        // Counts each random value as it is generated. Tests set the counter to 0 just before the
        // calls they measure, because building the field may draw as well.
        game::ConsequentRandom::ValueGenerated() += countDraw;
    }
    void TearDown() override {
        // The event outlives the fixture and the handler holds a pointer to it, so the handler
        // must go before the fixture does. Tests that rebuild the scene in a loop would otherwise
        // also count a draw once per leftover subscription.
        game::ConsequentRandom::ValueGenerated() -= countDraw;
        BoardScene::TearDown();
    }

    game::FieldAssistant& Field() { return *registry->FieldAssistant; }
    // A weight of 0 takes the entry out of the draw; tests use this to switch off the red default.
    void SetWeight(std::string_view chip, ItemColor color, float weight) {
        design->LevelProbabilityInfo->ReplaceChipProbability(chip, color, weight, 0, 0);
    }
    // A design cell; the generator, when named, with its level parameters.
    SlotContent* Cell(Vector2Int at, std::string_view generator = {}) {
        // Adds a new entry on each call without looking for an existing one, so a position should
        // be given once. Loops that fill the grid therefore skip the generator's cell or name the
        // generator in the same call.
        auto settings = platform::MakeRef<SlotSettings>(at);
        design->slots.push_back(settings);
        // A plain cell gives null; the result is for callers that named a generator and want to
        // set its parameters.
        if (generator.empty()) return nullptr;
        auto content = platform::MakeRef<SlotContent>(std::string(generator), SlotContent::Type::Modifier);
        // The design owns the content. The returned pointer is there to set parameters before
        // Build reads them.
        settings->Content.push_back(content);
        return content.get();
    }
    // Cells of the rectangle from (0, 0), none of them a generator.
    void Cells(int width, int height) {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) Cell({x, y});
    }
    // The field builder makes the field from the design; its contents then run.
    void Build() {
        // The field is prepared by a coroutine over several frames. The limit of 600 turns a
        // preparation that never ends into a failed assertion instead of a hang.
        Field().StartCoroutine(Field().Prepare(design));
        for (int frames = 0; !Field().IsReady && frames < 600; ++frames) StepFixed(1);
        // A failed assertion leaves this helper, not the test that called it, which is one reason
        // the tests check the generator for null afterwards.
        ASSERT_TRUE(Field().IsReady);
        Field().RunContents();
    }
    template <class T = game::SlotGenerator>
    T* GeneratorAt(Vector2Int at) {
        game::Slot* slot = Manager().GetSlot(at);
        // Gives null for a missing slot, a slot without a generator and a generator of another
        // type alike.
        return slot ? dynamic_cast<T*>(slot->IsGenerator.Get()) : nullptr;
    }
    // The falling controller's generation step: each generator whose cell can take a chip
    // makes one. How many were asked.
    int GenerationStep() {
        // Counts the generators asked, not the chips made: one that draws nothing, or whose chip
        // cannot be created, still adds 1.
        int asked = 0;
        for (BaseGenerator* generator : Live().GetAll<BaseGenerator>())
            if (generator->CanGenerate()) {
                generator->Generate(false);
                ++asked;
            }
        return asked;
    }
    // Limits TestChip of the given colour. Limiters are consulted in list order, so the order of
    // these calls decides which forcing one comes first.
    Ref<game::GenerationLimiter> AddLimiter(ItemColor color, bool force, bool prevent) {
        auto limiter =
            platform::MakeRef<game::GenerationLimiter>(pool->GetPrefab<game::AChip>(ChipName), color, 0, 0);
        // Both flags are set by hand, so a test chooses the limiter's answer without having to
        // arrange chips on the field.
        limiter->NeedForceSpawn = force;
        limiter->NeedPreventSpawn = prevent;
        Field().Limiters.push_back(limiter);
        return limiter;
    }

    Handle<game::Project> hub;
    Ref<LevelDesign> design;
    int draws = 0;
    // Kept as a field because removing the handler needs the same delegate that was added.
    platform::Delegate<void(double)> countDraw = [this](double) { ++draws; };
};

// The edge is the side gravity points away from. With gravity to the right it is the left one, and
// the chip starts at -0.75 on x. If an active cell lies beyond that edge, the side is Null and the
// chip starts at the centre of its own cell with an ordinary fall.
TEST_F(GeneratorTest, ChipsEnterFromTheEdgeOppositeGravityUnlessAnActiveCellLiesThere) {
    struct Case {
        const char* name;
        Vector2Int at;
        Side gravity;
        Side edge;
        Vector3 offset;
        const char* fall;
    };
    const std::vector<Case> cases = {
        {"top row", {1, 2}, Side::Bottom, Side::Top, {0, 0.75f, 0}, "FallIntoSpawnPoint"},
        {"below an active cell", {1, 1}, Side::Bottom, Side::Null, {0, 0, 0}, "TryFall"},
        {"bottom row, upward gravity", {1, 0}, Side::Top, Side::Bottom, {0, -0.75f, 0}, "FallIntoSpawnPoint"},
        {"left column, gravity right", {0, 1}, Side::Right, Side::Left, {-0.75f, 0, 0}, "FallIntoSpawnPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Gives the direction for the generator's cell; it has to be in the design before Build.
        design->extensions = std::vector{gravitation_test::Data({{c.at, c.gravity}})};
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (Vector2Int{x, y} != c.at) Cell({x, y});
        Cell(c.at, PlainName);
        Build();
        auto* generator = GeneratorAt(c.at);
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->EdgeSide(), c.edge);
        EXPECT_EQ(GenerationStep(), 1);
        auto* chip = dynamic_cast<TestChip*>(Manager().GetSlot(c.at)->Chip());
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->color, ItemColor::Red);
        EXPECT_EQ(chip->LocalPosition(), c.offset);
        // A chip that enters from an edge starts with no field under it, while one that appears
        // inside its cell has the cell beneath it.
        EXPECT_EQ(chip->HasFieldUnderOnAwake, c.edge == Side::Null);
        EXPECT_EQ(chip->Falls(), c.fall ? std::vector<std::string>{c.fall} : std::vector<std::string>{});
        // The cell holds its chip now: the next step makes none.
        EXPECT_EQ(GenerationStep(), 0);
    }
}

// Breaks one condition at a time and restores it before the next, so each refusal has a single
// cause. The chip comes last because it is not taken away again.
TEST_F(GeneratorTest, OnlyAFreeActiveCellWithGravityAndNoWallOnItsEdgeCanGenerate) {
    Cells(3, 2);
    Cell({1, 2}, PlainName);  // top row: edge Top
    Cell({2, 2});
    Cell({0, 2});
    Build();
    auto* top = GeneratorAt({1, 2});
    ASSERT_NE(top, nullptr);
    game::Slot* cell = top->Slot();
    EXPECT_TRUE(top->CanGenerate());

    auto walls = platform::GameObject::Create("Walls")->AddComponent<game::Walls>();
    game::WallView& wall = *platform::GameObject::Create("WallView")->AddComponent<game::WallView>();
    walls->WallsMap.Add({1, 2}, &wall);
    // The current walls are global state. They are set back to null once the wall checks are done,
    // so that later checks and tests do not see them.
    game::Walls::set_Current(walls.Get());
    // In a cell's wall view the horizontal part stands on the top edge and the vertical part on
    // the left. Chips enter this cell from the top, so only the horizontal part can block it.
    wall.Horizontal.Layer = 1;
    EXPECT_FALSE(top->CanGenerate()) << "a wall on the top edge";
    wall.Horizontal.Layer = 0;
    EXPECT_TRUE(top->CanGenerate()) << "a wall broken down to no layers";
    wall.Vertical.Layer = 1;
    EXPECT_TRUE(top->CanGenerate()) << "a wall on the left edge";
    game::Walls::set_Current(nullptr);

    // The lock is released below with the same reason and owner it was taken with.
    cell->LockGravity(game::LockReason::Matching, top);
    EXPECT_FALSE(top->CanGenerate()) << "no gravity";
    cell->UnlockGravity(game::LockReason::Matching, top);
    EXPECT_TRUE(top->CanGenerate());
    cell->IsActiveSlot = false;
    EXPECT_FALSE(top->CanGenerate()) << "inactive";
    cell->IsActiveSlot = true;
    ChipAt(1, 2);
    EXPECT_FALSE(top->CanGenerate()) << "holds a chip";
}

// The generator sits in the middle of a full grid, so its chips cross no edge. Even walls on both
// the top and the left of the cell must leave it able to generate.
TEST_F(GeneratorTest, AWallNeverBlocksAGeneratorWhoseChipsAppearInItsCell) {
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) Cell({x, y}, x == 1 && y == 1 ? PlainName : std::string_view{});
    Build();
    auto* generator = GeneratorAt({1, 1});
    ASSERT_NE(generator, nullptr);
    // The test proves something only for a generator without an entry edge, so this is checked
    // before the walls are put up.
    ASSERT_EQ(generator->EdgeSide(), Side::Null);
    auto walls = platform::GameObject::Create("Walls")->AddComponent<game::Walls>();
    game::WallView& wall = *platform::GameObject::Create("WallView")->AddComponent<game::WallView>();
    wall.Horizontal.Layer = wall.Vertical.Layer = 1;
    walls->WallsMap.Add({1, 1}, &wall);
    game::Walls::set_Current(walls.Get());
    EXPECT_TRUE(generator->CanGenerate());
    game::Walls::set_Current(nullptr);
}

// The table can give nothing but Green here, so a Red or Blue item must have come from a limiter.
// The expected run is Red, Red, Blue, Blue, Green, with a draw for the last one alone.
TEST_F(GeneratorTest, TheFirstForcingLimiterThatAcceptsTheCellDecidesWithoutADraw) {
    SetWeight(ChipName, ItemColor::Red, 0.0f);
    SetWeight(ChipName, ItemColor::Green, 1.0f);
    Cell({0, 0}, PlainName);
    Build();
    auto* generator = GeneratorAt({0, 0});
    ASSERT_NE(generator, nullptr);
    // Cleared after Build, so the limiters added below are the only ones asked.
    Field().Limiters.clear();
    AddLimiter(ItemColor::Blue, false, false);  // needs no forcing
    AddLimiter(ItemColor::Red, true, false);
    AddLimiter(ItemColor::Blue, true, false);  // asked only once Red refuses the cell

    // A cell is forced twice until all chips have fallen; the third time it is drawn.
    for (int i = 0; i < 2; ++i) {
        draws = 0;
        // Asks for data without making a chip. Nothing falls between the calls, so the limiter's
        // count for this cell keeps growing.
        const ItemData item = generator->NextData();
        EXPECT_EQ(item, ItemData(std::string(ChipName), ItemColor::Red)) << i;
        EXPECT_EQ(draws, 0) << i;
    }
    // Red refuses the cell now, so Blue's limiter decides.
    EXPECT_EQ(generator->NextData().Color, ItemColor::Blue);
    // This is Blue's second and last time for the cell. Both forcing limiters now refuse it, and
    // the next item has to come from the table.
    EXPECT_EQ(generator->NextData().Color, ItemColor::Blue);
    draws = 0;
    EXPECT_EQ(generator->NextData().Color, ItemColor::Green);
    EXPECT_EQ(draws, 1);
}

// Blue is the only colour in the table, so drawing again cannot help when Blue is prevented. The
// first draw and eleven more make 12; the last is kept despite the limiter and one error is
// logged.
TEST_F(GeneratorTest, APreventedItemIsDrawnAgainElevenTimesThenTheTwelfthDrawIsKept) {
    SetWeight(ChipName, ItemColor::Red, 0.0f);
    SetWeight(ChipName, ItemColor::Blue, 1.0f);
    Cell({0, 0}, PlainName);
    Build();
    auto* generator = GeneratorAt({0, 0});
    ASSERT_NE(generator, nullptr);
    struct Case {
        const char* name;
        ItemColor prevented;
        bool forceRed;
        bool withExceptions;
        int draws;
        int errors;
    };
    // In the last case one limiter forces Red and another prevents it. The forced item costs no
    // draw and is rejected, then a single draw gives Blue, hence 1 draw and no error.
    const std::vector<Case> cases = {
        {"always prevented", ItemColor::Blue, false, false, 12, 1},
        {"always prevented, drawn with exceptions", ItemColor::Blue, false, true, 12, 1},
        {"another colour prevented", ItemColor::Green, false, false, 1, 0},
        {"a forced item is checked too", ItemColor::Red, true, false, 1, 0},
    };
    // A list without names still takes the path with exceptions, but excludes nothing, so the
    // counts must match the case without a list.
    const std::vector<std::string> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field().Limiters.clear();
        AddLimiter(c.prevented, false, true);
        if (c.forceRed) AddLimiter(ItemColor::Red, true, false);
        platform::LogCapture log;
        draws = 0;
        const ItemData item = generator->NextData(c.withExceptions ? &none : nullptr);
        EXPECT_EQ(item.Color, ItemColor::Blue);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        if (c.errors) {
            EXPECT_TRUE(
                log.Contains(platform::LogType::Error, "Failed to disable spawn: TestChip with color Blue"));
        }
    }
}

// The field's table gives Red. A generator with the parameter gets its own table, and the case
// shows by the drawn colour whether a modification took effect there.
TEST_F(GeneratorTest, AProbabilityModificationGivesTheGeneratorItsOwnTable) {
    struct Case {
        const char* name;
        std::string text;
        bool own;
        size_t modifications;
        ItemColor drawn;
        const char* error;
    };
    // In the third case the last of the three numbers is Blue's weight, so Blue is drawn instead
    // of Red. Malformed text still leaves the generator with a table of its own, but without
    // modifications, so it draws Red like the field's.
    const std::vector<Case> cases = {
        {"no text", "", false, 0, ItemColor::Red, nullptr},
        {"blank text: an empty modification", "  ", true, 1, ItemColor::Red, nullptr},
        {"a modification", R"({"_modifications":[{"ChipName":"TestChip","Probabilities":[0,0,1]}]})", true, 1,
         ItemColor::Blue, nullptr},
        {"malformed", "{\"_modifications\":[", true, 0, ItemColor::Red,
         "Can't parse value: {\"_modifications\":[ to ProbabilityInfoModification for (0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SlotContent* settings = Cell({0, 0}, PlainName);
        if (!c.text.empty()) SetParameter(*settings, game::ProbabilityRuntime::Key, c.text);
        // Opened before Build because the parameter is parsed while the field is being built, and
        // the error of the malformed case is logged then.
        platform::LogCapture log;
        Build();
        auto* generator = GeneratorAt({0, 0});
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->OwnProbabilityRuntime() != nullptr, c.own);
        if (c.own) {
            EXPECT_EQ(generator->Probability(), generator->OwnProbabilityRuntime().get());
            EXPECT_EQ(generator->OwnProbabilityRuntime()->Modifications().size(), c.modifications);
        } else {
            EXPECT_EQ(generator->Probability(), Field().MainProbabilityRuntime.get());
        }
        EXPECT_EQ(generator->NextData().Color, c.drawn);
        // Settings applied again without the parameter (a reused generator) leave no own table.
        SlotContent plain(std::string(PlainName), SlotContent::Type::Modifier);
        // Stands for a generator taken into use again: the old table must be dropped and the
        // field's one used, or the earlier cell's modification would carry over.
        generator->ApplyContentSettings(generator->Slot(), &plain);
        EXPECT_EQ(generator->OwnProbabilityRuntime(), nullptr);
        EXPECT_EQ(generator->Probability(), Field().MainProbabilityRuntime.get());
        if (c.error) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
        } else {
            EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        }
    }
}

// The generator at (0, 0) has its own table and the one at (1, 0) shares the field's. A change
// through the sharing one would reach every generator that uses that table, so it is refused.
TEST_F(GeneratorTest, RestrictionsAndTheSwitchToAllColoursNeedAnOwnTable) {
    SlotContent* settings = Cell({0, 0}, PlainName);
    // An empty object is enough to give the generator its own table, with the same entries as the
    // field's.
    SetParameter(*settings, game::ProbabilityRuntime::Key, "{}");
    Cell({1, 0}, PlainName);
    Build();
    auto* own = GeneratorAt({0, 0});
    auto* shared = GeneratorAt({1, 0});
    ASSERT_TRUE(own && shared);
    ASSERT_NE(own->OwnProbabilityRuntime(), nullptr);
    EXPECT_FALSE(shared->TryAddRestriction("TestChip"));
    EXPECT_FALSE(shared->TryRemoveRestriction("TestChip"));
    EXPECT_FALSE(shared->TrySetMaxColorsToSpawn());
    EXPECT_TRUE(Field().MainProbabilityRuntime->IsValid());

    EXPECT_TRUE(own->TryAddRestriction("TestChip"));
    EXPECT_FALSE(own->OwnProbabilityRuntime()->HaveProbability(ChipName));
    EXPECT_TRUE(own->TryRemoveRestriction("TestChip"));
    EXPECT_TRUE(own->OwnProbabilityRuntime()->HaveProbability(ChipName));
    // Replaces the rows and does not add to them: TestChip is gone afterwards and SimpleChip is
    // there instead.
    EXPECT_TRUE(own->TrySetMaxColorsToSpawn());
    EXPECT_FALSE(own->OwnProbabilityRuntime()->HaveProbability(ChipName));
    EXPECT_TRUE(own->OwnProbabilityRuntime()->HaveProbability("SimpleChip"));
    // The field's table is not touched.
    EXPECT_TRUE(Field().MainProbabilityRuntime->HaveProbability(ChipName));
}

// "Ghost" has a weight but no template was registered for it, so it can be drawn and not created.
// The cell stays empty and is asked again in the second step.
TEST_F(GeneratorTest, ADrawnChipWithoutATemplateIsLoggedAndTheCellWaitsForTheNextStep) {
    SetWeight(ChipName, ItemColor::Red, 0.0f);
    SetWeight("Ghost", ItemColor::Green, 1.0f);
    Cell({0, 0}, PlainName);
    Build();
    auto* generator = GeneratorAt({0, 0});
    ASSERT_NE(generator, nullptr);
    for (int step = 0; step < 2; ++step) {
        platform::LogCapture log;
        EXPECT_EQ(GenerationStep(), 1);
        // A second attempt in the same step. With the one made by GenerationStep it accounts for
        // the two errors expected, as the log is captured anew for each step.
        EXPECT_EQ(generator->GenerateInst(), nullptr);
        EXPECT_EQ(generator->Slot()->Chip(), nullptr);
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Can't create chip: Ghost with color Green"),
                  2)
            << log.Dump();
    }
}

// With its one entry at 0 the table is empty. That is not an error: no random value is used and
// nothing is logged, though the step still counts the generator as asked.
TEST_F(GeneratorTest, NothingIsGeneratedWithoutSpawnEntries) {
    SetWeight(ChipName, ItemColor::Red, 0.0f);
    Cell({0, 0}, PlainName);
    Build();
    auto* generator = GeneratorAt({0, 0});
    ASSERT_NE(generator, nullptr);
    platform::LogCapture log;
    draws = 0;
    EXPECT_EQ(generator->GenerateInst(), nullptr);
    EXPECT_EQ(GenerationStep(), 1);
    EXPECT_EQ(generator->Slot()->Chip(), nullptr);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(log.Entries().size(), 0u) << log.Dump();
}

TEST_F(GeneratorTest, ADebugGeneratorMarksAndTracesItsChips) {
    Cell({0, 0}, PlainName);
    Build();
    auto* generator = GeneratorAt({0, 0});
    ASSERT_NE(generator, nullptr);
    // Debug traces are logged as errors, so this test looks for its messages at that level. The
    // 0.75 in the position is the entry offset above a single cell with gravity down.
    generator->IsDebug = true;
    platform::LogCapture log;
    game::AChip* chip = generator->GenerateInst();
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->IsDebug);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "content created:(0, 0), pos: ")) << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "lPos:(0.00, 0.75, 0.00), IsDebug:True"))
        << log.Dump();
}

TEST_F(GeneratorTest, GeneratorsGoOnlyIntoTheDesignsTopRow) {
    auto generator = pool->GetPrefab<game::SlotGenerator>(PlainName);
    ASSERT_NE(generator, nullptr);
    // A height of 6 has rows 0 to 5, so row 5 is accepted, while row 4 below it and row 6 outside
    // the design are refused.
    design->set_Height(6);
    EXPECT_TRUE(generator->CanBeSetInNewSlot(*design, SlotSettings({3, 5})));
    EXPECT_FALSE(generator->CanBeSetInNewSlot(*design, SlotSettings({3, 4})));
    EXPECT_FALSE(generator->CanBeSetInNewSlot(*design, SlotSettings({3, 6})));
    SlotSettings cell({0, 0});
    cell.AddContent(platform::MakeRef<SlotContent>(std::string(BubbleName), SlotContent::Type::Modifier));
    // The check goes by the content's name: a cell with a bubble generator shows the bubble tag
    // and not the plain generator's.
    EXPECT_TRUE(game::StoneChipSlotGenerator::IsTagVisible(cell));
    EXPECT_FALSE(game::SlotGenerator::IsTagVisible(cell));
}

// Adds bubble generators with level parameters to the same fixture. Layer counts are tested on a
// loose stone from the pool, and whole generation on the stone that ends up in the cell.
class BubbleGeneratorTest : public GeneratorTest {
protected:
    // A bubble generator at (0, 0) with these level parameters.
    StoneChipSlotGenerator* BuildBubbles(std::vector<std::pair<std::string, std::string>> parameters) {
        // The parameters are written into the design cell before Build, since the generator takes
        // them from there.
        SlotContent* settings = Cell({0, 0}, BubbleName);
        for (auto& [key, text] : parameters) SetParameter(*settings, key, text);
        Build();
        return GeneratorAt<StoneChipSlotGenerator>({0, 0});
    }
    TestStone* NewStone() {
        return pool->Emit<TestStone>(pool->GetPrefab<TestStone>(StoneChipSlotGenerator::StoneChipName), false,
                                     true);
    }
    // Layer counts seen over many bubbles.
    std::set<int32_t> LayersOver(StoneChipSlotGenerator& generator, int bubbles) {
        std::set<int32_t> seen;
        TestStone* stone = NewStone();
        for (int i = 0; i < bubbles; ++i) {
            // No draw gives -1, so if a call left the layer alone, -1 would turn up in the result.
            // This makes it possible to use one stone for all the rounds.
            stone->layer = -1;
            generator.SetRandomLayerForBubble(stone);
            seen.insert(stone->layer);
        }
        return seen;
    }
};

// The weight with index i belongs to i + 1 layers, so LayerProbability_2 stands for three layers.
TEST_F(BubbleGeneratorTest, LayerCountsFollowTheWeights) {
    struct Case {
        const char* name;
        std::vector<std::string> weights;
        std::set<int32_t> layers;
        int drawsPerBubble;
    };
    // With weights 1, 0, 1 the sum is 2 and the middle count has no share, so 200 bubbles show 1
    // and 3. When the sum is 0 the bubble gets one layer without using a random value.
    const std::vector<Case> cases = {
        {"1, 0, 1 never gives 2", {"$f:1", "$f:0", "$f:1"}, {1, 3}, 1},
        {"all weights 0", {"$f:0", "$f:0", "$f:0"}, {1}, 0},
        {"missing weights count 0", {"", "", "$f:2"}, {3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<std::pair<std::string, std::string>> parameters = {{"MaxBubbleLayers", "$f:3"}};
        // A weight the case leaves blank is not passed at all, which tests a missing parameter and
        // not one that cannot be read.
        for (size_t i = 0; i < c.weights.size(); ++i)
            if (!c.weights[i].empty())
                parameters.emplace_back("LayerProbability_" + std::to_string(i), c.weights[i]);
        auto* generator = BuildBubbles(parameters);
        ASSERT_NE(generator, nullptr);
        // Reset after the build, so the total covers the bubbles alone: 200 for one draw each, 0
        // for none.
        draws = 0;
        EXPECT_EQ(LayersOver(*generator, 200), c.layers);
        EXPECT_EQ(draws, 200 * c.drawsPerBubble);
    }
}

// The generator starts with three weights and is then given new settings. Weights left from the
// first time would show in both the size and the sum.
TEST_F(BubbleGeneratorTest, SettingsAppliedAgainLeaveExactlyMaxBubbleLayersWeights) {
    struct Case {
        const char* name;
        std::string max;
        size_t weights;
        float sum;
        const char* error;
    };
    // A maximum of 2 keeps the weights 1 and 2, so the sum is 3. A maximum of 100000 is cut to 100
    // weights; three of them are given and the other 97 count 0, so the sum is 1 + 2 + 3 = 6.
    const std::vector<Case> cases = {
        {"fewer than before", "$f:2", 2, 3.0f, nullptr},
        {"none", "$f:0", 0, 0.0f, nullptr},
        {"negative", "$f:-4", 0, 0.0f, nullptr},
        {"far too many", "$f:100000", 100, 6.0f, "\"MaxBubbleLayers\" of 100000 is more than 100 layers"},
        {"not a number", "$f:many", 0, 0.0f, "\"MaxBubbleLayers\" is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* generator = BuildBubbles({{"MaxBubbleLayers", "$f:3"},
                                        {"LayerProbability_0", "$f:1"},
                                        {"LayerProbability_1", "$f:2"},
                                        {"LayerProbability_2", "$f:3"}});
        ASSERT_NE(generator, nullptr);
        // Makes sure the first settings were taken in full, otherwise the case with fewer weights
        // would not show that the list shrinks.
        ASSERT_EQ(generator->LayerProbabilities().size(), 3u);
        SlotContent again(std::string(BubbleName), SlotContent::Type::Modifier);
        SetParameter(again, "MaxBubbleLayers", c.max);
        SetParameter(again, "LayerProbability_0", "$f:1");
        SetParameter(again, "LayerProbability_1", "$f:2");
        SetParameter(again, "LayerProbability_2", "$f:3");
        // Opened after the first build, so the errors checked belong to the second set of
        // settings.
        platform::LogCapture log;
        generator->ApplyContentSettings(generator->Slot(), &again);
        EXPECT_EQ(generator->LayerProbabilities().size(), c.weights);
        EXPECT_EQ(generator->ProbabilitiesSum(), c.sum);
        if (c.error) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
        } else {
            EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
        }
        // Without weights a bubble has one layer.
        if (c.weights == 0) {
            EXPECT_EQ(LayersOver(*generator, 5), (std::set<int32_t>{1}));
        }
    }
}

// Both ways of making a stone must set the drawn layer count. They differ in the entry: a stone
// from the table comes in from the edge, a bubble appears at the cell's centre and does not fall.
TEST_F(BubbleGeneratorTest, AStoneEntryIsGeneratedAndFallsElseABubbleAppearsInPlace) {
    struct Case {
        const char* name;
        bool stoneEntry;
        Vector3 offset;
        std::vector<std::string> falls;
    };
    const std::vector<Case> cases = {
        {"drawn from the table", true, {0, 0.75f, 0}, {"FallIntoSpawnPoint"}},
        {"no stone in the table", false, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.stoneEntry) {
            // The red default is switched off so that the stone is the table's one entry. In the
            // other case the table holds TestChip alone, and the generator makes its bubble
            // anyway.
            SetWeight(ChipName, ItemColor::Red, 0.0f);
            SetWeight(StoneChipSlotGenerator::StoneChipName, ItemColor::Blue, 1.0f);
        }
        // Three layers have the only weight, so the count is 3 whatever value is drawn.
        auto* generator = BuildBubbles({{"MaxBubbleLayers", "$f:3"}, {"LayerProbability_2", "$f:1"}});
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(GenerationStep(), 1);
        auto* stone = dynamic_cast<TestStone*>(generator->Slot()->Chip());
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->layer, 3);
        // The field builder shows one layer when it creates the chip; the drawn count is not shown.
        EXPECT_EQ(stone->shown, std::vector<int32_t>{1});
        EXPECT_EQ(stone->LocalPosition(), c.offset);
        EXPECT_EQ(stone->Falls(), c.falls);
    }
}

}  // namespace
