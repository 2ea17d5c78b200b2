// Spawn tables at run time: merging, restrictions, normalisation, the format upgrade, the
// range draw and the equable deal.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/EquablePool.h"
#include "board/generation/ProbabilityRuntime.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "tests/board/BoardFixtures.h"

namespace {

using game::ChipProbabilityInfo;
using game::ItemColor;
using game::LevelProbabilityInfo;
using game::ProbabilityInfoModification;
using game::ProbabilityRuntime;
using platform::Ref;

Ref<ChipProbabilityInfo> Chip(const std::string& name, std::vector<float> weights) {
    auto chip = std::make_shared<ChipProbabilityInfo>();
    chip->ChipName = name;
    chip->Probabilities = std::move(weights);
    return chip;
}

Ref<LevelProbabilityInfo> Table(std::vector<Ref<ChipProbabilityInfo>> chips) {
    auto info = std::make_shared<LevelProbabilityInfo>();
    info->Probabilities = std::move(chips);
    return info;
}

// "Name:colour" of every entry, in table order.
std::vector<std::string> Entries(const ProbabilityRuntime& runtime) {
    std::vector<std::string> out;
    for (const auto& p : runtime.Probabilities())
        out.push_back(p->ItemData.Name + ":" + std::to_string(static_cast<int>(p->ItemData.Color)));
    return out;
}

class ProbabilityTest : public board_test::CleanState {};

TEST_F(ProbabilityTest, NormalisesIntoConsecutiveRanges) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {0.1f, 0.1f, 0, 0.1f, 0, 0, 0})}), nullptr);
    ASSERT_EQ(Entries(runtime), (std::vector<std::string>{"SimpleChip:0", "SimpleChip:1", "SimpleChip:3"}));
    const auto& p = runtime.Probabilities();
    for (const auto& e : p) EXPECT_NEAR(e->NormalizedValue, 1.0f / 3, 1e-6f);
    EXPECT_EQ(p[0]->MinNormalized, 0.0f);
    EXPECT_EQ(p[1]->MinNormalized, p[0]->MaxNormalized);
    EXPECT_EQ(p[2]->MinNormalized, p[1]->MaxNormalized);
    EXPECT_NEAR(p[2]->MaxNormalized, 1.0f, 1e-6f);
    EXPECT_TRUE(runtime.IsValid());
}

TEST_F(ProbabilityTest, TinySumsAreNotStretchedToOne) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {0.002f, 0.003f})}), nullptr);
    EXPECT_FLOAT_EQ(runtime.Probabilities()[0]->NormalizedValue, 0.002f);
    EXPECT_FLOAT_EQ(runtime.Probabilities()[1]->MaxNormalized, 0.005f);
}

TEST_F(ProbabilityTest, FormatUpgradeRescalesTheSharedTableInPlace) {
    struct Case {
        std::vector<float> weights;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        {{100, 30}, {1.0f, 0.3f}},
        {{150}, {0.15f}},
        {{1, 0.5f}, {1, 0.5f}},
    };
    for (const auto& c : cases) {
        game::LevelDesign design;
        design.LevelProbabilityInfo = Table({Chip("SimpleChip", c.weights)});
        ProbabilityRuntime runtime(design.LevelProbabilityInfo, &design);
        const auto& stored = design.LevelProbabilityInfo->Probabilities[0]->Probabilities;
        ASSERT_EQ(stored.size(), c.expected.size());
        for (size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], c.expected[i], 1e-6f) << c.weights[0];
    }
}

TEST_F(ProbabilityTest, ModificationsReplaceAndAddChips) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1, 1, 1}), Chip("StoneChip", {0, 1})}), nullptr);
    auto modification = std::make_shared<ProbabilityInfoModification>();
    modification->ChangeProbability("SimpleChip", ItemColor::Blue, 1);
    modification->ChangeProbability("BombChip", ItemColor::Red, 0.5f);
    runtime.AddModification(modification);
    runtime.AddModification(modification);
    EXPECT_EQ(runtime.Modifications().size(), 1u);
    EXPECT_EQ(Entries(runtime), (std::vector<std::string>{"SimpleChip:2", "StoneChip:1", "BombChip:0"}));
    EXPECT_EQ(runtime.GetModification("BombChip"), modification);
    EXPECT_EQ(runtime.GetModification("StoneChip"), nullptr);
}

TEST_F(ProbabilityTest, RestrictionsRemoveChipsOrColours) {
    struct Case {
        std::vector<std::string> restrictions;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"SimpleChip"}, {"StoneChip:0"}},
        {{"SimpleChip_3"}, {"SimpleChip:0", "SimpleChip:1", "StoneChip:0"}},
        {{"SimpleChip_0", "SimpleChip_1", "Unknown_2"}, {"SimpleChip:3", "StoneChip:0"}},
    };
    for (const auto& c : cases) {
        ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1, 1, 0, 1}), Chip("StoneChip", {1})}), nullptr);
        for (const auto& r : c.restrictions) runtime.AddRestriction(r);
        EXPECT_EQ(Entries(runtime), c.expected) << c.restrictions[0];
        for (const auto& r : c.restrictions) runtime.RemoveRestriction(r);
        EXPECT_EQ(runtime.Probabilities().size(), 4u);
    }
}

TEST_F(ProbabilityTest, RestrictedColourThatIsNotANumberIsAFormatError) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1})}), nullptr);
    EXPECT_THROW(runtime.AddRestriction("SimpleChip_x"), platform::FormatError);
}

TEST_F(ProbabilityTest, QueriesOfMissingEntriesGiveZeros) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1, 3})}), nullptr);
    EXPECT_FLOAT_EQ(runtime.GetNormilizedValueFor("SimpleChip", ItemColor::Green), 0.75f);
    EXPECT_EQ(runtime.GetNormilizedValueFor("SimpleChip", ItemColor::Blue), 0.0f);
    const auto missing = runtime.GetProbability("StoneChip", ItemColor::Blue);
    EXPECT_EQ(missing->OriginalValue, 0.0f);
    EXPECT_EQ(missing->ItemData.Name, "StoneChip");
    EXPECT_EQ(runtime.Probabilities().size(), 2u);
    EXPECT_TRUE(runtime.HaveProbability("SimpleChip"));
    EXPECT_FALSE(runtime.HaveProbability("StoneChip"));
}

TEST_F(ProbabilityTest, RangeLookupAtTheEnds) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {0.1f, 0.1f, 0, 0.1f})}), nullptr);
    // The last range ending below 1 by rounding, as a float sum can.
    runtime.Probabilities().back()->MaxNormalized = 0.9999999f;
    const float firstEnd = runtime.Probabilities().front()->MaxNormalized;
    struct Case {
        float v;
        ItemColor expected;
    };
    const std::vector<Case> cases = {
        {0.0f, ItemColor::Red},           {1e-7f, ItemColor::Red},
        {firstEnd, ItemColor::Red},       {0.34f, ItemColor::Green},
        {0.9f, ItemColor::Yellow},        {0.99999994f, ItemColor::Yellow},
        {1.0f, ItemColor::Yellow},
    };
    for (const auto& c : cases) {
        const auto* hit = ProbabilityRuntime::FindHit(runtime.Probabilities(), c.v);
        ASSERT_NE(hit, nullptr) << c.v;
        EXPECT_EQ(hit->ItemData.Color, c.expected) << c.v;
    }
    EXPECT_EQ(ProbabilityRuntime::FindHit({}, 0.5f), nullptr);
}

TEST_F(ProbabilityTest, DrawAvoidingChipsTakesOneFurtherDrawAmongOthers) {
    ProbabilityRuntime runtime(Table({Chip("StoneChip", {1}), Chip("SimpleChip", {0, 0, 1e-6f, 1e-6f})}), nullptr);
    int draws = 0;
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    for (int seed = 0; seed < 20; ++seed) {
        game::ConsequentRandom::Init(seed);
        game::ItemData data;
        draws = 0;
        runtime.GetRandomExcept(data, {"StoneChip"});
        // Stone covers nearly all of [0, 1]: its hit is swapped for a simple chip.
        EXPECT_EQ(data.Name, "SimpleChip");
        EXPECT_EQ(draws, 2);
        draws = 0;
        game::ConsequentRandom::Init(seed);
        runtime.GetRandomExcept(data, {});
        EXPECT_EQ(data.Name, "StoneChip");
        EXPECT_EQ(draws, 1);
    }
    game::ConsequentRandom::ValueGenerated() -= count;
}

TEST_F(ProbabilityTest, DrawFromAnEmptyTableLogsAndThrows) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {0, 0})}), nullptr);
    EXPECT_FALSE(runtime.IsValid());
    platform::LogCapture log;
    game::ItemData data;
    EXPECT_THROW(runtime.GetRandomExcept(data, {}), platform::ArgumentError);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Can't create chip for value: "));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Probabilities: 0"));
}

TEST_F(ProbabilityTest, TextForm) {
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1, 1})}), nullptr);
    EXPECT_EQ(runtime.ToString(),
              "Probabilities: 2SimpleChip(Red) = OriginalValue: 1 Normalized:0.5 [0, 0.5]\n"
              "SimpleChip(Green) = OriginalValue: 1 Normalized:0.5 [0.5, 1]\n");
}

TEST_F(ProbabilityTest, ReplaceChipProbabilityEditsOneColour) {
    LevelProbabilityInfo info;
    info.ReplaceChipProbability("SimpleChip", ItemColor::Unknown, 0.4f, 1, 3);
    ASSERT_EQ(info.Probabilities.size(), 1u);
    EXPECT_EQ(info.Probabilities[0]->Probabilities[0], 0.4f);
    EXPECT_EQ(info.Probabilities[0]->MaxOnField[0], 3);
    info.ReplaceChipProbability("SimpleChip", ItemColor::Red, 0, 0, 0);
    EXPECT_TRUE(info.Probabilities.empty());
}

// The equable pool.

std::vector<Ref<game::Probability>> Weights(std::vector<float> weights) {
    std::vector<Ref<game::Probability>> out;
    for (size_t i = 0; i < weights.size(); ++i) {
        auto p = std::make_shared<game::Probability>("SimpleChip", static_cast<ItemColor>(i));
        p->OriginalValue = weights[i];
        out.push_back(p);
    }
    return out;
}

std::map<ItemColor, int> Counts(const std::vector<game::ItemData>& items) {
    std::map<ItemColor, int> out;
    for (const auto& item : items) ++out[item.Color];
    return out;
}

TEST_F(ProbabilityTest, PoolPassesHoldEachItemInProportion) {
    struct Case {
        std::vector<float> weights;
        std::vector<int> copies;
    };
    const std::vector<Case> cases = {
        {{1, 1}, {1, 1}},
        {{1, 0.5f, 0.25f}, {100, 50, 25}},
        {{0.3f, 0.1f}, {3, 1}},
        // 0.01f never becomes whole in float; the scale stops at three places.
        {{0.01f, 0.03f}, {10, 30}},
        {{0.0625f, 0.5f}, {63, 500}},
    };
    for (const auto& c : cases) {
        game::EquablePool pool(Weights(c.weights));
        const auto counts = Counts(pool.Items());
        int total = 0;
        for (size_t i = 0; i < c.copies.size(); ++i) {
            EXPECT_EQ(counts.count(static_cast<ItemColor>(i)) ? counts.at(static_cast<ItemColor>(i)) : 0, c.copies[i])
                << c.weights[0] << " colour " << i;
            total += c.copies[i];
        }
        EXPECT_EQ(pool.Capacity, total);
    }
}

TEST_F(ProbabilityTest, PoolDealsWithoutReplacementAndRefills) {
    game::ConsequentRandom::Init(7);
    game::EquablePool pool(Weights({1, 1}));
    const auto first = pool.GetItem();
    const auto second = pool.GetItem();
    EXPECT_NE(first.Color, second.Color);
    EXPECT_TRUE(pool.Items().empty());
    pool.GetItem();
    EXPECT_EQ(pool.Items().size(), 1u);
}

TEST_F(ProbabilityTest, PoolDealIsFixedBySeed) {
    const auto deal = [](int seed) {
        game::ConsequentRandom::Init(seed);
        game::EquablePool pool(Weights({0.5f, 0.3f, 0.2f}));
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) out.push_back(static_cast<int>(pool.GetItem().Color));
        return out;
    };
    EXPECT_EQ(deal(42), deal(42));
    EXPECT_NE(deal(42), deal(43));
    // One whole pass deals exactly the weights.
    game::ConsequentRandom::Init(42);
    game::EquablePool pool(Weights({0.5f, 0.3f, 0.2f}));
    std::map<ItemColor, int> dealt;
    for (int i = 0; i < pool.Capacity; ++i) ++dealt[pool.GetItem().Color];
    EXPECT_EQ(dealt, (std::map<ItemColor, int>{{ItemColor::Red, 5}, {ItemColor::Green, 3}, {ItemColor::Blue, 2}}));
}

TEST_F(ProbabilityTest, PredefinedColoursAreSkipped) {
    game::ConsequentRandom::Init(3);
    game::EquablePool pool(Weights({1, 1}));
    pool.AddPredefined({{ItemColor::Red, 2}, {ItemColor::Blue, 0}});
    EXPECT_EQ(pool.PredefinedLeft(ItemColor::Red), 2);
    EXPECT_EQ(pool.PredefinedLeft(ItemColor::Blue), 0);
    // Two Reds are skipped whatever the order, so the first two deals are Green.
    EXPECT_EQ(pool.GetItem().Color, ItemColor::Green);
    EXPECT_EQ(pool.GetItem().Color, ItemColor::Green);
}

TEST_F(ProbabilityTest, RuntimeDealsThroughItsPoolAndRestartsOnChange) {
    game::ConsequentRandom::Init(11);
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {1, 1, 1})}), nullptr);
    EXPECT_EQ(runtime.EquablePoolCapacity(), 3);
    game::ItemData data;
    std::map<ItemColor, int> dealt;
    for (int i = 0; i < 3; ++i) ++dealt[runtime.GetRandom(data).Color];
    EXPECT_EQ(dealt.size(), 3u);
    runtime.AddRestriction("SimpleChip_0");
    EXPECT_EQ(runtime.EquablePoolCapacity(), 2);
    for (int i = 0; i < 6; ++i) EXPECT_NE(runtime.GetRandom(data).Color, ItemColor::Red);
}

}  // namespace

namespace {

class BadWeightTest : public board_test::CleanState {};

std::string DesignWithFirstWeight(const std::string& weight) {
    return R"({"Name":"Broken","LevelProbabilityInfo":{"Probabilities":[{"ChipName":"SimpleChip",)"
           R"("Probabilities":[)" +
           weight + R"(,0.5,0,0,0,0,0]}]}})";
}

TEST_F(BadWeightTest, ADesignsUnusableWeightIsDroppedWithAnErrorAndTheRestOfTheTableKept) {
    struct Case {
        const char* text;
        const char* error;  // what the one logged error says; none when nothing is logged
    };
    const char* dropped = "chip \"SimpleChip\" colour 0";
    // 1e39 is past float range: it does not read as a float at all (as infinity it would keep
    // the upgrade looping), so the weight keeps its default 0 and the reader names the field.
    const std::vector<Case> cases = {{"1e39", "Probabilities[0]: the number does not fit its field"},
                                     {"-1", dropped},
                                     {"1e30", dropped},
                                     {"1000001", dropped},
                                     {"0", nullptr}};
    for (const auto& c : cases) {
        platform::LogCapture log;
        auto design = game::LevelDesign::Load(DesignWithFirstWeight(c.text));
        ASSERT_TRUE(design) << c.text;
        EXPECT_EQ(log.Count(platform::LogType::Error), c.error ? 1 : 0) << c.text;
        if (c.error) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << c.text;
        }
        EXPECT_EQ(log.Contains(platform::LogType::Error, "\"Broken\""), c.error != nullptr) << c.text;
        ProbabilityRuntime runtime(design->LevelProbabilityInfo, design.get());
        EXPECT_EQ(Entries(runtime), std::vector<std::string>{"SimpleChip:1"}) << c.text;
        EXPECT_EQ(runtime.EquablePoolCapacity(), 5) << c.text << ": 0.5 at one decimal place";
    }
}

TEST_F(BadWeightTest, TablesAndModificationsBuiltInCodeAreCheckedWhenTheyReachARunTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    platform::LogCapture log;
    ProbabilityRuntime runtime(Table({Chip("SimpleChip", {nan, inf, 0.5f})}), nullptr);
    EXPECT_EQ(Entries(runtime), std::vector<std::string>{"SimpleChip:2"});
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "unusable spawn weight"), 2);

    // A modification is in the table's units: its old-format weights get the same upgrade.
    auto modification = std::make_shared<ProbabilityInfoModification>();
    modification->ChangeProbability("StoneChip", ItemColor::Red, 50);
    modification->ChangeProbability("StoneChip", ItemColor::Green, inf);
    runtime.AddModification(modification);
    EXPECT_EQ(Entries(runtime), (std::vector<std::string>{"SimpleChip:2", "StoneChip:0"}));
    EXPECT_NEAR(runtime.GetProbability("StoneChip", ItemColor::Red)->OriginalValue, 0.5f, 1e-6f);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "unusable spawn weight"), 3);

    // A weight broken after the checks never spawns and never stalls a recalculation.
    modification->ChangeProbability("StoneChip", ItemColor::Red, nan);
    runtime.Recalculate();
    EXPECT_EQ(Entries(runtime), std::vector<std::string>{"SimpleChip:2"});
}

TEST_F(BadWeightTest, StoredModificationsAreReadWithTheSameChecks) {
    platform::LogCapture log;
    auto read = ProbabilityInfoModification::Read(
        R"({"_restrictedChips":["StoneChip"],"_modifications":[{"ChipName":"SimpleChip","Probabilities":[-3,1]}]})",
        "generator at 2x3");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RestrictedChips(), std::vector<std::string>{"StoneChip"});
    EXPECT_EQ(read->Modifications()[0]->Probabilities, (std::vector<float>{0, 1}));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "generator at 2x3: chip \"SimpleChip\" colour 0"));

    EXPECT_FALSE(ProbabilityInfoModification::Read("{\"_modifications\":[", "generator at 0x0"));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "generator at 0x0: spawn modification is not readable"));
}

TEST_F(BadWeightTest, APoolPassIsBoundedWhateverTheWeights) {
    // Left unscaled, 500000 at three decimal places would be half a billion copies.
    platform::LogCapture log;
    game::EquablePool pool(Weights({500000, 0.125f}));
    EXPECT_LE(pool.Capacity, game::EquablePool::MaxCapacity + 2);
    const auto counts = Counts(pool.Items());
    EXPECT_EQ(counts.at(static_cast<ItemColor>(1)), 1) << "a positive weight keeps one copy";
    EXPECT_GT(counts.at(static_cast<ItemColor>(0)), game::EquablePool::MaxCapacity - 2);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "too large"));
}

}  // namespace
