/*
 * Checks that terms are looked up in the current language, that loading a new table keeps or
 * replaces that language sensibly, and that labels follow it. LocalizationManager is reached
 * through static calls, so the fixture loads the same table before each test. Localize connects
 * the two sides: it turns a term and its parameters into the text of the TextLabel on the same
 * object, and does so again when the language changes.
 */
#include <gtest/gtest.h>

#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace platform {
namespace {

// The gaps are deliberate: German is disabled, and gui/Empty has an empty English text but no
// Russian one. gui/coin is a term that also serves as a parameter of gui/Coins.
constexpr const char* kTable = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "Russian", "code": "ru"},
                {"name": "German", "code": "de", "enabled": false}],
  "terms": {
    "gui/ButtonYes": {"en": "Yes", "ru": "Da"},
    "gui/Empty": {"en": ""},
    "gui/Coins": {"en": "You have {[count]} {[unit]}", "ru": "U vas {[count]} {[unit]}"},
    "gui/coin": {"en": "coins", "ru": "monet"}
  }
})";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LocalizationManager::LoadTerms(kTable)); }
    // Built with the fixture, so it exists before SetUp loads the table and lasts until after the
    // test body.
    Runtime rt;
};

TEST_F(LocalizationTest, LookupsInTheCurrentLanguage) {
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("gui/ButtonYes"), std::optional<std::string>("Yes"));
    EXPECT_EQ(LocalizationManager::GetTranslation("gui/Empty"), std::optional<std::string>(""));  // empty is a text
    EXPECT_EQ(LocalizationManager::GetTranslation("gui/Missing"), std::nullopt);
    // The table lists only "ru", so a code with a region still finds its language.
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguageCode("ru-RU"));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Russian");
    EXPECT_EQ(LocalizationManager::GetTranslation("gui/Empty"), std::nullopt);  // no Russian text
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("German"));            // disabled
    EXPECT_EQ(LocalizationManager::GetAllLanguagesCode(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(LocalizationManager::GetLanguageFromCode("en-GB"), "English");
    // An unknown code gives an empty name, not an error.
    EXPECT_EQ(LocalizationManager::GetLanguageFromCode("fr"), "");
}

TEST_F(LocalizationTest, MalformedTableIsLoggedAndTheOldOneKept) {
    LogCapture capture;
    EXPECT_FALSE(LocalizationManager::LoadTerms("{\"terms\": {"));
    // This is valid JSON but not an object, so it is refused like the broken text above. Each
    // refusal logs one error, hence the count of 2.
    EXPECT_FALSE(LocalizationManager::LoadTerms("[1, 2]"));
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_EQ(LocalizationManager::GetTranslation("gui/ButtonYes"), std::optional<std::string>("Yes"));
}

TEST_F(LocalizationTest, AReloadKeepsTheCurrentLanguageUnderTheCodeTheNewTableGivesIt) {
    struct Case {
        const char* table;
        const char* language;
        const char* code;
    };
    const Case cases[] = {
        {R"({"languages": [{"name": "English", "code": "en"}, {"name": "Russian", "code": "ru-RU"}],
             "terms": {"gui/ButtonYes": {"ru-RU": "Da"}}})",
         "Russian", "ru-RU"},
        {R"({"languages": [{"name": "Russian", "code": "ru", "enabled": false},
                           {"name": "English", "code": "en"}],
             "terms": {"gui/ButtonYes": {"en": "Yes"}}})",
         "English", "en"},
        // A language without a name or code cannot be chosen; the next one is.
        {R"({"languages": [{"name": "", "code": "uk"}, {"name": "English", "code": ""},
                           {"name": "German", "code": "de"}],
             "terms": {"gui/ButtonYes": {"de": "Ja"}}})",
         "German", "de"},
    };
    for (const Case& c : cases) {
        // Going back to the first table and to Russian gives each case the same start, whatever
        // the one before it left. The order matters, as Russian can only be chosen once a table
        // offers it.
        ASSERT_TRUE(LocalizationManager::LoadTerms(kTable));
        ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("Russian"));
        ASSERT_TRUE(LocalizationManager::LoadTerms(c.table)) << c.table;
        // The language is carried over by name: Russian stays chosen although its code changes
        // from "ru" to "ru-RU". If it is disabled or gone, the first usable language takes over.
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.language) << c.table;
        EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.code) << c.table;
        // Shows that lookups use the new code, since the first table stores its text under "ru-RU"
        // alone.
        EXPECT_TRUE(LocalizationManager::GetTranslation("gui/ButtonYes").has_value()) << c.table;
    }
}

TEST_F(LocalizationTest, LabelsRelocaliseOnALanguageChange) {
    auto go = GameObject::Create("label", TransformKind::Rect);
    auto label = go->AddComponent<TextLabel>();
    label->set_text("placeholder");
    auto loc = go->AddComponent<Localize>();
    // With this set, a parameter value that names a term is translated too: "gui/coin" becomes
    // "coins", while "5" names no term and is used as it is.
    loc->localizeParameters = true;
    loc->SetParameter("count", "5");
    loc->SetParameter("unit", "gui/coin");
    loc->SetTerm("gui/Coins");
    EXPECT_EQ(label->text(), "You have 5 coins");
    int changes = 0;
    LocalizationManager::OnLocalizeEvent() += [&] { ++changes; };
    LocalizationManager::SetCurrentLanguage("Russian");
    // Both the sentence and the parameter inside it have to be looked up again, or the old "coins"
    // would remain.
    EXPECT_EQ(label->text(), "U vas 5 monet");
    EXPECT_EQ(changes, 1);
    LocalizationManager::SetCurrentLanguage("Russian");  // no change, no event
    EXPECT_EQ(changes, 1);
    // A disabled label stops following; enabling catches up.
    loc->set_enabled(false);
    LocalizationManager::SetCurrentLanguage("English");
    EXPECT_EQ(label->text(), "U vas 5 monet");
    loc->set_enabled(true);
    EXPECT_EQ(label->text(), "You have 5 coins");
    // A term without text leaves the label alone.
    loc->SetTerm("gui/Missing");
    EXPECT_EQ(label->text(), "You have 5 coins");
}

}  // namespace
}  // namespace platform
