// Baking and shuffling the match-3 field (x marks a chip without a colour): the same seed gives the same colours and deal, a
// design without uncoloured chips is left alone, the repaint fallback and its lone-colour
// edge, bad colour data, an immovable field, and the chips a shuffle must not deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/engine/ConsequentRandom.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "match3/rules/Baker.h"
#include "match3/rules/MoveAnalizer.h"
#include "tests/match3/rules/MatchFixture.h"

namespace {

using game::ItemColor;
using match_test::MatchField;

char Letter(ItemColor color) {
    switch (color) {
        case ItemColor::Red: return 'R';
        case ItemColor::Green: return 'G';
        case ItemColor::Blue: return 'B';
        case ItemColor::Yellow: return 'Y';
        case ItemColor::Purple: return 'P';
        case ItemColor::Universal: return 'U';
        case ItemColor::Unknown: return 'x';
        default: return '*';
    }
}

class BakerTest : public MatchField {
protected:
    // The level's colours and a spawn table of plain chips with the given weights per colour.
    void Colors(std::optional<std::vector<ItemColor>> colors, std::vector<float> weights) {
        design = std::make_shared<game::LevelDesign>();
        design->colorsToGenerate = std::move(colors);
        auto chip = std::make_shared<game::ChipProbabilityInfo>();
        chip->ChipName = game::samples::SimpleChipName;
        chip->Probabilities = std::move(weights);
        auto table = std::make_shared<game::LevelProbabilityInfo>();
        table->Probabilities = {chip};
        registry->FieldAssistant->MainProbabilityRuntime =
            platform::MakeRef<game::ProbabilityRuntime>(table, design.get());
    }
    // Rows from the top, as drawn.
    std::string Text(int width, int height) {
        std::string text;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                game::AChip* chip = SlotAt(x, y)->Chip();
                const game::IColored* colored = chip ? chip->Colored() : nullptr;
                text += colored ? Letter(colored->Color()) : '.';
            }
            text += '/';
        }
        return text;
    }
    game::Baker& Baker() {
        if (!rule->Baker) rule->Baker = platform::MakeRef<game::Baker>(rule.Get());
        return *rule->Baker;
    }
    bool HasMove() {
        rule->MoveAnalizer->FindMoves();
        return Data().Moves.Count() > 0;
    }

    platform::Ref<game::LevelDesign> design;
};

const std::vector<ItemColor> RGB = {ItemColor::Red, ItemColor::Green, ItemColor::Blue};


TEST_F(BakerTest, TheSameSeedBakesAndDealsTheSameField) {
    std::string first;
    std::string second;
    for (std::string* out : {&first, &second}) {
        if (out == &second) {
            TearDown();
            SetUp();
        }
        game::ConsequentRandom::Init(11);
        Draw({"xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx"});
        Colors(RGB, {1, 1, 1});
        rule->BakeField();
        const std::string baked = Text(6, 5);
        EXPECT_EQ(baked.find('x'), std::string::npos) << baked;
        EXPECT_FALSE(Analizer().HasAnySolution(rule.Get())) << baked;
        EXPECT_TRUE(HasMove()) << baked;
        EXPECT_TRUE(rule->Baker->Shuffle(0));
        *out = baked + "|" + Text(6, 5);
    }
    EXPECT_EQ(first, second);
}

TEST_F(BakerTest, ADesignWithoutUncolouredChipsKeepsItsReadyMatch) {
    Draw({"RGB", "RGB", "RGY"});
    Colors(RGB, {1, 1, 1});
    const std::string before = Text(3, 3);
    rule->BakeField();
    EXPECT_EQ(Text(3, 3), before);
    EXPECT_TRUE(rule->Baker->AvailableMap.Empty());
}

// A table dealing only one colour makes the bake repaint; a level with that colour alone has
// nothing to repaint with and keeps it, rather than take a colour the level does not have.
TEST_F(BakerTest, RepaintsWhenNoSwapBreaksAMatchButNeverIntoAColourTheLevelLacks) {
    struct Case {
        std::vector<ItemColor> colors;
        std::vector<float> weights;
        bool expectRepaint;
        std::string expected;  // empty: any field without a match
    } cases[] = {
        {{ItemColor::Red, ItemColor::Green}, {1, 0, 0}, true, ""},
        {{ItemColor::Blue}, {0, 0, 1}, false, "BBB/"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        game::ConsequentRandom::Init(3);
        Draw({"xxx"});
        Colors(c.colors, c.weights);
        rule->BakeField();
        const std::string text = Text(3, 1);
        if (c.expected.empty())
            EXPECT_FALSE(Analizer().HasAnySolution(rule.Get())) << text;
        else
            EXPECT_EQ(text, c.expected);
        EXPECT_EQ(rule->Baker->RepaintedChips() > 0, c.expectRepaint) << text;
    }
}

TEST_F(BakerTest, BadColourDataLeavesTheChipsAsTheyAre) {
    struct Case {
        const char* name;
        std::optional<std::vector<ItemColor>> colors;
        std::vector<float> weights;
    } cases[] = {
        {"no colours to generate", std::nullopt, {1, 1, 1}},
        {"an empty table", RGB, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Draw({"xxx", "Rxx"});
        Colors(c.colors, c.weights);
        rule->BakeField();
        EXPECT_EQ(Text(3, 2), "xxx/Rxx/") << c.name;
    }
    TearDown();
    SetUp();
    Draw({"xxx"});
    rule->BakeField();  // no spawn table at all
    EXPECT_EQ(Text(3, 1), "xxx/");
}

TEST_F(BakerTest, AFieldThatCannotBeMadePlayableFailsWithoutDrawingPastItsLastDeal) {
    // Two colours on 2 by 2: no line of three can ever stand there.
    Draw({"RG", "GR"});
    Colors(RGB, {1, 1, 1});
    game::ConsequentRandom::Init(5);
    EXPECT_FALSE(Baker().Shuffle(0));
    int draws = 0;
    platform::Delegate<void(double)> count = [&](double) { ++draws; };
    game::ConsequentRandom::ValueGenerated() += count;
    EXPECT_FALSE(Baker().Shuffle(game::Baker::MaxShuffleIteration + 1));
    game::ConsequentRandom::ValueGenerated() -= count;
    EXPECT_EQ(draws, 0);
    std::string text = Text(2, 2);
    std::sort(text.begin(), text.end());
    EXPECT_EQ(text, "//GGRR");
}

TEST_F(BakerTest, CoveredAndUniversalChipsAreNotDealt) {
    Draw({"RGBYP", "GBUPR", "BYPRG", "YPRGB"});
    CoverAt(0, 0);
    Colors(RGB, {1, 1, 1});
    game::AChip* covered = SlotAt(0, 0)->Chip();
    game::AChip* universal = SlotAt(2, 2)->Chip();
    game::ConsequentRandom::Init(8);
    Baker().Shuffle(0);
    EXPECT_EQ(SlotAt(0, 0)->Chip(), covered);
    EXPECT_EQ(SlotAt(2, 2)->Chip(), universal);
    EXPECT_FALSE(Baker().AvailableMap.Contains(covered));
    EXPECT_FALSE(Baker().AvailableMap.Contains(universal));
    EXPECT_EQ(Baker().AvailableMap.Count(), 18);
}

}  // namespace
