// Localised text by token: fallback phrases, the parameter form and the presence test.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/localization/LocalizationHelper.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/random/EngineRandom.h"

using namespace game;

namespace {

// Looks up text by token in a term table, with a randomly drawn common phrase standing in for a
// token that has none. Each test starts from the default table filled in SetUp, whose three
// common_phrases entries are the pool of fallbacks. Forcing the next random number selects a
// phrase, and the registered static state is reset after each test.
class LocalizationHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        terms = &LocalizationHelper::DefaultTermTable();
        terms->Set("gui/ButtonYes", "Yes");
        terms->Set("gui/Empty", "");
        // Holds the placeholder twice and once in upper case, to show that all exact matches are
        // replaced and that case counts.
        terms->Set("gui/Reward", "Take %val% now, %val%! Not %VAL%.");
        terms->Set("common_phrases/phrase_1", "Hmm %val%");
        terms->Set("common_phrases/phrase_2", "Well");
        terms->Set("common_phrases/phrase_3", "Oh");
    }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
    InMemoryTermTable* terms = nullptr;
};

TEST_F(LocalizationHelperTest, ATokenWithTextIsAnsweredAsItStandsEvenWhenEmpty) {
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/ButtonYes"), "Yes");
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Empty"), "");
    EXPECT_EQ(platform::EngineRandom::PendingForced(), 0);
    std::string text = "stale";
    // An empty text counts as not localised here, although GetStringByToken returns it without a
    // fallback. The output is overwritten even when the answer is false, so "stale" is gone.
    EXPECT_FALSE(LocalizationHelper::HasLocalization("gui/Empty", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(LocalizationHelper::HasLocalization("gui/Missing", text));
    EXPECT_TRUE(LocalizationHelper::HasLocalization("gui/ButtonYes", text));
    EXPECT_EQ(text, "Yes");
}

TEST_F(LocalizationHelperTest, AMissingTokenFallsBackToTheDrawnCommonPhrase) {
    const char* expected[] = {"Hmm %val%", "Well", "Oh"};
    // Drawn number i selects phrase_(i+1), so 0 gives "Hmm %val%". This form leaves the
    // placeholder unfilled.
    for (int i = 0; i < 3; ++i) {
        platform::EngineRandom::ForceInt(i);
        EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Missing"), expected[i]);
    }
    std::set<std::string> seen;
    // These draws are not forced. If they are even and independent, the chance of missing one of
    // three phrases in 60 draws is about 3 * (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) seen.insert(LocalizationHelper::GetStringByToken("gui/Missing"));
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LocalizationHelperTest, TheParameterFormReplacesEveryExactOccurrence) {
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Reward", "val", "5"), "Take 5 now, 5! Not %VAL%.");
    platform::EngineRandom::ForceInt(0);
    // The parameter is filled in after the fallback is chosen, so it reaches the drawn phrase too;
    // "Well" has no placeholder and stays unchanged.
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Missing", "val", "7"), "Hmm 7");
    platform::EngineRandom::ForceInt(1);
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Missing", "val", "7"), "Well");
}

TEST_F(LocalizationHelperTest, WithNoTextAnywhereBothFormsGiveTheEmptyText) {
    // Clearing the table removes the common phrases as well, so the fallback has nothing to draw
    // from.
    terms->Clear();
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Missing"), "");
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Missing", "val", "7"), "");
}

// Has a text for any term, so a lookup through it never needs a fallback.
class FixedTable final : public ITermTable {
public:
    std::optional<std::string> GetTranslation(std::string_view term) const override {
        // The parentheses matter: with braces, 1 and '[' would become two characters.
        std::string text(1, '[');
        text.append(term).push_back(']');
        return text;
    }
};

TEST_F(LocalizationHelperTest, AnotherTableCanBePutInPlaceAndTakenAway) {
    LocalizationHelper::SetTermTable(std::make_shared<FixedTable>());
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/ButtonYes"), "[gui/ButtonYes]");
    // The default table cannot be asked for while another one is in place.
    EXPECT_THROW(LocalizationHelper::DefaultTermTable(), platform::MisuseError);
    // Null brings the default table back, so the answer no longer has brackets.
    LocalizationHelper::SetTermTable(nullptr);
    EXPECT_EQ(LocalizationHelper::GetStringByToken("gui/Empty", "x", "y"), "");
}

}  // namespace
