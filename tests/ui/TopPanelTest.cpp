// The top panel's tabs: counters that follow the player data with a punch, the fly-in's steps
// that leave the player data alone, the energy timer, the bars, the scene rule that takes tabs
// out of the row, the minion and shop tabs and the shop buttons.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "testkit/RecordingAnimation.h"
#include "ui/shop/ShopWindowController.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleHudTabs.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/ResourceServices.h"
#include "core/data/ShopBlock.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/HUD.h"
#include "ui/hud/OtherTabs.h"
#include "ui/hud/ResourceTabPresenter.h"
#include "ui/hud/ResourceTabs.h"
#include "ui/hud/TopPanelCommon.h"

namespace {

using game::ResourceType;
using game::WindowSource;
using game::WindowType;
using State = game::Meta::Characters::State;

// Stands in for the windows controller: each Show request is kept as a type and source pair and no
// window is made. It is a Behaviour so that it can sit on a game object and be registered through
// a handle to its interface.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    // The callback is dropped, so code a caller wants to run on the opened window does not run in
    // these tests.
    void Show(WindowType windowType, std::function<void(game::IWindow*)>, WindowSource source) override {
        shown.push_back({windowType, source});
    }
    void HideAllWindows() override {}
    std::vector<std::pair<WindowType, WindowSource>> shown;
};

using testkit::RecordingAnimation;

// One named sprite per resource type.
struct NamedIcons : game::IResourceIcons {
    // Makes the sprite on the first request for a type and hands out the same one afterwards. The
    // amount in the resource plays no part. The map owns the sprite, so the raw pointer is good
    // only as long as this object lives.
    platform::Sprite* GetIcon(const game::Resource& resource) override {
        auto& sprite = sprites[static_cast<int>(resource.type)];
        if (!sprite) sprite = platform::Sprite::Named("icon_" + platform::EnumInfo<ResourceType>::ToString(resource.type));
        return sprite.get();
    }
    platform::Sprite* GetLootBoxIcon(const std::string&) override { return nullptr; }
    std::map<int, platform::Ref<platform::Sprite>> sprites;
};

// The free count is a plain field and changing it tells nobody. A test sets it first and then
// fires a shop subject or refreshes the panel, so that the tab reads the new number.
struct FakeShopBlock : game::AShopBlock {
    int32_t free = 0;
    int32_t GetAvailableFreeItemCount() const override { return free; }
};

class TopPanel : public ::testing::Test {
protected:
    // The windows controller is registered before any tab exists, so a button pressed in a test
    // has a recorder to reach. Tabs are added later by each test, to a row that starts empty.
    void SetUp() override {
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        root.gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        row = platform::GameObject::Create("Tabs", platform::TransformKind::Rect);
        row->AddComponent<platform::HorizontalLayoutGroup>();
        audio.Clear();
    }

    // Adds a sample tab to the row and casts it to the wanted class. A tab of another class gives
    // a null handle instead of a wrong one, so tests asking for a derived class assert on the
    // result first.
    template <class T = game::AResourceTab>
    platform::Handle<T> Tab(ResourceType type) {
        auto tab = game::samples::AddSampleResourceTab(*row->transform(), type);
        return platform::Handle<T>(dynamic_cast<T*>(tab.Get()));
    }
    static std::string Label(game::AResourceTab& tab) { return tab.presenter->countText->text(); }
    static float LabelScale(game::AResourceTab& tab) { return tab.presenter->countText->transform()->localScale().x; }
    // Looks at the tab's root object, not at the tab's own: Hide switches off the root alone,
    // while the scene rule switches off the whole tab object.
    static bool RootShown(game::ATab& tab) { return tab.root->gameObject()->activeSelf(); }
    // False both without a layout element and with one whose ignoreLayout is off. Right after Show
    // the element may still be there with the flag cleared, and the row already counts the tab.
    static bool IgnoredByRow(game::ATab& tab) {
        auto element = tab.gameObject()->GetComponent<platform::LayoutElement>();
        return element && element->ignoreLayout;
    }

    // Members are built in this order and destroyed in reverse, so the runtime is up before the
    // contexts are fetched and outlasts the handles below it.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    // Must stay above data, which is initialised from it.
    game::Contexts& root = *game::Contexts::sharedInstance();
    game::PlayerDataContext& data = *root.playerData();
    platform::Handle<RecordingWindows> windows;
    platform::Handle<platform::GameObject> row;
};

TEST_F(TopPanel, ACounterFollowsThePlayerDataWithAPunchThatAlwaysEndsAtScaleOne) {
    data.ReplaceCoins(999);
    auto coins = Tab(ResourceType::Coin);
    EXPECT_EQ(Label(*coins), "999");
    // Lets anything begun by creating the tab run out, so the scale measured next belongs to the
    // change to 1234.
    runtime.StepSeconds(0.5);

    data.ReplaceCoins(1234);
    EXPECT_EQ(Label(*coins), "1234") << "plain digits, no grouping";
    // Steps to the top of the punch. The check asks for more than 1.15 and not exactly 1.2, which
    // leaves room for a frame that does not land on the peak.
    runtime.StepSeconds(0.2);
    EXPECT_GT(LabelScale(*coins), 1.15f) << "the label grows to 1.2 in 0.2 s";
    // 0.2 s of growing plus 0.15 s makes 0.35 s since the change, by which time the label has
    // shrunk back to 1.
    runtime.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(LabelScale(*coins), 1.0f);

    // A second change while the first punch is still growing.
    data.ReplaceCoins(1300);
    // 0.15 s is inside the 0.2 s of growing, so the next change meets a label somewhere between 1
    // and 1.2. Were that taken as the resting scale, the label would end too large.
    runtime.StepSeconds(0.15);
    data.ReplaceCoins(1400);
    EXPECT_EQ(Label(*coins), "1400");
    runtime.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(LabelScale(*coins), 1.0f) << "the first punch is completed, not left half grown";
    EXPECT_EQ(Label(*coins), "1400");
}

TEST_F(TopPanel, ChangeCounterMovesTheLabelOnlyAndTheNextReplacementShowsTheTrueValue) {
    data.ReplaceCoins(100);
    auto coins = Tab(ResourceType::Coin);
    // Steps add up on the label's own number: 100 + 5 + 5 = 110. The later replacement with 107
    // shows 107 and not 117, so steps are not carried over into the next true value.
    coins->ChangeCounter(5);
    coins->ChangeCounter(5);
    EXPECT_EQ(Label(*coins), "110");
    EXPECT_EQ(data.coins()->value, 100) << "the player data is not touched";
    data.ReplaceCoins(107);
    EXPECT_EQ(Label(*coins), "107");

    // This punch scales the presenter's transform, where a changed counter scales just the text.
    // It is over by 0.5 s in total.
    coins->OnResourceCollected();
    runtime.StepSeconds(0.2);
    EXPECT_GT(coins->presenter->transform()->localScale().x, 1.15f) << "the whole tab punches at the fly-in's end";
    runtime.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(coins->presenter->transform()->localScale().x, 1.0f);
}

TEST_F(TopPanel, EveryResourceTabShowsItsOwnComponentAndMakesAMissingOneWithZero) {
    // Set before any tab is made, because the icon's name is checked before the resource gets a
    // value.
    game::ResourceServices::Get().icons = platform::MakeRef<NamedIcons>();
    struct Case {
        ResourceType type;
        std::function<void()> set;
        std::string shown;
    };
    // Each value differs from the others, so a tab reading another resource's component would show
    // a wrong number. The setters run later, inside the loop, after the zero has been checked.
    const std::vector<Case> cases = {
        {ResourceType::Coin, [&] { data.ReplaceCoins(11); }, "11"},
        {ResourceType::Energy, [&] { data.ReplaceEnergy(22); }, "22"},
        {ResourceType::Experience, [&] { data.ReplaceExperience(33); }, "33"},
        {ResourceType::Gem, [&] { data.ReplaceGems(44); }, "44"},
        {ResourceType::Level, [&] { data.ReplaceLevel(5); }, "5"},
        {ResourceType::Souls, [&] { data.ReplaceSouls(66); }, "66"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::EnumInfo<ResourceType>::ToString(c.type));
        auto tab = Tab(c.type);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->Type(), c.type);
        EXPECT_EQ(Label(*tab), "0") << "a resource the player never held reads 0";
        EXPECT_EQ(tab->presenter->icon->spriteName(), "icon_" + platform::EnumInfo<ResourceType>::ToString(c.type));
        c.set();
        EXPECT_EQ(Label(*tab), c.shown);
    }
}

TEST_F(TopPanel, TheEnergyTimerShowsMinutesAndSecondsLeftWhileTheRestoreRuns) {
    auto timer = data.GetTimer(game::CooldownTypes::RestoreEnergy);
    auto cooldown = timer->cooldown()->value;
    // The end time is set before the tab is made, so the tab meets a running cooldown when it
    // starts and shows the label without any event.
    cooldown->set_DateTime(platform::DateTime::Now().Add(platform::TimeSpan::FromSeconds(3907)));
    auto energy = Tab<game::EnergyResourceTab>(ResourceType::Energy);
    ASSERT_TRUE(energy);
    EXPECT_TRUE(energy->energyTimerCounter->gameObject()->activeSelf()) << "a running cooldown shows the label";

    struct Case {
        double left;
        const char* text;
    };
    // The text holds minutes within the hour and seconds. 3907 s is 1 h 5 min 7 s and reads 05:07,
    // the hour being left out. Five seconds past the end, -5, reads 00:05 without a sign.
    for (const Case& c : {Case{3907, "05:07"}, Case{59, "00:59"}, Case{600, "10:00"}, Case{-5, "00:05"}}) {
        SCOPED_TRACE(c.text);
        cooldown->set_DateTime(platform::DateTime::Now().Add(platform::TimeSpan::FromSeconds(c.left)));
        // The update event is raised by hand with the cooldown as its argument, so the label is
        // redrawn at once and no frame has to pass between setting the time and reading the text.
        cooldown->OnTimerUpdate.Invoke(*cooldown);
        EXPECT_EQ(energy->energyTimerCounter->text(), c.text);
    }

    // Completion hides the label but leaves its last text, 00:05, in place; the final check of
    // this test relies on that.
    cooldown->OnTimerComplete.Invoke();
    EXPECT_FALSE(energy->energyTimerCounter->gameObject()->activeSelf());

    // A restarted cooldown is announced by the change flag on the timer entity.
    cooldown->set_DateTime(platform::DateTime::Now().Add(platform::TimeSpan::FromSeconds(60)));
    // The new end time is set before the flag, so a tab reacting to the flag finds a cooldown with
    // time left and shows the label again.
    timer->set_isCooldownChange(true);
    EXPECT_TRUE(energy->energyTimerCounter->gameObject()->activeSelf());

    // A disabled tab no longer listens.
    energy->gameObject()->SetActive(false);
    // About 60 s are left now, so a tab still listening would read close to 01:00. The old 00:05
    // shows that the update did not reach it.
    cooldown->OnTimerUpdate.Invoke(*cooldown);
    EXPECT_EQ(energy->energyTimerCounter->text(), "00:05");
}

TEST_F(TopPanel, TheEnergyBarIsFullWhileInfiniteEnergyRunsWhateverTheEnergy) {
    data.ReplaceEnergy(30);
    auto energy = Tab(ResourceType::Energy);
    // The fill and the bar sprite belong to the progress presenter, so the cast also checks that
    // the energy tab was built with that kind.
    auto* presenter = dynamic_cast<game::ResourceTabProgressPresenter*>(energy->presenter.Get());
    ASSERT_TRUE(presenter);
    // The fill is read after 0.4 s, so a bar that moves towards its value has arrived. 30 energy
    // gives 0.3, which means a cap of 100.
    runtime.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(presenter->progressImage->fillAmount(), 0.3f);
    EXPECT_EQ(presenter->progressImage->spriteName(), "bar_blue_meta");

    // An end time 30 minutes ahead counts as running. The energy is replaced after it is set, and
    // 10 of 100 would fill 0.1 without the infinite timer.
    auto infinite = data.GetTimer(game::CooldownTypes::InfiniteEnergy)->cooldown()->value;
    infinite->set_DateTime(platform::DateTime::Now().Add(platform::TimeSpan::FromMinutes(30)));
    data.ReplaceEnergy(10);
    runtime.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(presenter->progressImage->fillAmount(), 1.0f);

    data.ReplaceEnergy(250);
    // Moves the end a second into the past before energy is replaced again, so the last fill is
    // worked out without infinite energy: 250 of 100 would be 2.5 and is held at 1.
    infinite->set_DateTime(platform::DateTime::Now().AddSeconds(-1));
    data.ReplaceEnergy(250);
    runtime.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(presenter->progressImage->fillAmount(), 1.0f) << "energy above the cap fills the bar, no more";
}

TEST_F(TopPanel, ABoardSceneSwitchesOffALocationOnlyTabAndALocationBringsItBackRefreshed) {
    // The scenes are empty, as just their names matter here: Merge is a board, Mansion a location
    // and start neither.
    platform::SceneManager::RegisterScene("Mansion", [] {});
    platform::SceneManager::RegisterScene("Merge", [] {});
    platform::SceneManager::RegisterScene("start", [] {});
    // The row has to outlive the scene loads, or the tabs would be destroyed with the old scene
    // and the handles below would be null.
    platform::Object::DontDestroyOnLoad(row);
    data.ReplaceCoins(10);
    auto coins = Tab(ResourceType::Coin);
    auto gems = Tab(ResourceType::Gem);
    // Only the coin tab is tied to locations. The gem tab keeps its default context and serves as
    // the comparison.
    coins->context = game::ResourceTabContext::Meta;

    platform::SceneManager::LoadScene("Merge");
    runtime.Step();
    EXPECT_FALSE(coins->IsActiveOnScene());
    EXPECT_FALSE(coins->gameObject()->activeSelf());
    EXPECT_TRUE(gems->gameObject()->activeSelf()) << "a tab for every scene stays";
    // Changed while the tab is off, so the label keeps 10. The 25 expected at the end can
    // therefore come only from a refresh on the tab's return.
    data.ReplaceCoins(25);
    EXPECT_EQ(Label(*coins), "10") << "a switched-off tab does not follow its resource";

    platform::SceneManager::LoadScene("start");
    runtime.Step();
    EXPECT_FALSE(coins->gameObject()->activeSelf()) << "a scene of neither kind changes nothing";

    platform::SceneManager::LoadScene("Mansion");
    runtime.Step();
    EXPECT_TRUE(coins->IsActiveOnScene());
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_EQ(Label(*coins), "25") << "it refreshes as soon as it is back";
}

TEST_F(TopPanel, AHiddenTabKeepsItsObjectButLeavesTheRowUntilShown) {
    auto coins = Tab(ResourceType::Coin);
    coins->Hide();
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_FALSE(RootShown(*coins));
    EXPECT_TRUE(IgnoredByRow(*coins));
    // Hide has to reuse the layout element it added the first time. A second one would stay behind
    // when Show takes one away.
    coins->Hide();
    EXPECT_EQ(coins->gameObject()->GetComponents<platform::LayoutElement>().size(), 1u) << "hidden twice, one element";
    coins->Show();
    EXPECT_TRUE(RootShown(*coins));
    // Leaving the row is undone in two stages: the ignore flag is cleared inside Show, and the
    // element itself is gone after the next frame. Code that looks for the element right after
    // Show may still find it.
    EXPECT_FALSE(IgnoredByRow(*coins)) << "the row counts the tab again at once";
    runtime.Step();
    EXPECT_FALSE(coins->gameObject()->GetComponent<platform::LayoutElement>());
}

TEST_F(TopPanel, TheMinionTabCountsAvailableMinionsAndOpensTheirWindowOnlyForTwoOrMore) {
    // Marks the entity as a minion before giving it a state, so whoever hears of the state finds
    // an entity that already counts.
    auto addMinion = [&](State state) {
        auto* e = root.character()->CreateEntity();
        e->set_isMignon(true);
        e->AddState(state, State::None);
        return e;
    };
    auto* first = addMinion(State::Idle);
    auto tab = game::samples::AddSampleMignonTab(*row->transform());
    // The label reads available over total.
    EXPECT_EQ(tab->counter->text(), "1/1");

    tab->OnOpenWindow();
    EXPECT_TRUE(windows->shown.empty()) << "one minion opens nothing";
    EXPECT_FALSE(tab->notification->activeSelf()) << "the badge goes in every case";

    // A working minion counts in the total alone, one under player control is available too. With
    // the idle first one that makes 2 of 3; once the first is injured, 1 of 3.
    addMinion(State::InWork);
    addMinion(State::UnderPlayerControl);
    first->ReplaceState(State::Idle, State::None);  // any state update recounts
    EXPECT_EQ(tab->counter->text(), "2/3");
    first->ReplaceState(State::Injure, State::Idle);
    EXPECT_EQ(tab->counter->text(), "1/3");

    // One of three is available at this point and the window still opens, so the limit of two is
    // held against the total and not against the available ones.
    tab->OnOpenWindow();
    ASSERT_EQ(windows->shown.size(), 1u);
    EXPECT_EQ(windows->shown[0].first, WindowType::MignonsWindow);
    EXPECT_EQ(windows->shown[0].second, WindowSource::Button);
}

TEST_F(TopPanel, TheShopTabShowsOnlyWhileTheInitialisedShopHasFreeItems) {
    auto block = platform::MakeRef<FakeShopBlock>();
    block->free = 2;
    // The block with two free items is in the data before the tab is made, so the missing
    // initialised flag is what keeps the tab hidden at first.
    data.CreateEntity()->AddShopBlock(block);
    auto shop = game::samples::AddSampleShopTab(*row->transform());
    EXPECT_FALSE(RootShown(*shop)) << "a shop not yet initialised shows no tab";
    EXPECT_TRUE(IgnoredByRow(*shop));

    // The flag goes first and the subject second: the tab reads the flag when it reacts, and with
    // the order turned round it would find the shop still not initialised.
    data.set_ShopIsInitialized(true);
    data._initShopSubject.OnNext(true);
    EXPECT_TRUE(RootShown(*shop));
    EXPECT_EQ(shop->itemCount->text(), "2");

    block->free = 0;
    data._shopUpdateSubject.OnNext(platform::Unit{});
    EXPECT_FALSE(RootShown(*shop)) << "no free item: hidden";

    block->free = 2;
    data._shopUpdateSubject.OnNext(platform::Unit{});
    EXPECT_TRUE(RootShown(*shop));
    EXPECT_EQ(shop->itemCount->text(), "2");
    EXPECT_FALSE(IgnoredByRow(*shop));

    // Destroyed at once and not at the frame's end, so the next event is fired with the tab
    // already gone. There is no expectation after it: the test passes if nothing touches the dead
    // tab.
    platform::Object::DestroyImmediate(shop->gameObject());
    data._shopUpdateSubject.OnNext(platform::Unit{});  // a destroyed tab hears nothing
}

TEST_F(TopPanel, EachShopButtonOpensTheBlockThatSellsItsResource) {
    struct Case {
        ResourceType type;
        game::ShopBlockType block;
    };
    // Coins have no block of their own here and lead to the sale block, while energy and gems lead
    // to theirs.
    for (const Case& c : {Case{ResourceType::Energy, game::ShopBlockType::Energy},
                          Case{ResourceType::Gem, game::ShopBlockType::Gem},
                          Case{ResourceType::Coin, game::ShopBlockType::Sale}}) {
        SCOPED_TRACE(platform::EnumInfo<ResourceType>::ToString(c.type));
        // Tabs of earlier passes stay in the row, so both recorders are emptied each time. One
        // click and one window then belong to this press alone.
        audio.Clear();
        windows->shown.clear();
        auto tab = Tab(c.type);
        EXPECT_TRUE(tab->presenter->shopIconObject->activeSelf()) << "openShop shows the badge";
        tab->presenter->shopButton->Press();
        EXPECT_EQ(game::ShopWindowController::LastRequestedBlock(), c.block);
        EXPECT_EQ(audio.Played(), std::vector<std::string>{"click"});
        EXPECT_EQ(windows->shown.size(), 1u);
    }

    // The shop tab sells from the sale block; a disabled tab's button is no longer heard.
    auto energy = Tab(ResourceType::Energy);
    auto shop = game::samples::AddSampleShopTab(*row->transform());
    shop->button->Press();
    EXPECT_EQ(game::ShopWindowController::LastRequestedBlock(), game::ShopBlockType::Sale);
    energy->gameObject()->SetActive(false);
    // Emptied after the shop tab's press, which may have left a window in the list, so anything
    // found later would come from the disabled energy tab.
    windows->shown.clear();
    energy->presenter->shopButton->Press();
    EXPECT_TRUE(windows->shown.empty());
}

// The sample HUD with the sample tabs in its top panel's row.
class TopPanelRow : public TopPanel {
protected:
    // The base set-up runs first because the HUD needs the windows controller in place. The HUD is
    // kept across scene loads, and after the rebuild two frames pass so that the tabs have their
    // final positions before a test reads them.
    void SetUp() override {
        TopPanel::SetUp();
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::RegisterScene("Merge", [] {});
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance());
        platform::Object::DontDestroyOnLoad(platform::Handle<platform::GameObject>(hud.hud->gameObject()));
        panel = hud.hud->TopPanel.Get();
        game::samples::AddSampleResourceTabs(*panel);
        panel->RebuildTopPanelLayout();
        runtime.StepFrames(2);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing tab
    // is therefore reported but still comes back as a null handle.
    platform::Handle<game::AResourceTab> Get(ResourceType type) {
        platform::Handle<game::AResourceTab> tab;
        EXPECT_TRUE(panel->TryGetResourceTab(type, tab));
        return tab;
    }
    // The cast is unchecked and relies on the tab having a rect transform, as interface objects in
    // a layout row do.
    static float X(game::ATab& tab) {
        return static_cast<platform::RectTransform*>(tab.transform())->anchoredPosition.x;
    }
    game::samples::SampleHud hud;
    // Points into the HUD held above and does not own it.
    game::TopPanelCommon* panel = nullptr;
};

TEST_F(TopPanelRow, TheRowFindsOneTabPerResourceAndClosesUpAroundTabsThatLeaveIt) {
    for (ResourceType type : {ResourceType::Coin, ResourceType::Energy, ResourceType::Experience, ResourceType::Gem,
                              ResourceType::Level, ResourceType::Souls})
        EXPECT_EQ(Get(type)->Type(), type);
    platform::Handle<game::AResourceTab> none;
    // The handle is filled with a real tab first, so the null seen after the failed lookup proves
    // that the lookup clears it.
    none = Get(ResourceType::Coin);
    EXPECT_FALSE(panel->TryGetResourceTab(ResourceType::Mignon, none));
    EXPECT_FALSE(none) << "a type without a tab gives none";
    panel->ResourceTabPlay(ResourceType::Mignon, "Show");  // no tab: nothing
    panel->ResourceTabPlay(ResourceType::Coin, "Show");    // no panel on the tab: nothing
    auto souls = Get(ResourceType::Souls);
    auto clips = souls->gameObject()->AddComponent<RecordingAnimation>();
    // ResourceTabPlay reaches a clip through a panel on the tab's object and that panel's
    // animation element. With both in place the clip name arrives unchanged.
    souls->gameObject()->AddComponent<game::BasePanel>()->animationElement = clips;
    panel->ResourceTabPlay(ResourceType::Souls, "ToSouls");
    EXPECT_EQ(clips->played, std::vector<std::string>{"ToSouls"});

    auto coins = Get(ResourceType::Coin), energy = Get(ResourceType::Energy), level = Get(ResourceType::Level),
         gems = Get(ResourceType::Gem);
    // Positions of the full row, taken before anything leaves it. The checks below compare against
    // these: a neighbour moves to the place of the tab that left and returns to its own when that
    // tab is back.
    const float coinsX = X(*coins), energyX = X(*energy), gemsX = X(*gems);
    ASSERT_LT(coinsX, energyX);

    // A location-only tab on a board scene: off, and the row closes up.
    coins->context = game::ResourceTabContext::Meta;
    platform::SceneManager::LoadScene("Merge");
    runtime.StepFrames(2);
    EXPECT_FALSE(coins->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(X(*energy), coinsX);
    EXPECT_NE(panel->StateText().find("Coin 0 off"), std::string::npos) << panel->StateText();

    platform::SceneManager::LoadScene("Mansion");
    runtime.StepFrames(2);
    EXPECT_TRUE(coins->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(X(*energy), energyX) << "back on a location the tab takes its place again";

    // A hidden tab leaves the row too, and comes back when shown.
    gems->Hide();
    // With gems hidden, level moves to their old x. Show is later followed by frames alone,
    // without a rebuild call, and the row still opens up again.
    panel->RebuildTopPanelLayout();
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(X(*level), gemsX);
    gems->Show();
    runtime.StepFrames(2);
    EXPECT_FLOAT_EQ(X(*gems), gemsX);
    EXPECT_GT(X(*level), gemsX);
}

TEST_F(TopPanelRow, RefreshTabsRedrawsEveryTabAndTheStateTextNamesThem) {
    data.ReplaceCoins(5);
    // Puts the label at 45 while the data stays at 5, so the refresh has something to undo.
    Get(ResourceType::Coin)->ChangeCounter(40);
    auto block = platform::MakeRef<FakeShopBlock>();
    block->free = 3;
    data.CreateEntity()->AddShopBlock(block);
    // The flag is set without firing a shop subject, so the 3 on the shop tab comes from
    // RefreshTabs and not from an event.
    data.set_ShopIsInitialized(true);
    panel->RefreshTabs();
    EXPECT_EQ(Label(*Get(ResourceType::Coin)), "5") << "the stepped label goes back to the player data";
    EXPECT_EQ(panel->_shopTab->itemCount->text(), "3") << "the shop tab is refreshed last";
    const std::string state = panel->StateText();
    // One line per tab with type, count and state, in row order with the shop last. Resources that
    // were given no value read 0.
    EXPECT_EQ(state,
              "Coin 5 shown\nEnergy 0 shown\nExperience 0 shown\nGem 0 shown\nLevel 0 shown\nSouls 0 shown\n"
              "Shop 3 shown\n");
}

TEST_F(TopPanelRow, AfterASceneKindChangeTheRefreshedTabsDrawFromThatKindsSprites) {
    // The shop is initialised and has one free item, so its tab is visible and its icon can be
    // checked with the others.
    data.set_ShopIsInitialized(true);
    auto block = platform::MakeRef<FakeShopBlock>();
    block->free = 1;
    data.CreateEntity()->AddShopBlock(block);
    auto shopIcon = [](game::AResourceTab& tab) { return tab.presenter->_shopIcons[0]->spriteName(); };
    // Casts to a reference, so a tab whose presenter has no bar throws here instead of giving a
    // null pointer.
    auto bar = [](game::AResourceTab& tab) {
        return dynamic_cast<game::ResourceTabProgressPresenter&>(*tab.presenter).progressImage->spriteName();
    };
    struct Case {
        const char* scene;
        const char* shopPlus;
        const char* blueBar;
        const char* pinkBar;
        const char* shopTab;
    };
    // The board comes first and the location second, so the location's sprites have to replace the
    // board's and cannot simply be left from the start.
    for (const Case& c : {Case{"Merge", "shop_plus_merge", "bar_blue_merge", "bar_pink_merge", "shop_merge"},
                          Case{"Mansion", "shop_plus_meta", "bar_blue_meta", "bar_pink_meta", "shop_meta"}}) {
        SCOPED_TRACE(c.scene);
        platform::SceneManager::LoadScene(c.scene);
        runtime.Step();
        // Called after the frame that finishes the load, so the tabs choose their sprites by the
        // new scene.
        panel->RefreshTabs();
        EXPECT_EQ(shopIcon(*Get(ResourceType::Gem)), c.shopPlus);
        EXPECT_EQ(bar(*Get(ResourceType::Energy)), c.blueBar);
        EXPECT_EQ(bar(*Get(ResourceType::Experience)), c.pinkBar) << "experience draws the pink bar";
        EXPECT_EQ(panel->_shopTab->_shopIcons[0]->spriteName(), c.shopTab);
    }
}

// Stands outside the fixtures and builds its own runtime and HUD, so the row holds just the two
// gem tabs.
TEST(TopPanelTabs, TwoTabsOfOneTypeKeepTheFirstAndSayWhy) {
    platform::harness::TestRuntime runtime;
    // Open before the tabs are made and looked up, so the duplicate's error is caught wherever it
    // is logged. Exactly one is expected for the pair.
    platform::LogCapture log;
    auto parts = game::samples::BuildSampleHud(game::Contexts::sharedInstance());
    auto& row = *parts.tabsRoot;
    auto first = game::samples::AddSampleResourceTab(row, ResourceType::Gem);
    game::samples::AddSampleResourceTab(row, ResourceType::Gem);
    // The panel is pointed at the row after both tabs are in it, so the lookup meets the two
    // together and keeps the one added first.
    parts.hud->TopPanel->tabsRoot = parts.tabsRoot;
    platform::Handle<game::AResourceTab> found;
    ASSERT_TRUE(parts.hud->TopPanel->TryGetResourceTab(ResourceType::Gem, found));
    EXPECT_EQ(found, first);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

}  // namespace
