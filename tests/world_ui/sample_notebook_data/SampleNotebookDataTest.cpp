// The notebook pages' sample data read as the pages read it: the ratings rows of the game's
// journal over the sample table in their order, promotions through the sample statuses, the two cards with their artwork and
// headers, and the chapter contacts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities_common/TrackableConfig.h"
#include "activities/journal/Journal.h"
#include "activities/offers/OffersHelper.h"
#include "content/activities/SampleDailyBonus.h"
#include "content/world/SampleCollections.h"
#include "content/world/SampleJournal.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/CardSaveData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world/sequencer/NotebookContacts.h"
#include "world_ui/notebook/CardsCollectionStore.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/RatingEntry.h"

namespace {

namespace samples = game::samples;
using game::Journal;
using game::RatingData;
using game::ReputationStatus;
using platform::GameObject;
using platform::Handle;

Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    auto object = GameObject::Create(name, platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

std::string SpriteName(const Handle<platform::Image>& image) { return image && image->sprite ? image->sprite->name : "none"; }

class SampleNotebookData : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<platform::Dictionary<std::string, std::string>>();
        Data().ReplaceKeyValueData(store);
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        samples::AddSampleJournalTerms(terms);
        samples::AddSampleCollectionTerms(terms);
    }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static game::PlayerDataContext& Data() { return *R().playerData(); }

    // The journal the game keeps, over the sample table it ships, from no saved journal.
    static std::unique_ptr<Journal> GamesJournal() {
        game::OffersHelper::LoadTrackableConfig();
        if (game::TrackableConfig* saved = game::TrackableConfig::Saved()) saved->JournalData.reset();
        auto journal = std::make_unique<Journal>(samples::SampleJournalDefaults(), samples::SampleJournalCeils());
        journal->Load();
        return journal;
    }

    // A term the pages would otherwise fill with a random common phrase.
    static std::string Term(const std::string& token) {
        std::string text;
        EXPECT_TRUE(game::LocalizationHelper::HasLocalization(token, text)) << token << " has no text";
        return text;
    }

    platform::harness::TestRuntime runtime;
    platform::Ref<platform::Dictionary<std::string, std::string>> store;
};

struct Row {
    std::string number, name, status, rating;
};

TEST_F(SampleNotebookData, TheGamesJournalListsTheSampleWorldsInOrderWithNamedRows) {
    const std::unique_ptr<Journal> owned = GamesJournal();
    Journal& journal = *owned;
    Journal::set_SharedInstance(&journal);
    EXPECT_FALSE(journal.IsStarted()) << "the player's world has no points before its first promotion";

    // Each row as the ratings list fills it: rank, localised name and status, absolute rating.
    auto object = GameObject::Create("Row", platform::TransformKind::Rect);
    auto entry = object->AddComponent<game::RatingEntry>();
    entry->_number = Child(object, "Number")->AddComponent<platform::TextLabel>();
    entry->_worldName = Child(object, "Name")->AddComponent<platform::TextLabel>();
    entry->_status = Child(object, "Status")->AddComponent<platform::TextLabel>();
    entry->_rating = Child(object, "Rating")->AddComponent<platform::TextLabel>();
    const auto rows = [&] {
        std::vector<Row> shown;
        const std::vector<RatingData> sorted = journal.GetSortedData();
        for (size_t i = 0; i < sorted.size(); ++i) {
            Term("gui/journal_world_" + sorted[i].Id);
            Term("gui/journal_status_" + platform::EnumInfo<ReputationStatus>::ToString(sorted[i].Status));
            entry->UpdateData(static_cast<int>(i) + 1, sorted[i]);
            shown.push_back({entry->_number->text(), entry->_worldName->text(), entry->_status->text(), entry->_rating->text()});
        }
        return shown;
    };
    const auto expectRows = [](const std::vector<Row>& shown, const std::vector<Row>& expected, const char* when) {
        ASSERT_EQ(shown.size(), expected.size()) << when;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].number, expected[i].number) << when << ", row " << i;
            EXPECT_EQ(shown[i].name, expected[i].name) << when << ", row " << i;
            EXPECT_EQ(shown[i].status, expected[i].status) << when << ", row " << i;
            EXPECT_EQ(shown[i].rating, expected[i].rating) << when << ", row " << i;
        }
    };
    expectRows(rows(),
               {{"1", "Mirewick", "Rusty splendour", "220"},
                {"2", "Lumenvale", "Abandoned park", "130"},
                {"3", "Brassport", "Ruins", "80"},
                {"4", "Dideredor", "Ruins", "0"}},
               "at the start");

    // The promotion tab's labels all have their texts.
    for (const char* token : {"gui/journal_current_status", "gui/journal_promo_nextstatus",
                              "gui/journal_promo_maxstatus_description", "gui/journal_promo_slider_value",
                              "gui/journal_promo_purchase_button", "merge/energy_offer_button_free"})
        Term(token);
    for (ReputationStatus status : platform::EnumInfo<ReputationStatus>::GetValues())
        Term("gui/journal_status_" + platform::EnumInfo<ReputationStatus>::ToString(status));

    // A promotion past the first ceiling moves the player's world up two places.
    journal.ApplyPromo(111);
    EXPECT_TRUE(journal.IsStarted());
    expectRows(rows(),
               {{"1", "Mirewick", "Rusty splendour", "220"},
                {"2", "Lumenvale", "Abandoned park", "130"},
                {"3", "Dideredor", "Abandoned park", "110"},
                {"4", "Brassport", "Ruins", "80"}},
               "after a promotion");
    Journal::set_SharedInstance(nullptr);
}

TEST_F(SampleNotebookData, PromotionsCarryThePointsUpThroughTheSampleStatuses) {
    // From the sample start: the player's world not started (-1 points in Ruins), each status
    // asking ten points more than the one before, from 100.
    struct Case {
        const char* what;
        std::vector<int> promos;
        ReputationStatus status;
        int score;
        // The player's place in the sorted table, from 0.
        size_t place;
    };
    const Case cases[] = {
        {"short of the ceiling", {100}, ReputationStatus::Ruines, 99, 2},
        {"exactly the ceiling", {101}, ReputationStatus::AbandonedPark, 0, 2},
        {"two statuses in one promotion", {212}, ReputationStatus::RustySplendor, 1, 1},
        {"two promotions: level with a world of its status, the player's comes first", {101, 120},
         ReputationStatus::RustySplendor, 10, 0},
        {"past every ceiling: the last status keeps the surplus", {5000}, ReputationStatus::OtherworldDiamond, 1099, 0},
        {"the last status goes on gathering", {5000, 50}, ReputationStatus::OtherworldDiamond, 1149, 0},
        {"nothing bought starts the world at nothing", {0}, ReputationStatus::Ruines, 0, 3},
        {"points taken away fall through the statuses", {212, -20}, ReputationStatus::AbandonedPark, 91, 1},
        {"and stop at nothing in the first status", {-100000}, ReputationStatus::Ruines, 0, 3},
    };
    const std::vector<RatingData> defaults = samples::SampleJournalDefaults();
    for (const Case& c : cases) {
        const std::unique_ptr<Journal> owned = GamesJournal();
        Journal& journal = *owned;
        for (int points : c.promos) journal.ApplyPromo(points);
        const RatingData own = journal.GetWorldData(0);
        EXPECT_EQ(own.Status, c.status) << c.what;
        EXPECT_EQ(own.Score, c.score) << c.what;
        const std::vector<RatingData> sorted = journal.GetSortedData();
        ASSERT_LT(c.place, sorted.size()) << c.what;
        EXPECT_EQ(sorted[c.place].Id, Journal::PlayerWorldId) << c.what;
        // The other worlds do not move.
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(journal.GetWorldData(i).Score, defaults[static_cast<size_t>(i)].Score) << c.what;
    }
}

TEST_F(SampleNotebookData, TheTwoCardsAreFoundByTheStoredCollectionsIdsWithTheirArtworkAndHeaders) {
    auto root = GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
    samples::InstallSampleNotebookCollection(*root);
    R().assets()->ReplaceConfigurableRoot(root);
    ASSERT_TRUE(root->NotebookConfig);
    ASSERT_EQ(root->NotebookConfig->GetCardsCount(), samples::SampleCardCount);

    // A new store: the fresh record numbers its cards from 0, as the page then asks for them.
    game::CardsCollectionLoad load = game::CardsCollectionStore::Load(Data(), root->NotebookConfig->GetCardsCount());
    ASSERT_EQ(load.data.cards.size(), 2u);
    EXPECT_TRUE(load.problems.empty());
    auto data = platform::MakeRef<game::CardSaveData>(load.data);

    struct Expected {
        const char* header;
        const char* art;
    };
    const Expected expected[] = {{"The old lighthouse", "notebook/card_lighthouse"}, {"The orchard in bloom", "notebook/card_orchard"}};
    auto page = GameObject::Create("Cards", platform::TransformKind::Rect);
    for (int32_t i = 0; i < samples::SampleCardCount; ++i) {
        auto object = Child(page, "Card" + std::to_string(i));
        auto element = object->AddComponent<game::CollectionCardElement>();
        element->card.cardBackground = Child(object, "Whole")->AddComponent<platform::Image>();
        element->card.cardPartsBackground = Child(object, "Back")->AddComponent<platform::Image>();
        for (game::CardPartPosition pos : platform::EnumInfo<game::CardPartPosition>::GetValues()) {
            game::CollectionCardPart part;
            part.PartImage = Child(object, "Part" + platform::EnumInfo<game::CardPartPosition>::ToString(pos))
                                 ->AddComponent<platform::Image>();
            part.Position = pos;
            element->card.parts.push_back(part);
        }
        element->header = Child(object, "Header")->AddComponent<platform::TextLabel>();
        element->header->set_text("template header");
        element->cardId = Child(object, "Number")->AddComponent<platform::TextLabel>();

        // As the page shows the card: its artwork is looked up by the stored card's id.
        element->Init(data, i);
        EXPECT_EQ(element->cardId->text(), std::to_string(i + 1)) << "card " << i;
        const std::string art = expected[i].art;
        EXPECT_EQ(element->header->text(), expected[i].header) << "card " << i;
        EXPECT_EQ(SpriteName(element->card.cardPartsBackground), art + "_closed") << "card " << i;
        EXPECT_EQ(SpriteName(element->card.cardBackground), art + "_open") << "card " << i;
        for (const game::CollectionCardPart& part : element->card.parts)
            EXPECT_EQ(SpriteName(part.PartImage), art + "_" + platform::EnumInfo<game::CardPartPosition>::ToString(part.Position))
                << "card " << i;
    }
}

TEST_F(SampleNotebookData, TheHistoryTabsReadTheStoredContactsOfTheirChapters) {
    samples::StoreSampleContacts(Data());
    EXPECT_EQ(Data().GetStringValue(game::NotebookContacts::Key, ""), samples::SampleContactsJson);
    struct Case {
        const char* chapter;
        int32_t contacts;
    };
    // A chapter the record does not hold shows the tab's configured count.
    const Case cases[] = {{samples::SampleContactsChapter, samples::SampleGardenContacts},
                          {"Castle", samples::SampleCastleContacts},
                          {"Beach", samples::SampleBeachContacts},
                          {"Cellar", 99}};
    EXPECT_EQ(std::string(samples::SampleContactsChapter), "Garden");
    for (const Case& c : cases) {
        auto item = GameObject::Create(std::string("Tab") + c.chapter)->AddComponent<game::NotebookHistoryItem>();
        item->globalChapterName = c.chapter;
        item->currContacts = 99;
        EXPECT_EQ(item->CurrentContacts(), c.contacts) << c.chapter;
    }
}

}  // namespace
