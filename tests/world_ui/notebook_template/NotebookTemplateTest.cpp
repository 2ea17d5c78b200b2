// The sample notebook built from its template and shown through the window manager, each page
// over its own data: dialogue quests with the sample quest data, chapter records, a scripted
// ratings journal and the sample card collection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudTabs.h"
#include "content/ui/SampleMetaConfig.h"
#include "content/world/SampleCollections.h"
#include "content/world/SampleJournal.h"
#include "content/world/SampleNotebook.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Dictionary.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FakeJournal.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/notebook/CollectionCardElement.h"
#include "world_ui/notebook/CollectionCardZoom.h"
#include "world_ui/notebook/CollectionCardsView.h"
#include "world_ui/notebook/CollectionElementInfo.h"
#include "world_ui/notebook/CollectionMergeElement.h"
#include "world_ui/notebook/CollectionMergeView.h"
#include "world_ui/notebook/JournalPromoTab.h"
#include "world_ui/notebook/JournalRatingsTab.h"
#include "world_ui/notebook/NotebookCollectionView.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/NotebookHistoryView.h"
#include "world_ui/notebook/NotebookProgressView.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookTaskItem.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/RatingEntry.h"
#include "world_ui/notebook/RatingsView.h"

namespace {

using game::NotebookWindow;
using game::ReputationStatus;
using platform::Handle;
using Strings = std::vector<std::string>;

// Pages are addressed by their index in the window's views list. The quest and journal pages take
// their indices from NotebookWindow itself, so these two must stay in step with the order of that
// list.
constexpr int HistoryTab = 1;
constexpr int CollectionsTab = 2;

// The sample quest data's two quests in the Garden, "find_key" waiting for a merge element the
// player lacks, "build_tower" for coins she has; one finished story quest and one finished
// mini-game in the Garden's chapter.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "build_tower", "State": "active", "QuestType": "Building", "Scene": "Garden",
      "Group": "Garden"}},
    {"id": 2, "fields": {"Name": "find_key", "State": "active", "QuestType": "Plot", "Scene": "Garden",
      "Group": "Garden"}},
    {"id": 3, "fields": {"Name": "old_well", "State": "success", "QuestType": "Plot", "Group": "Garden"}},
    {"id": 4, "fields": {"Name": "garden_game", "State": "success", "QuestType": "MiniGame", "Group": "Garden"}}
  ],
  "variables": [],
  "conversations": []
})json";

using testkit::NoLoading;

// Fixture for one notebook window over a full set of sample data. A test puts its own data in
// place, calls Open with a page index, reads the page through View and ends with Close. The data
// has to be written before Open, because the page is read right after it appears.
class NotebookTemplate : public ::testing::Test {
protected:
    // The runtime needs its start hook when it is constructed, which is before SetUp runs, so the
    // configuration is built in the initializer list. Config is static for the same reason: no
    // member exists yet when it is called.
    NotebookTemplate() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleNotebook(); };
        return config;
    }

    // The order matters: dialogue data and player values first, then the HUD, then the window
    // controller, and the player's character at the end. A fatal failure in here makes the test
    // framework skip the test body, while TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        contexts = game::Contexts::sharedInstance();
        // This goes through a static setter and is not tied to the fixture's own contexts member,
        // which is why TearDown has to put it back to false.
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(platform::MakeRef<NoLoading>());
        contexts->character()->Init();
        // The same name stands in the database as Scene and Group and in the history page as the
        // first chapter, so changing it here means changing it there too.
        contexts->playerData()->ReplaceActiveLocation("Garden");
        // The journal test relies on these coins: with them the promotion slider must reach at
        // least one point.
        contexts->playerData()->ReplaceCoins(100);
        contexts->playerData()->ReplaceGems(0);
        contexts->playerData()->ReplaceKeyValueData(
            platform::MakeRef<platform::Dictionary<std::string, std::string>>());

        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        game::samples::AddSampleResourceTabs(*sample.hud->TopPanel);
        Handle<game::AResourceTab> coin;
        // The moves are added to the tab by reference, so the tab must be found first. The
        // assertion ends the setup instead of letting an empty handle be dereferenced on the next
        // line.
        ASSERT_TRUE(sample.hud->TopPanel->TryGetResourceTab(game::ResourceType::Coin, coin));
        game::samples::AddSampleCoinTabMoves(*coin);
        testkit::InstallGlobalUI(sample);

        game::WindowsConfig windows;
        // The notebook has to be added before the controller is created, since the configuration
        // is moved into the controller and must not be used afterwards.
        game::samples::AddSampleNotebook(windows);
        controller = game::WindowsController::Create(std::move(windows));
        // The game's sample cards.
        Handle<game::ConfigurableRoot> config = game::samples::BuildSampleConfigurableRoot();
        game::samples::InstallSampleNotebookCollection(*config);
        // All three sets of terms go into the one default table, and they are there before any
        // test opens the window.
        game::samples::AddSampleCollectionTerms(game::LocalizationHelper::DefaultTermTable());
        game::samples::AddSampleNotebookTerms(game::LocalizationHelper::DefaultTermTable());
        game::samples::AddSampleJournalTerms(game::LocalizationHelper::DefaultTermTable());

        player = contexts->character()->CreateEntity();
        // The name equals that of the database actor marked IsPlayer.
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl,
                         game::Meta::Characters::State::Idle);
        audio.Install();
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    // Shows the window and picks the page in the callback that receives the window, so the page is
    // chosen as part of the show and not by a later call from the test.
    void Open(int tab) {
        controller->Show(
            game::WindowType::NotebookWindow,
            [tab](game::BaseWindow* shown) { dynamic_cast<NotebookWindow&>(*shown).SetActiveTab(tab); },
            game::WindowSource::Default);
        // The window may take some frames to appear, so up to 20 are stepped. Until it exists the
        // handle is empty, which is why it is tested before IsShown is asked.
        runtime.RunUntil([&] { return Window() && Window()->IsShown(); }, 20);
        ASSERT_TRUE(Window() && Window()->IsShown()) << runtime.log().Dump();
        // One more frame passes after the window reports itself shown, before any page is read.
        runtime.StepFrames(1);
    }
    // The three frames let the close run its course before a loop opens the window again for its
    // next case.
    void Close() {
        Window()->Close();
        runtime.StepFrames(3);
    }
    // The window is looked up anew on each call and never stored, so after a Close and another
    // Open the tests don't hold on to the earlier instance.
    Handle<NotebookWindow> Window() {
        return testkit::WindowInstance<NotebookWindow>(*controller, game::WindowType::NotebookWindow);
    }
    // The cast is to a reference, so an index that leads to a page of another type throws instead
    // of handing back a wrong object. Call it only while the window exists.
    template <class Page>
    Page& View(int tab) {
        return dynamic_cast<Page&>(*Window()->views[static_cast<size_t>(tab)]);
    }
    // An object counts as shown only when all its parents are active too, so a part that is
    // switched on inside a hidden page is not shown. An empty handle is simply not shown.
    static bool Shown(const Handle<platform::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
    // The same rule for components, judged by the object they sit on. For a handle to a game
    // object the overload above is chosen, as a plain function wins over a template that matches
    // equally well.
    template <class T>
    static bool Shown(const Handle<T>& part) {
        return part && part->gameObject()->activeInHierarchy();
    }

    // Declared first so that it is constructed before the other members and destroyed after them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    Handle<game::WindowsController> controller;
    // A plain pointer to an entity that the character context created; the fixture does not delete
    // it. The history test changes its chapter.
    game::CharacterEntity* player = nullptr;
};

// Opens the page once per case. In the first case the list has "build_tower" before "find_key",
// yet the expected cards are the other way round: the quest whose need is still open comes first.
// The note is expected only when there is neither a card nor a promotion.
TEST_F(NotebookTemplate, TheQuestPageShowsACardPerQuestThePromotionWhenDueAndTheNoteOtherwise) {
    testkit::FakeJournal journal;
    struct Case {
        const char* name;
        Strings quests;  // in the player's list order
        bool promoDue;
        Strings cards;
        bool note;
    };
    const Case cases[] = {
        {"two quests, the open one first",
         {"build_tower", "find_key"},
         false,
         {"find_key", "build_tower"},
         false},
        {"a promotion alone", {}, true, {}, false},
        {"nothing at all", {}, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Quests of the case before would still be active, and the two from the first case would
        // show up as cards in the promotion case, so they go first.
        for (game::MetaDataEntity* quest : game::QuestHelper::GetActiveQuests()) quest->Destroy();
        for (const std::string& quest : c.quests) game::QuestHelper::CreateQuestEntity(quest);
        journal.promoTaskDue = c.promoDue;
        Open(NotebookWindow::QuestsTab);
        auto& quests = View<game::NotebookQuestView>(NotebookWindow::QuestsTab);
        ASSERT_TRUE(Shown(quests.root));
        Strings cards;
        // The pool's order is compared as the order of the cards, and cards that are in use but
        // not active are left out.
        for (const Handle<game::NotebookTaskItem>& card : quests.BusyPool())
            if (Shown(card)) cards.push_back(card->TaskName());
        EXPECT_EQ(cards, c.cards);
        // The promotion is an item of its own, outside the card pool. That is why the second case
        // expects no cards and still no note.
        EXPECT_EQ(Shown(quests._promoTaskItem), c.promoDue);
        EXPECT_EQ(Shown(quests.noMoreQuests), c.note);
        if (!c.cards.empty()) {
            // Each card shows its one need in its first slot; the template keeps aside.
            for (const Handle<game::NotebookTaskItem>& card : quests.BusyPool()) {
                SCOPED_TRACE(card->TaskName());
                // Guards the indexing below: three slots exist, the first is used and the rest
                // must be off.
                ASSERT_EQ(card->resources.size(), 3u);
                EXPECT_TRUE(Shown(card->requiredItemsRoot));
                EXPECT_TRUE(Shown(card->resources[0].root));
                EXPECT_FALSE(Shown(card->resources[1].root));
                EXPECT_NE(card->gameObject()->transform()->parent(),
                          quests.taskItemTemplate->gameObject()->transform()->parent());
            }
            EXPECT_FALSE(Shown(quests.taskItemTemplate));
        }
        Close();
    }
}

// Each case sets the player's chapter and opens the page. "Beach" matches the third tab and
// selects index 2, while "ch1" matches none and falls back to index 0.
TEST_F(NotebookTemplate, TheHistoryPageHasItsThreeChaptersAndShowsTheChosenChaptersFigures) {
    struct Case {
        const char* chapter;
        int selected;
        std::string description;
    };
    // The sample location's chapters are no tab's name: the page opens on its first tab.
    const Case cases[] = {
        {"ch1", 0, "Where the story began: the old garden and its overgrown paths."},
        {"Beach", 2, "Sand, shells and whatever the tide brings in."},
    };
    // The component is added once, and each case then replaces its value.
    player->AddChapter("ch1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter);
        player->ReplaceChapter(c.chapter);
        Open(HistoryTab);
        auto& history = View<game::NotebookHistoryView>(HistoryTab);
        Strings chapters;
        std::vector<bool> open;
        // Names and open states are gathered in two parallel lists, so one comparison of the flags
        // proves that the chosen chapter is open and the other two are closed.
        for (const Handle<game::NotebookHistoryItem>& item : history._items) {
            chapters.push_back(item->globalChapterName);
            open.push_back(Shown(item->mainRoot));
        }
        EXPECT_EQ(chapters, (Strings{"Garden", "Castle", "Beach"}));
        std::vector<bool> expected(3, false);
        expected[static_cast<size_t>(c.selected)] = true;
        EXPECT_EQ(open, expected);
        EXPECT_EQ(history._items[static_cast<size_t>(c.selected)]->locationDescription->text(),
                  c.description);
        // The figures are read only after three seconds on the page.
        runtime.StepSeconds(3.0f);
        game::NotebookProgressView& progress = *history._progressView;
        // The database holds records for the Garden alone, so only that chapter has figures to
        // check. Of its Plot quests "old_well" has succeeded and "find_key" is active, hence 1 of
        // 2; "build_tower" is a Building quest and does not count.
        if (c.selected == 0) {
            // One of the Garden's two story quests done, no contacts of 8, its mini-game of 6 secrets.
            EXPECT_EQ(progress.plotText->text(), "50%");
            EXPECT_EQ(progress.contactsText->text(), "0%");
            // 1 of 6 is 16.7 percent, which is displayed rounded to the nearest whole number.
            EXPECT_EQ(progress.secretsText->text(), "17%");
            EXPECT_EQ(progress.chestsCount->text(), "0");
        }
        Close();
    }
}

TEST_F(NotebookTemplate, TheJournalPageShowsThePromotionAndTheRatingsInRankOrder) {
    testkit::FakeJournal journal;
    // The entries are given out of order, with 40, 5 and 80 points, so the page has to sort them:
    // Alpha, then the player, then Gamma.
    journal.ratings = {{game::Journal::PlayerWorldId, 40, ReputationStatus::AbandonedPark},
                       {"Gamma", 5, ReputationStatus::Ruines},
                       {"Alpha", 80, ReputationStatus::RustySplendor}};
    Open(NotebookWindow::JournalTab);
    auto& page = View<game::RatingsView>(NotebookWindow::JournalTab);
    ASSERT_EQ(page._tabs.size(), 2u);
    auto& promo = dynamic_cast<game::JournalPromoTab&>(*page._tabs[0]);
    auto& ratings = dynamic_cast<game::JournalRatingsTab&>(*page._tabs[1]);
    // No tab of the page has been chosen yet, so this also checks that the promotion is the one it
    // opens with.
    EXPECT_TRUE(Shown(promo.Tab));
    EXPECT_FALSE(Shown(ratings.Tab));
    // The text corresponds to the status in the player's own entry, not to either of the other
    // two.
    EXPECT_EQ(promo._statusLabel->text(), "Status: Abandoned park");
    EXPECT_EQ(promo._promos.size(), 5u);
    // Only a lower bound is checked, which keeps the test independent of the exact price of a
    // point.
    EXPECT_GE(promo._promoSlider->maxValue(), 1.0f) << "100 coins buy points";

    page.SetActiveTab(1);
    runtime.StepSeconds(2.0f);
    EXPECT_FALSE(Shown(promo.Tab));
    ASSERT_TRUE(Shown(ratings.Tab));
    Strings rows;
    // Each visible row is reduced to its rank and its icon, and the icon tells the player's row
    // from the others. With 40 points the player stands between 80 and 5, so the own icon belongs
    // to rank 2.
    for (const auto& view : ratings._scroller->ActiveCellViews()) {
        auto& row = dynamic_cast<game::RatingEntry&>(*view);
        rows.push_back(row._number->text() + " " + row._icon->spriteName());
    }
    EXPECT_EQ(rows, (Strings{"1 rating_other", "2 rating_own", "3 rating_other"}));
    // Checks the sorted data behind the rows as well; the size assertion protects the index that
    // follows.
    ASSERT_EQ(ratings.Worlds().size(), 3u);
    EXPECT_EQ(ratings.Worlds()[1].Id, game::Journal::PlayerWorldId);
    Close();
}

// One page holds two halves, the merge chains and the cards, and only one of them is visible at a
// time. The page opens on the chains and EnableCardsCollection switches over.
TEST_F(NotebookTemplate, TheCollectionPageShowsTheMergeChainsThenTheCardsWithTheirCounter) {
    Open(CollectionsTab);
    auto& collections = View<game::NotebookCollectionView>(CollectionsTab);
    game::CollectionMergeView& merge = *collections.collectionMerge;
    game::CollectionCardsView& cards = *collections.collectionCards;
    EXPECT_TRUE(Shown(merge.root));
    EXPECT_FALSE(Shown(cards.root));
    EXPECT_FALSE(Shown(merge.elementInfo)) << "the details wait for a chain";
    ASSERT_EQ(merge.elementInfo->elements.size(), 8u);
    // The second small element must carry exactly the object name that its class publishes as a
    // constant, so reordering or renaming the elements in the template fails here.
    EXPECT_EQ(merge.elementInfo->elements[1]->gameObject()->name(),
              std::string(game::CollectionMergeElementSmall::TUTORIAL_OBJECT_NAME));

    collections.EnableCardsCollection();
    runtime.StepFrames(1);
    EXPECT_FALSE(Shown(merge.root));
    ASSERT_TRUE(Shown(cards.root));
    Strings headers;
    // Card elements that are not active are skipped, so the list holds just what the player would
    // see.
    for (const Handle<game::CollectionCardElement>& card : cards.cards)
        if (Shown(card)) headers.push_back(card->header->text());
    EXPECT_EQ(headers, (Strings{"The old lighthouse", "The orchard in bloom"}));
    // Two cards are in the sample collection and none has been opened, so the counter starts at
    // zero of two.
    EXPECT_EQ(cards.openedCards->text(), "0/2");
    EXPECT_FALSE(Shown(cards.cardZoom));
    Close();
}

}  // namespace
