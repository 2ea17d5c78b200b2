// The notebook's quest and history pages inside the notebook window, shown through the window
// manager; quests come from a small dialogue database and the designer's quest data.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudTabs.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/Dictionary.h"
#include "core/localization/LocalizationHelper.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/FakeJournal.h"
#include "testkit/QuestsConfig.h"
#include "testkit/RecordingAnimation.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/animations/BaseAnimation.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"
#include "ui/elements/BasePanel.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"
#include "core/world/Land.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/notebook/JournalTab.h"
#include "world_ui/notebook/NotebookHistoryItem.h"
#include "world_ui/notebook/NotebookHistoryView.h"
#include "world_ui/notebook/NotebookProgressView.h"
#include "world_ui/notebook/NotebookQuestView.h"
#include "world_ui/notebook/NotebookTaskItem.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/PromoTaskItem.h"
#include "world_ui/notebook/RatingsView.h"
#include "world_ui/tasks/TaskButton.h"

namespace {

using game::NotebookHistoryItem;
using game::NotebookQuestView;
using game::NotebookTaskItem;
using game::NotebookWindow;
using game::QuestType;
using game::Resource;
using game::ResourceType;
using platform::Handle;
using Strings = std::vector<std::string>;

// One constant names the root object, the window's ID, the content template and the entry in the
// windows config, so the four cannot drift apart.
constexpr const char* WindowName = "Notebook";
// Need slots on each built card. The quest "g/open" has exactly two needs and fills them both; the
// card test also uses this number to index its two-entry table of expected needs, so the table has
// to grow with it.
constexpr int WrapperCount = 2;

// Garden quests: "g/open" needs a gem and 3 coins (the player has coins, no gem), "g/done" 10
// coins; "b/open" in the Beach needs 5 gems, "b/done" nothing; "c/far" in the Castle has no
// passage from the Garden. The Beach chapter also holds two finished and one open mini-game.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "g/done", "State": "active", "QuestType": "Building", "Scene": "Garden",
      "Group": "Garden", "Sprite": "pic/done", "Display Name": "quest/done"}},
    {"id": 2, "fields": {"Name": "g/open", "State": "active", "QuestType": "Plot", "Scene": "Garden",
      "Group": "Garden", "Sprite": "pic/open", "Display Name": "quest/open"}},
    {"id": 3, "fields": {"Name": "b/done", "State": "active", "QuestType": "Building", "Scene": "Beach",
      "Group": "Beach"}},
    {"id": 4, "fields": {"Name": "b/open", "State": "active", "QuestType": "MiniGame", "Scene": "Beach",
      "Group": "Beach", "Display Name": "quest/beach"}},
    {"id": 5, "fields": {"Name": "c/far", "State": "active", "QuestType": "Plot", "Scene": "Castle"}},
    {"id": 6, "fields": {"Name": "b/mini1", "State": "success", "QuestType": "MiniGame", "Group": "Beach"}},
    {"id": 7, "fields": {"Name": "b/mini2", "State": "success", "QuestType": "MiniGame", "Group": "Beach"}}
  ],
  "variables": [],
  "conversations": []
})json";

// All four colours differ, so a card that mixes up title and tab, or Plot and default, fails the
// comparison.
const platform::Color PlotTitle(0.1f, 0.2f, 0.3f, 1.0f);
const platform::Color PlotTab(0.4f, 0.5f, 0.6f, 1.0f);
const platform::Color DefaultTitle(1.0f, 1.0f, 1.0f, 1.0f);
const platform::Color DefaultTab(0.0f, 0.0f, 0.0f, 1.0f);

Handle<platform::GameObject> Child(const Handle<platform::GameObject>& parent, const std::string& name) {
    auto object = platform::GameObject::Create(name, platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}
Handle<platform::TextLabel> Label(const Handle<platform::GameObject>& parent, const std::string& name) {
    return Child(parent, name)->AddComponent<platform::TextLabel>();
}

// A card as the template lays it out: background, picture, title, button and two need slots.
Handle<NotebookTaskItem> BuildCard(const Handle<platform::GameObject>& parent, const std::string& name) {
    // The card component and its background image share one object; the other parts are children,
    // so switching that object off hides the whole card.
    auto object = Child(parent, name);
    auto card = object->AddComponent<NotebookTaskItem>();
    card->taskBackground = object->AddComponent<platform::Image>();
    card->taskImage = Child(object, "Picture")->AddComponent<platform::Image>();
    // A recognisable picture and title, so the tests can tell a card that fell back to the
    // template's look from one that still shows another quest's.
    card->taskImage->sprite = platform::Sprite::Named("template_picture");
    card->taskTitle = Label(object, "Title");
    card->taskTitle->set_text("Template title");
    card->completeButton = Child(object, "Go")->AddComponent<platform::Button>();
    card->requiredItemsRoot = Child(object, "Needs");
    // Starts hidden, so a visible needs block proves that drawing the quest switched it on.
    card->requiredItemsRoot->SetActive(false);
    for (int i = 0; i < WrapperCount; ++i) {
        NotebookTaskItem::NotebookResourceWrapper wrapper;
        wrapper.root = Child(card->requiredItemsRoot, "Need" + std::to_string(i));
        wrapper.icon = Child(wrapper.root, "Icon")->AddComponent<platform::Image>();
        wrapper.checker = Child(wrapper.root, "Tick")->AddComponent<platform::Image>();
        wrapper.count = Label(wrapper.root, "Count");
        // The wrapper goes in by copy once its handles are filled. The position in this list is
        // the slot number that the quest's needs are compared with.
        card->resources.push_back(wrapper);
    }
    card->defaultBackgroundColor = DefaultTab;
    card->defaultColor = DefaultTitle;
    // Plot is the one type given colours here. A Building quest such as "b/done" finds no entry
    // and takes the default pair.
    card->backgrounds.push_back({PlotTitle, PlotTab, QuestType::Plot});
    return card;
}

// Gives a page its tab button and content root and appends it to the notebook. The order of the
// calls therefore fixes the tab numbers: quests 0, history 1, plain page 2, journal 3. The
// accessors in the fixture cast by these positions.
Handle<game::NotebookBaseView> Page(const Handle<platform::GameObject>& root, NotebookWindow& notebook,
                                    Handle<game::NotebookBaseView> page) {
    page->tabButton = Child(page->gameObject(), "Tab")->AddComponent<platform::Button>();
    page->root = Child(page->gameObject(), "Root");
    notebook.views.push_back(page);
    (void)root;
    return page;
}

// Page 0 the quests (one idle card placed by the template, the template itself kept aside),
// page 1 the history with the three chapters, pages 2 and 3 plain and the journal.
Handle<platform::GameObject> BuildNotebook() {
    auto root = platform::GameObject::Create(WindowName, platform::TransformKind::Rect);
    // The notebook is wired up while inactive, so nothing is on display before its pages, pools
    // and tabs are complete.
    root->SetActive(false);
    auto notebook = root->AddComponent<NotebookWindow>();
    notebook->ID = WindowName;

    auto questObject = Child(root, "Quests");
    auto quests = questObject->AddComponent<NotebookQuestView>();
    Page(root, *notebook, quests);
    quests->noMoreQuests = Child(quests->root, "Empty");
    quests->noMoreQuests->SetActive(false);
    quests->taskItemsRoot = Child(quests->root, "Cards");
    auto holder = Child(root, "Templates");
    // The template sits in an inactive holder outside the card root, so it is neither displayed
    // nor included when the children of the card root are counted.
    holder->SetActive(false);
    quests->taskItemTemplate = BuildCard(holder, "CardTemplate");
    auto placed = BuildCard(quests->taskItemsRoot, "Placed");
    placed->gameObject()->SetActive(false);
    // Registering the placed card in the free pool by hand is what makes it available for reuse.
    // With four quests, this card plus three new ones gives four objects under the card root.
    quests->taskFreePool.push_back(placed);
    auto promoObject = Child(quests->root, "Promo");
    // Hidden at first, so the promotion appears only when a refresh of the quest page turns it on.
    promoObject->SetActive(false);
    auto promo = promoObject->AddComponent<game::PromoTaskItem>();
    promo->_buttonGo = Child(promoObject, "Go")->AddComponent<platform::Button>();
    promo->_alertBack = Child(promoObject, "Alert")->AddComponent<platform::Image>();
    quests->_promoTaskItem = promoObject;

    auto historyObject = Child(root, "History");
    auto history = historyObject->AddComponent<game::NotebookHistoryView>();
    Page(root, *notebook, history);
    auto progressObject = Child(history->root, "Progress");
    auto progress = progressObject->AddComponent<game::NotebookProgressView>();
    progress->plotText = Label(progressObject, "Plot");
    progress->plotFiller = Child(progressObject, "PlotFill")->AddComponent<platform::Image>();
    progress->contactsText = Label(progressObject, "Contacts");
    progress->contactsFiller = Child(progressObject, "ContactsFill")->AddComponent<platform::Image>();
    progress->secretsText = Label(progressObject, "Secrets");
    progress->secretsFiller = Child(progressObject, "SecretsFill")->AddComponent<platform::Image>();
    progress->chestsCount = Label(progressObject, "Chests");
    history->_progressView = progress;
    // The order gives the chapter tabs their indices: Garden 0, Castle 1, Beach 2. The history
    // tests expect these numbers, and index 0 is also where an unknown chapter lands.
    const char* chapters[] = {"Garden", "Castle", "Beach"};
    for (const char* chapter : chapters) {
        auto object = Child(history->root, chapter);
        auto item = object->AddComponent<NotebookHistoryItem>();
        item->tabButton = Child(object, "Tab")->AddComponent<platform::Button>();
        item->mainRoot = Child(object, "Main");
        item->locationDescription = Label(item->mainRoot, "Description");
        item->globalChapterName = chapter;
        item->localizeToken = std::string("history/") + chapter;
        item->maxContacts = 8;
        // The configured count that is used when the player's record has no usable entry for the
        // chapter: 2 of 8 reads as 25%.
        item->currContacts = 2;
        item->maxSecrets = 8;
        history->_items.push_back(item);
    }

    Page(root, *notebook, Child(root, "Plain")->AddComponent<game::NotebookBaseView>());
    auto journal = Child(root, "Journal")->AddComponent<game::RatingsView>();
    Page(root, *notebook, journal);
    // The promotion sub-tab has to come first: the promotion test expects its button to lead to
    // sub-tab 0.
    for (const char* name : {"PromoTab", "RatingsTab"}) {
        auto tab = Child(journal->root, name)->AddComponent<game::JournalTab>();
        tab->tabButton = Child(tab->gameObject(), "Button")->AddComponent<platform::Button>();
        tab->Tab = Child(tab->gameObject(), "Content");
        journal->_tabs.push_back(tab);
    }
    return root;
}

using testkit::RecordingAnimation;

// A hide that finishes only when the test lets it.
struct HeldHide : game::BaseAnimation {
    void OnStart() override {}
    // Showing and playing finish at once through the recording helper; hiding alone is held back,
    // so a window with this animation still opens normally.
    Result Show(PostAnimationAction action) override { return RecordingAnimation::Done(action); }
    Result Hide(PostAnimationAction action) override {
        // The completion is kept instead of run, and the empty result tells the caller that the
        // hide is still under way.
        held.push_back(std::move(action));
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction action) override { return RecordingAnimation::Done(action); }
    void Finish() {
        std::vector<PostAnimationAction> finishing;
        // The list is emptied before anything runs. A completion that starts another hide then
        // adds to the fresh list instead of the one being walked, and each completion runs once.
        finishing.swap(held);
        for (const PostAnimationAction& action : finishing) Run(action);
    }
    // Open to the tests, because clearing it imitates a hide that was started and never ended.
    std::vector<PostAnimationAction> held;
};

// A quest's marker on the location that counts its taps.
class CountingMarker final : public game::TaskButton {
public:
    int clicks = 0;
    // Replaces the marker's normal reaction to a tap, so a press on the card can be counted
    // without starting the quest's own action.
    void OnClickAction() override { ++clicks; }
};

using testkit::NoLoading;

// Every test gets its own fixture: the runtime is built in the constructor, SetUp then fills the
// contexts, HUD, window config, quest data and texts, and the tests drive the notebook with Open,
// Close and the accessors below.
class NotebookQuestsTest : public ::testing::Test {
protected:
    NotebookQuestsTest() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            // Registers a function that builds the notebook, not a finished one, so the hierarchy
            // is made when the content system asks for it.
            platform::Content::RegisterTemplate(WindowName, [] { return BuildNotebook(); });
            platform::Content::RegisterAsset<platform::Sprite>("pic/open", platform::Sprite::Named("pic/open"));
        };
        return config;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a database that did not load.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        contexts = game::Contexts::sharedInstance();
        // A process-wide flag. TearDown switches it off again so that it does not carry over into
        // the next test.
        game::Contexts::set_IsAddressablesInitialized(true);
        contexts->shared()->SetLoading(platform::MakeRef<NoLoading>());
        contexts->character()->Init();
        contexts->playerData()->ReplaceActiveLocation("Garden");
        // The balance decides which quests count as done: 100 coins cover the 10 for "g/done" and
        // the 3 for "g/open", while 0 gems leave "g/open" and "b/open" unfinished.
        contexts->playerData()->ReplaceCoins(100);
        contexts->playerData()->ReplaceGems(0);
        contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());

        game::samples::SampleHud sample = game::samples::BuildSampleHud(contexts);
        game::samples::AddSampleResourceTabs(*sample.hud->TopPanel);
        Handle<game::AResourceTab> coin;
        ASSERT_TRUE(sample.hud->TopPanel->TryGetResourceTab(ResourceType::Coin, coin));
        // The recorder becomes the animation of the coin tab's panel, so any clip played on that
        // tab leaves an entry. The promotion test relies on the list staying empty.
        coinClips = coin->gameObject()->AddComponent<RecordingAnimation>();
        coin->gameObject()->AddComponent<game::BasePanel>()->animationElement = coinClips;
        testkit::InstallGlobalUI(sample);

        game::WindowsConfig windows;
        // The cached entry matters: tests go on reading the pages and pools after Close, so the
        // notebook instance has to outlive its hiding.
        windows.windows.push_back(testkit::CachedWindow(WindowName, game::WindowType::NotebookWindow));
        controller = game::WindowsController::Create(std::move(windows));

        auto config = platform::MakeRef<game::QuestsDataConfig>();
        // The order of the needs is the order of the card's slots: the gem goes to slot 0 and the
        // coins to slot 1, as the card test expects.
        AddQuest(*config, "g/open", {Resource(ResourceType::Gem, 1), Resource(ResourceType::Coin, 3)});
        AddQuest(*config, "g/done", {Resource(ResourceType::Coin, 10)});
        AddQuest(*config, "b/open", {Resource(ResourceType::Gem, 5)});
        // With no needs there is nothing left to collect, so this quest sorts with the finished
        // ones and its card keeps the needs block hidden.
        AddQuest(*config, "b/done", {});
        AddQuest(*config, "c/far", {});
        testkit::InstallQuestsConfig(config);

        // The database's display names are keys into this table. "b/done" and "c/far" have no
        // display name and so no entry here.
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("quest/open", "Mend the fence");
        terms.Set("quest/done", "Paint the gate");
        terms.Set("quest/beach", "Dig for shells");
        terms.Set("history/Beach", "The beach story");

        player = contexts->character()->CreateEntity();
        // The same name as the database's actor marked as the player.
        player->AddName("Vexa");
        player->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::Idle);
        audio.Install();
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    static void AddQuest(game::QuestsDataConfig& config, const std::string& name, std::vector<Resource> needs) {
        game::QuestsData data(name);
        // The needs arrive by value and are moved in; the filled record is then added under the
        // quest's name, the key that the database uses too.
        data.Condition.resources = std::move(needs);
        config.QuestsData().Add(name, data);
    }
    // The quests of the player's list, in the list's order.
    static void Activate(const Strings& names) {
        // The quests become entities one after another, so the order of the names is the list
        // order against which the page's sorting is checked.
        for (const std::string& name : names) game::QuestHelper::CreateQuestEntity(name);
    }

    void Open(int tab = NotebookWindow::QuestsTab) {
        controller->Show(
            game::WindowType::NotebookWindow,
            [tab](game::BaseWindow* shown) { dynamic_cast<NotebookWindow&>(*shown).SetActiveTab(tab); },
            game::WindowSource::Default);
        // The window may take several frames to arrive. Its handle is tested before use because
        // the lookup can be empty until then, and the bound of 20 keeps a window that never opens
        // from hanging the run.
        runtime.RunUntil([&] { return Window() && Window()->IsShown(); }, 20);
        ASSERT_TRUE(Window() && Window()->IsShown()) << runtime.log().Dump();
        runtime.StepFrames(1);
    }
    void Close() {
        Window()->Close();
        // The frames give the hide time to end, after which the tests look at the pools or open
        // the notebook again.
        runtime.StepFrames(3);
    }
    Handle<NotebookWindow> Window() {
        // Looked up anew on every call, so the tests do not hold on to an instance the controller
        // has since replaced.
        return testkit::WindowInstance<NotebookWindow>(*controller, game::WindowType::NotebookWindow);
    }
    // Casting to a reference throws if the page at this index has another type, so a changed page
    // order fails at once instead of misreading the object.
    NotebookQuestView& Quests() { return dynamic_cast<NotebookQuestView&>(*Window()->views[0]); }
    game::NotebookHistoryView& History() { return dynamic_cast<game::NotebookHistoryView&>(*Window()->views[1]); }
    game::NotebookProgressView& Progress() { return *History()._progressView; }
    // The shown cards' quests, in the page's order.
    Strings Cards() {
        Strings names;
        // Walks the busy pool, whose order is the order on the page, and leaves out cards that are
        // switched off.
        for (const Handle<NotebookTaskItem>& card : Quests().BusyPool())
            if (card->gameObject()->activeSelf()) names.push_back(card->TaskName());
        return names;
    }
    NotebookTaskItem& Card(const std::string& quest) {
        for (const Handle<NotebookTaskItem>& card : Quests().BusyPool())
            if (card->TaskName() == quest) return *card;
        // Throwing ends the test with the quest's name in the message, where an empty result would
        // be dereferenced. Look the card up again after a refresh, since the pool may have given
        // it to another quest.
        throw std::runtime_error("no card for " + quest);
    }
    // Counts idle and busy cards alike, which shows whether a refresh reused cards or created
    // more.
    int CardObjects() { return Quests().taskItemsRoot->transform()->childCount(); }
    bool EmptyNote() { return Quests().noMoreQuests->activeSelf(); }
    bool PromoShown() { return Quests()._promoTaskItem->activeSelf(); }
    static bool Shown(const platform::Behaviour& element) { return element.gameObject()->activeSelf(); }

    // Declared first, so it is built before the other members and destroyed after them; the
    // handles below are released while the runtime still exists.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    Handle<game::WindowsController> controller;
    Handle<RecordingAnimation> coinClips;
    // A plain pointer to an entity made by the character context in SetUp; the fixture does not
    // delete it.
    game::CharacterEntity* player = nullptr;
};

// ---- quest page ----

TEST_F(NotebookQuestsTest, OpenQuestsComeFirstEachGroupInTheListsOrderAndCardsArePooled) {
    // Finished and open quests alternate here. A page that kept the list order would start with
    // "g/done"; putting open ones first while keeping the order within each group gives "g/open",
    // "b/open", "g/done", "b/done".
    Activate({"g/done", "g/open", "b/done", "b/open"});
    Open();
    EXPECT_EQ(Cards(), (Strings{"g/open", "b/open", "g/done", "b/done"}));
    EXPECT_EQ(CardObjects(), 4) << "the placed card and three new ones";
    EXPECT_EQ(Quests().BusyPool().front()->gameObject()->name(), "Placed") << "the idle card is used first";
    EXPECT_FALSE(EmptyNote());

    // The second refresh reuses every card, in the same order.
    std::vector<NotebookTaskItem*> first;
    // Object addresses are compared, not quest names, because new cards with the same content
    // would also show the same names.
    for (const auto& card : Quests().BusyPool()) first.push_back(card.Get());
    // Selecting the tab that is already active refreshes the page, which is how the tests redraw
    // without closing the window.
    Window()->SetActiveTab(0);
    std::vector<NotebookTaskItem*> second;
    for (const auto& card : Quests().BusyPool()) second.push_back(card.Get());
    EXPECT_EQ(second, first);
    EXPECT_EQ(CardObjects(), 4);

    // Hiding returns them all, idle and without listeners.
    Close();
    EXPECT_TRUE(Quests().BusyPool().empty());
    ASSERT_EQ(Quests().taskFreePool.size(), 4u);
    // The cards return in page order, so the card that was first is also the first one idle.
    EXPECT_EQ(Quests().taskFreePool.front().Get(), first.front());
    for (const auto& card : Quests().taskFreePool) {
        EXPECT_FALSE(Shown(*card));
        // A listener left behind would fire for the old quest as well when the card is drawn for
        // another one.
        EXPECT_EQ(card->completeButton->onClick.GetListenerCount(), 0);
    }
}

TEST_F(NotebookQuestsTest, TheEmptyNoteShowsExactlyWithoutQuestsAndWithoutAPromotionOnEveryRefresh) {
    testkit::FakeJournal journal;
    struct Step {
        const char* name;
        bool quests;
        bool promoDue;
        bool note;
    };
    // One notebook instance throughout: the note must follow each refresh, not stick.
    const std::vector<Step> steps = {
        {"nothing at all", false, false, true},
        {"a quest arrives", true, false, false},
        {"the quest is gone", false, false, true},
        {"a promotion is due", false, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The previous step's quest has to go first, because the contexts live through all the
        // steps; otherwise "the quest is gone" would still have one.
        for (game::MetaDataEntity* quest : game::QuestHelper::GetActiveQuests()) quest->Destroy();
        if (step.quests) Activate({"g/open"});
        // Set before Open, since the page reads the journal's state when it refreshes.
        journal.promoTaskDue = step.promoDue;
        Open();
        EXPECT_EQ(EmptyNote(), step.note);
        // Checked beside the note: in the last step there are no quests, yet the promotion alone
        // is enough to keep the note away.
        EXPECT_EQ(PromoShown(), step.promoDue);
        Close();
    }
}

TEST_F(NotebookQuestsTest, ACardShowsItsQuestsLookAndNeedsWithTicksAndAmountsAboveOne) {
    Activate({"g/open", "b/done", "b/open"});
    Open();
    runtime.StepFrames(2);  // the picture loads
    NotebookTaskItem& open = Card("g/open");
    EXPECT_EQ(open.taskTitle->text(), "Mend the fence");
    EXPECT_EQ(open.taskImage->spriteName(), "pic/open");
    EXPECT_EQ(open.taskTitle->color, PlotTitle);
    EXPECT_EQ(open.taskBackground->color, PlotTab);
    ASSERT_TRUE(open.requiredItemsRoot->activeSelf());
    struct Need {
        bool ticked;
        bool countShown;
        std::string count;
    };
    // A gem the player lacks (amount 1: no count) and 3 coins she has.
    const Need needs[] = {{false, false, ""}, {true, true, "3"}};
    for (int i = 0; i < WrapperCount; ++i) {
        SCOPED_TRACE(i);
        const auto& wrapper = open.resources[static_cast<size_t>(i)];
        EXPECT_TRUE(wrapper.root->activeSelf());
        // The tick compares the player's balance with the need: 0 gems against 1 gives none, 100
        // coins against 3 gives one.
        EXPECT_EQ(Shown(*wrapper.checker), needs[i].ticked);
        EXPECT_EQ(Shown(*wrapper.count), needs[i].countShown);
        // The text is compared only where the count is visible; what a hidden label holds is left
        // open.
        if (needs[i].countShown) {
            EXPECT_EQ(wrapper.count->text(), needs[i].count);
        }
    }

    // Without picture or title the card keeps the template's; a type without colours takes the defaults.
    NotebookTaskItem& bare = Card("b/done");
    EXPECT_EQ(bare.taskTitle->text(), "Template title");
    EXPECT_EQ(bare.taskImage->spriteName(), "template_picture");
    EXPECT_EQ(bare.taskTitle->color, DefaultTitle);
    EXPECT_EQ(bare.taskBackground->color, DefaultTab);
    EXPECT_FALSE(bare.requiredItemsRoot->activeSelf()) << "no needs";

    // A card drawn again for another quest drops the last one's picture and title.
    for (game::MetaDataEntity* quest : game::QuestHelper::GetActiveQuests()) quest->Destroy();
    // The open quest "g/open" was drawn first and so held the front card. With "b/done" as the
    // only quest, that card is taken again, and without a reset it would still read "Mend the
    // fence" over "pic/open".
    Activate({"b/done"});
    Window()->SetActiveTab(0);
    // The frames let a picture load still under way arrive, so a late result for the previous
    // quest would show up in the check.
    runtime.StepFrames(2);
    ASSERT_EQ(Cards(), Strings{"b/done"});
    EXPECT_EQ(Quests().BusyPool().front()->taskTitle->text(), "Template title");
    EXPECT_EQ(Quests().BusyPool().front()->taskImage->spriteName(), "template_picture");
}

TEST_F(NotebookQuestsTest, GoingToAQuestHereTapsItsMarkerAndElsewhereTravelsOnceTheNotebookHasHidden) {
    Activate({"g/open", "g/done", "b/open", "c/far"});
    auto markerObject = platform::GameObject::Create("Marker", platform::TransformKind::Rect);
    auto marker = markerObject->AddComponent<CountingMarker>();
    game::MetaDataEntity* here = nullptr;
    ASSERT_TRUE(game::QuestHelper::GetQuestEntity("g/open", here));
    // The marker belongs to "g/open" alone; "g/done" lies in the same location without one, which
    // gives the first case below.
    here->AddQuestIcon(markerObject, platform::Vector3::zero());
    auto landObject = platform::GameObject::Create("Land");
    // The land is filled while inactive and switched on afterwards, so the passage is already in
    // its list when it becomes active.
    landObject->SetActive(false);
    auto land = landObject->AddComponent<game::Meta::World::Land>();
    game::Meta::World::NextScene passage;
    // The single way out of the Garden. It makes "b/open" reachable and leaves "c/far" in the
    // Castle without a route.
    passage.Scene = "Beach";
    land->NextScenes.push_back(passage);
    landObject->SetActive(true);

    // A quest here without a marker, and a quest gone from the list since the page was drawn:
    // the click sound and nothing more.
    Open();
    // Drops the sounds of opening the window, so what is recorded from here on belongs to the
    // presses.
    audio.Clear();
    Card("g/done").completeButton->Press();
    game::MetaDataEntity* gone = nullptr;
    ASSERT_TRUE(game::QuestHelper::GetQuestEntity("c/far", gone));
    // The entity goes while its card is still on the page, so the press has to cope with a quest
    // name that no longer resolves.
    gone->Destroy();
    Card("c/far").completeButton->Press();
    runtime.StepFrames(3);
    EXPECT_EQ(audio.Played(), (Strings{"click", "click"}));
    EXPECT_TRUE(Window()->IsShown());
    EXPECT_FALSE(contexts->metaData()->hasFocus());
    // Creates the quest again for the Castle case further down; the next Open then draws a card
    // for it.
    Activate({"c/far"});
    Close();

    // Here: every window hides and the marker is tapped; no focus, no travel.
    Open();
    audio.Clear();
    Card("g/open").completeButton->Press();
    // Checked before any frame is stepped: the tap happens within the press and does not wait for
    // the windows to hide.
    EXPECT_EQ(marker->clicks, 1);
    ASSERT_FALSE(audio.Played().empty());
    // Only the first sound is fixed, as the windows that hide may add their own after the click.
    EXPECT_EQ(audio.Played().front(), "click");
    runtime.StepFrames(3);
    EXPECT_FALSE(Window()->IsShown());
    EXPECT_FALSE(contexts->metaData()->hasFocus());
    EXPECT_FALSE(player->hasFromScene());

    // No passage to the Castle: the focus is set and the notebook stays open.
    Open();
    Card("c/far").completeButton->Press();
    runtime.StepFrames(3);
    EXPECT_TRUE(Window()->IsShown());
    ASSERT_TRUE(contexts->metaData()->hasFocus());
    // The focus carries the quest's name even though nobody travels, so it is set without regard
    // to a route.
    EXPECT_EQ(contexts->metaData()->focus()->value, "c/far");

    // The Beach: the notebook closes and the heroine leaves only once it has hidden.
    Card("b/open").completeButton->Press();
    ASSERT_TRUE(contexts->metaData()->hasFocus());
    EXPECT_EQ(contexts->metaData()->focus()->target, game::FocusTarget::Quest);
    EXPECT_EQ(contexts->metaData()->focus()->value, "b/open");
    // BuildNotebook gives the window no animation, so it is expected to be hidden within the press
    // itself, before the first frame.
    EXPECT_TRUE(Window()->IsHidden());
    bool leftWhileShown = false;
    runtime.RunUntil(
        [&] {
            // Looks at both states on every poll, so a departure that overlaps a visible notebook
            // is remembered even if the window hides a moment later.
            if (player->hasFromScene() && Window()->IsShown()) leftWhileShown = true;
            return player->hasFromScene();
        },
        20);
    EXPECT_FALSE(leftWhileShown);
    ASSERT_TRUE(player->hasFromScene());
    // The scene being left, which is the active location set in SetUp, not the destination.
    EXPECT_EQ(player->fromScene()->value, "Garden");
    EXPECT_TRUE(Window()->OnHiddenAction.Empty()) << "the handler went with the hiding";
    EXPECT_EQ(marker->clicks, 1);
}

TEST_F(NotebookQuestsTest, PressesWhileTheNotebookHidesTravelOnceAndAHideThatNeverCameTravelsNowhere) {
    Activate({"b/open"});
    auto landObject = platform::GameObject::Create("Land");
    landObject->SetActive(false);
    auto land = landObject->AddComponent<game::Meta::World::Land>();
    game::Meta::World::NextScene passage;
    passage.Scene = "Beach";
    land->NextScenes.push_back(passage);
    landObject->SetActive(true);
    // Each travel asks for a forced save before the location loads.
    const auto travels = [&] {
        int forced = 0;
        // Counts the save requests marked as forced. The tests compare it with a value taken
        // shortly before, so requests from earlier scenarios do not matter.
        for (game::PlayerDataEntity* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->force) ++forced;
        return forced;
    };

    Open();
    auto held = Window()->gameObject()->AddComponent<HeldHide>();
    // Put in place after the window has opened. From here a hide stays pending until Finish is
    // called, which opens the gap in which the second press and the destroyed card are tried.
    Window()->animationElement = held;
    int before = travels();
    Card("b/open").completeButton->Press();
    // The second press comes while the first one's hide is still pending. If each press added its
    // own handler, the count would rise by two once the hide ends.
    Card("b/open").completeButton->Press();
    runtime.StepFrames(2);
    EXPECT_EQ(travels(), before) << "nothing leaves before the notebook has hidden";
    held->Finish();
    runtime.StepFrames(2);
    ASSERT_TRUE(Window()->IsHidden());
    EXPECT_EQ(travels(), before + 1) << "one travel for the two presses";
    EXPECT_TRUE(Window()->OnHiddenAction.Empty());

    // The notebook shows again before its hide ended: the refreshed page drops the waiting
    // travel, and the player's own close later goes nowhere.
    Open();
    Card("b/open").completeButton->Press();
    // Throws away the completion of the hide that the press began, so that hide never ends and its
    // travel is still waiting when the window shows again.
    held->held.clear();
    Window()->Show(game::Action());
    runtime.StepFrames(1);
    ASSERT_TRUE(Window()->IsShown());
    Window()->animationElement = held;
    before = travels();
    // Hides the window directly, as a close by the player would, without any card. A travel left
    // over from the earlier press would fire when this hide finishes and raise the count by one.
    Window()->Hide(game::Action());
    held->Finish();
    runtime.StepFrames(2);
    EXPECT_TRUE(Window()->IsHidden());
    EXPECT_EQ(travels(), before);

    // A card destroyed while its travel waits leaves nothing behind for the hide.
    Open();
    Card("b/open").completeButton->Press();
    // The press has already registered its travel for the end of the hide, so destroying the card
    // now tests that the waiting handler goes with it.
    platform::Object::DestroyImmediate(Handle<platform::Object>(Card("b/open").gameObject()));
    before = travels();
    held->Finish();
    runtime.StepFrames(2);
    EXPECT_TRUE(Window()->IsHidden());
    EXPECT_EQ(travels(), before);
}

TEST_F(NotebookQuestsTest, ThePromotionTaskWarnsOfTheDropAndOpensTheJournalWithoutMovingTheCoinTab) {
    testkit::FakeJournal journal;
    journal.promoTaskDue = true;
    for (bool warning : {false, true}) {
        SCOPED_TRACE(warning);
        journal.regressWarning = warning;
        Open();
        ASSERT_TRUE(PromoShown());
        auto& promo = *Quests()._promoTaskItem->GetComponent<game::PromoTaskItem>();
        EXPECT_EQ(promo._alertBack->gameObject()->activeSelf(), warning);
        auto& journalPage = dynamic_cast<game::RatingsView&>(*Window()->views[NotebookWindow::JournalTab]);
        // Selects the other sub-tab beforehand, so finding the promotion sub-tab active proves
        // that the button switched to it and did not just find it that way.
        journalPage.SetActiveTab(1);
        // Cleared after the window and journal are prepared, so the clips and sounds below come
        // from the press alone.
        coinClips->played.clear();
        audio.Clear();
        promo._buttonGo->Press();
        EXPECT_EQ(Window()->LastOpenedViewIndex(), NotebookWindow::JournalTab);
        EXPECT_TRUE(journalPage.root->activeSelf());
        EXPECT_FALSE(Quests().root->activeSelf());
        EXPECT_TRUE(journalPage._tabs[0]->IsActive()) << "the promotion sub-tab";
        EXPECT_TRUE(journalPage._tabs[0]->Tab->activeSelf());
        EXPECT_FALSE(journalPage._tabs[1]->Tab->activeSelf());
        // Exactly one click: changing the page and the sub-tab from code must not add the click of
        // a tab button.
        EXPECT_EQ(audio.Played(), Strings{"click"});
        EXPECT_TRUE(coinClips->played.empty());
        Window()->SetActiveTab(0);
        Close();
    }
}

// ---- history page ----

TEST_F(NotebookQuestsTest, TheHistoryOpensOnThePlayersChapterAndAnUnknownChapterOpensTheFirst) {
    struct Case {
        const char* chapter;  // none: the player has no chapter
        int tab;
    };
    // "Mansion" names a chapter without a tab, and it follows the Castle case, so falling back to
    // index 0 also shows that the earlier selection is not kept.
    const Case cases[] = {{"Beach", 2}, {"Castle", 1}, {"Mansion", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapter ? c.chapter : "none");
        if (c.chapter) {
            // Set before Open, because the page picks its tab from the player's chapter when it
            // opens.
            player->ReplaceChapter(c.chapter);
        } else if (player->hasChapter()) {
            player->RemoveChapter();
        }
        Open(1);
        // All three tabs are checked each time, so a tab left active beside the right one is
        // caught too.
        for (int i = 0; i < 3; ++i) {
            NotebookHistoryItem& item = *History()._items[static_cast<size_t>(i)];
            EXPECT_EQ(item.IsActive(), i == c.tab) << i;
            EXPECT_EQ(item.mainRoot->activeSelf(), i == c.tab) << i;
        }
        Close();
    }
    // A tab's button selects its chapter, with a click.
    Open(1);
    audio.Clear();
    History()._items[2]->tabButton->Press();
    EXPECT_TRUE(History()._items[2]->IsActive());
    EXPECT_FALSE(History()._items[0]->IsActive());
    EXPECT_EQ(audio.Played(), Strings{"click"});
}

TEST_F(NotebookQuestsTest, AChaptersFiguresFillOverTwoSecondsAndReadTheirPercentages) {
    // The Beach: 2 of its 4 quests done; 3 of 8 contacts; 2 of 8 secrets; 5 chests.
    player->ReplaceChapter("Beach");
    // The Garden entry comes first on purpose: taking the first entry instead of matching the
    // location would give 7 of 8 and not 3 of 8.
    contexts->playerData()->SetStringValue("Contacts", R"({"contacts":[{"location":"Garden","value":7},{"location":"Beach","value":3}]})");
    // The chest count is kept under a key that ends in the chapter's name, so the Castle, for
    // which nothing is stored here, reads 0.
    contexts->playerData()->SetIntValue("FindBox_Beach", 5);
    Open(1);
    game::NotebookProgressView& view = Progress();
    EXPECT_EQ(History()._items[2]->locationDescription->text(), "The beach story");
    EXPECT_EQ(view.plotText->text(), "0") << "until the fill ends";
    EXPECT_EQ(view.chestsCount->text(), "5") << "at once";
    // Slightly longer than the two-second fill, so the final values are in place despite the size
    // of the frame steps.
    runtime.StepSeconds(2.1);
    // The Beach group holds "b/done", "b/open" and the two mini-games. Only the mini-games have
    // the state "success", so the result is 2 / 4 = 0.5; "b/done" has its needs met but is still
    // active.
    EXPECT_FLOAT_EQ(view.plotFiller->fillAmount(), 0.5f);
    EXPECT_EQ(view.plotText->text(), "50%");
    // 3 / 8 is 0.375, which rounds to 0.38; the bar uses the rounded fraction, so it matches the
    // text.
    EXPECT_FLOAT_EQ(view.contactsFiller->fillAmount(), 0.38f);
    EXPECT_EQ(view.contactsText->text(), "38%");
    EXPECT_FLOAT_EQ(view.secretsFiller->fillAmount(), 0.25f);
    EXPECT_EQ(view.secretsText->text(), "25%");

    // Another tab restarts from zero; the Castle has no quests and no contacts entry.
    History()._items[1]->tabButton->Press();
    EXPECT_EQ(view.contactsText->text(), "0");
    EXPECT_EQ(view.chestsCount->text(), "0");
    runtime.StepSeconds(2.1);
    // "c/far" has the Castle as its scene but no group, and chapters count by group, so the total
    // is zero. The fraction has to be 0 here and not the result of dividing by zero.
    EXPECT_EQ(view.plotText->text(), "0%") << "0 of 0";
    EXPECT_EQ(view.contactsText->text(), "25%") << "the configured 2 of 8";
}

TEST_F(NotebookQuestsTest, ContactsThatAreNotTheRecordUseTheConfiguredCount) {
    NotebookHistoryItem* beach = nullptr;
    Open(1);
    beach = History()._items[2].Get();
    // The texts fail at different depths: not JSON, a list where an object belongs, a "contacts"
    // that is no list, and a proper record without the Beach.
    const char* texts[] = {"", "not json", "[1,2]", R"({"contacts":"many"})", R"({"contacts":[{"location":"Garden","value":4}]})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        contexts->playerData()->SetStringValue("Contacts", text);
        // The page is not reopened between the texts, so the item has to read the stored value on
        // each call. In the last case the Garden's 4 must not stand in for the Beach.
        EXPECT_EQ(beach->CurrentContacts(), 2);
    }
}

// Needs no fixture, as both functions are static and work on plain numbers.
TEST(NotebookProgressFigures, FractionsRoundToTwoDecimalsHalvesToEvenAndReadAsPercentages) {
    struct Case {
        float current, max;
        float fraction;
        const char* text;
    };
    // 1/8 is 12.5 percent and goes down to 12, 3/8 is 37.5 and goes up to 38: a half moves to the
    // even neighbour. Rounding halves up would give 13 for the first.
    const Case cases[] = {
        {1, 3, 0.33f, "33%"}, {1, 8, 0.12f, "12%"}, {3, 8, 0.38f, "38%"}, {0, 0, 0.0f, "0%"},
        {2, 2, 1.0f, "100%"}, {2, 3, 0.67f, "67%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.max));
        const float fraction = game::NotebookProgressView::CalculateFillValue(c.current, c.max);
        EXPECT_FLOAT_EQ(fraction, c.fraction);
        // The text is made from the rounded fraction and not from the two counts, so the label and
        // the bar cannot disagree.
        EXPECT_EQ(game::NotebookProgressView::PercentText(fraction), c.text);
    }
}

}  // namespace
