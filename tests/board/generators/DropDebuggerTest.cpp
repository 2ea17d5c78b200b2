// The generation debugger: sampling what the generators would produce, and the per-frame count
// of the field's plain chips by colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/DropDebugger.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotGenerator.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "platform/log/Log.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::DropDebugger;
using game::ItemColor;
using platform::Dictionary;
using platform::GameObject;
using platform::Handle;

const std::string Plain(game::samples::SimpleChipName);

// Keeps the map's iteration order, so comparing the result checks where an entry stands as well as
// its count.
std::vector<std::pair<ItemColor, int32_t>> Entries(const Dictionary<ItemColor, int32_t>& map) {
    std::vector<std::pair<ItemColor, int32_t>> out;
    for (const auto& pair : map) out.emplace_back(pair.Key, pair.Value);
    return out;
}

// SetUp leaves a grid, a design of three colours and an empty weight table. A test adds its
// weights first and then calls Play, which builds the field's spawn table from them.
class DropDebuggerTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(3, 3);
        game::ConsequentRandom::Init(11);
        design = platform::MakeRef<game::LevelDesign>();
        design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        debugger = GameObject::Create("Editor")->AddComponent<DropDebugger>();
    }

    // The session's design and the field's main spawn table drawn from its weights.
    void Play() {
        // The session has to exist before its design can be replaced, so it is started first.
        StartSession(true);
        registry->SessionAssistant->CurrentSession()->Design = design;
        registry->FieldAssistant->MainProbabilityRuntime =
            platform::MakeRef<game::ProbabilityRuntime>(design->LevelProbabilityInfo, design.get());
    }
    void Weight(std::string_view chip, ItemColor color, float weight) {
        design->LevelProbabilityInfo->ReplaceChipProbability(chip, color, weight, 0, 0);
    }
    // Places the generator straight into the slot; no design cell is involved.
    void GeneratorAt(int x, int y) {
        auto* generator = Make<game::SlotGenerator>(game::samples::GeneratorName, "generator");
        generator->Setup(SlotAt(x, y), {1, 1});
    }
    game::SimpleChip* PlainAt(int x, int y, ItemColor color) {
        auto* chip = Make<game::SimpleChip>(Plain, "plain");
        chip->Setup(SlotAt(x, y), {1, 1});
        game::ASlotContent::Repaint(chip, color);
        return chip;
    }

    platform::Ref<game::LevelDesign> design;
    Handle<DropDebugger> debugger;
};

// Two generators over an even pool of two colours: every pass deals each colour once, so 15
// rounds give 15 of each; a colour the design does not generate is counted after the design's.
TEST_F(DropDebuggerTest, SamplingCountsEveryGeneratorsDrawsByColour) {
    struct Case {
        const char* name;
        ItemColor second;
        // Expected entries in the counter's own order. A colour that was not drawn still has its
        // entry, with 0.
        std::vector<std::pair<ItemColor, int32_t>> counts;
    } cases[] = {
        {"design colours",
         ItemColor::Green,
         {{ItemColor::Red, 15}, {ItemColor::Green, 15}, {ItemColor::Blue, 0}}},
        {"a colour beyond the design",
         ItemColor::Yellow,
         {{ItemColor::Red, 15}, {ItemColor::Green, 0}, {ItemColor::Blue, 0}, {ItemColor::Yellow, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, or the generators of the case before would be sampled
        // too. Calling TearDown first keeps these calls paired with the ones the test framework
        // makes around the body.
        TearDown();
        SetUp();
        Weight(Plain, ItemColor::Red, 1.0f);
        Weight(Plain, c.second, 1.0f);
        Play();
        GeneratorAt(0, 2);
        GeneratorAt(2, 2);
        // Starts after the scene is built, so the list compared below holds what the sampling
        // itself logs.
        platform::LogCapture log;
        debugger->CheckPureGeneration();

        EXPECT_EQ(debugger->_generators.size(), 2u);
        EXPECT_EQ(Entries(debugger->_colorsCounter), c.counts);
        std::vector<std::string> lines;
        for (const auto& [color, count] : c.counts)
            lines.push_back(platform::Format("{0}: {1}", color, count));
        // Two generators times 15 rounds make 30, which is also the sum of the counts above.
        lines.push_back("total generated:30");
        lines.push_back("total pools:5");
        EXPECT_EQ(log.Texts(platform::LogType::Log), lines);
        EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    }
}

// The weight and the generator are in place and Play is left out, so the absent session is what
// stops the sampling. The totals are not logged either.
TEST_F(DropDebuggerTest, SamplingOutOfSessionDoesNothing) {
    Weight(Plain, ItemColor::Red, 1.0f);
    GeneratorAt(0, 2);
    platform::LogCapture log;
    debugger->CheckPureGeneration();
    EXPECT_EQ(debugger->_colorsCounter.Count(), 0);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

// Only while tracking, only plain chips on active slots, one entry per colour of the table's
// "SimpleChip" row; none without that row.
TEST_F(DropDebuggerTest, TrackingCountsThePlainChipsOnTheFieldEachFrame) {
    Weight(Plain, ItemColor::Red, 1.0f);
    Weight(Plain, ItemColor::Blue, 1.0f);
    Play();
    PlainAt(0, 0, ItemColor::Red);
    PlainAt(1, 0, ItemColor::Red);
    PlainAt(2, 0, ItemColor::Blue);
    PlainAt(0, 1, ItemColor::Green);
    PlainAt(1, 1, ItemColor::Blue);
    // Two blue chips now lie on the field, but the one in this switched-off slot must not count,
    // so Blue is expected to be 1.
    SlotAt(1, 1)->ChangeActive(false, false);
    ChipAt(2, 1)->color = ItemColor::Red;  // not a plain chip

    StepFixed(1);
    EXPECT_EQ(debugger->SimpleChipsMap.Count(), 0);

    debugger->_isTracking = true;
    StepFixed(1);
    // The row holds an entry for colours without a weight too, so the expected size comes from the
    // row and not from the two weights set above. Green is counted and Yellow is present with 0
    // for the same reason.
    const int32_t colours =
        static_cast<int32_t>(design->LevelProbabilityInfo->Probabilities[0]->Probabilities.size());
    ASSERT_EQ(debugger->SimpleChipsMap.Count(), colours);
    EXPECT_EQ(debugger->SimpleChipsMap.At(ItemColor::Red), 2);
    EXPECT_EQ(debugger->SimpleChipsMap.At(ItemColor::Green), 1);
    EXPECT_EQ(debugger->SimpleChipsMap.At(ItemColor::Blue), 1);
    EXPECT_EQ(debugger->SimpleChipsMap.At(ItemColor::Yellow), 0);

    // The map is counted afresh each frame: the two red chips and this one give 3, where adding to
    // the last frame's 2 would give 5.
    PlainAt(2, 2, ItemColor::Red);
    StepFixed(1);
    EXPECT_EQ(debugger->SimpleChipsMap.At(ItemColor::Red), 3);

    // Renaming the row takes the "SimpleChip" row away while the chips stay on the field. The map
    // must then be emptied, not left with the last frame's counts.
    design->LevelProbabilityInfo->Probabilities[0]->ChipName = "StoneChip";
    StepFixed(1);
    EXPECT_EQ(debugger->SimpleChipsMap.Count(), 0);
}

}  // namespace
