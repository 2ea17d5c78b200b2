// The reward window through its builder, on the sample templates and the real window manager:
// loot boxes opened into the list, grants on confirm or any other close, the condition, slots
// overflowing, the level-up window's taps and sounds, and windows that end without granting.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "activities/rewards/LevelUpWindow.h"
#include "activities/rewards/RewardWindow.h"
#include "activities/rewards/RewardWindowBuilder.h"
#include "content/ui/SampleRewardWindows.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/CardSaveData.h"
#include "core/resources/ContextsResources.h"
#include "platform/base/Exception.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/WindowScene.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/elements/BaseView.h"
#include "ui/windows/WindowsController.h"

namespace {

using game::Resource;
using game::ResourceList;
using game::ResourceType;
using game::RewardWindow;
using game::WindowType;
using platform::Handle;
using platform::LogType;

// Resolves only while the table that SetUp installs is in place; a test that clears the configs
// uses the same id to get the unknown-table path.
constexpr const char* BoxId = "SmallChest";

// A request goes from OpenWindow through the builder to the window manager, and the window appears
// as frames are stepped. Completing it creates fly-in entities in the player data, which
// LandFlyIns turns into balances and completion callbacks. Balances therefore change only after
// landing, except for rewards that found no slot. Members are public because the case tables below
// hold lambdas that reach them through a plain RewardWindows reference.
class RewardWindows : public ::testing::Test {
public:
    RewardWindows() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { game::samples::RegisterSampleWindows(); };
        return config;
    }

    void SetUp() override {
        contexts = game::Contexts::sharedInstance();
        game::Contexts::set_IsAddressablesInitialized(true);
        // The entity is kept so that tests can flip its active flag: while it is active, a window
        // request waits instead of showing.
        loading = contexts->shared()->SetLoading(nullptr);
        // Each balance needs a component before the first read, since Coins(), Gems() and Energy()
        // dereference it unchecked.
        contexts->playerData()->ReplaceCoins(0);
        contexts->playerData()->ReplaceGems(0);
        contexts->playerData()->ReplaceEnergy(0);
        controller = game::WindowsController::Create(game::samples::SampleWindowsConfig());
        game::RewardWindowBuilder::Install(*contexts->gameUI());
        // A box that always gives 2 energy and 1 gem.
        auto table = platform::MakeRef<game::LootBoxConfigData>();
        game::LootBox box;
        box.ID = BoxId;
        // The count equals the number of items, and the tests rely on both coming out once, energy
        // before gem, so that one box adds exactly "x2" and "x1" to the window.
        box.Count = 2;
        box.Items = {{Resource(ResourceType::Energy, "", 2), 0, 1, 1}, {Resource(ResourceType::Gem, "", 1), 0, 1, 1}};
        table->Boxes[BoxId] = box;
        game::RemoteConfigs::SetConfig(game::ConfigType::LootBoxes, table);
        audio.Install();
    }
    void TearDown() override {
        // The configs and the flag are static and would outlive this fixture, so they are put back
        // for whichever test runs next.
        game::RemoteConfigs::Clear();
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    static ResourceList List(std::vector<Resource> elements) {
        ResourceList list;
        list.elements = std::move(elements);
        return list;
    }

    // Opens a builder over the list and lets the window load; the builder reference is dropped,
    // as the game's callers do.
    Handle<RewardWindow> OpenWindow(const ResourceList& list, WindowType type = WindowType::RewardWindow,
                                    std::function<bool()> condition = {}) {
        // This local is the only reference the test holds, and it ends with the function, so the
        // callbacks below must work without the caller keeping the builder. An empty condition,
        // the default, does not hold back the grant.
        auto builder = contexts->gameUI()->CreateRewardWindow(list);
        builder->AddWindowType(type)
            .AddCondition(std::move(condition))
            .AddCallback([this] { ++completions; })
            .AddOnClick([this] { order.push_back("click"); })
            .AddOnDropped([this] { ++drops; });
        builder->Open([this](game::IWindow* window) { handed = window; });
        // The window is not there right after Open, so frames run before the lookup. Callers that
        // expect a window check the handle before using it.
        runtime.StepFrames(2);
        return testkit::WindowInstance<RewardWindow>(*controller, type);
    }

    // The pointers lead into live entities and are good only until LandFlyIns destroys those
    // entities, so read them before landing.
    std::vector<game::Data::UI::CollectResourceAnimationComponent*> FlyIns() {
        std::vector<game::Data::UI::CollectResourceAnimationComponent*> out;
        for (auto* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities())
            out.push_back(e->collectResourceAnimation());
        return out;
    }
    // Lands every fly-in as the HUD collector does: the resource is added, then the request ends.
    void LandFlyIns() {
        // Collected into a vector first, because destroying an entity changes the group that would
        // otherwise be walked.
        std::vector<game::PlayerDataEntity*> entities;
        for (auto* e : contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation())->GetEntities())
            entities.push_back(e);
        for (game::PlayerDataEntity* e : entities) {
            // Copied by value, since the component belongs to the entity destroyed on the next
            // line, and its resource, reason and callback are still needed after that.
            auto request = *e->collectResourceAnimation();
            e->Destroy();
            // The resource goes in before the callback runs, so a completion handler already sees
            // the new balance.
            game::ContextsResources::AddResource(*contexts, request.resource, request.reason);
            if (request.onComplete) request.onComplete();
        }
    }
    // Inactive slots are skipped, so the size of the result is the number of slots in use and its
    // order is the slot order.
    std::vector<std::string> Shown(const RewardWindow& window) {
        std::vector<std::string> texts;
        for (const auto& slot : window.elements)
            if (slot->gameObject()->activeSelf()) texts.push_back(slot->titleComponent->text());
        return texts;
    }
    int Coins() { return static_cast<int>(contexts->playerData()->coins()->value); }
    int Gems() { return static_cast<int>(contexts->playerData()->gems()->value); }
    int Energy() { return static_cast<int>(contexts->playerData()->energy()->value); }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> contexts;
    game::SharedEntity* loading = nullptr;
    Handle<game::WindowsController> controller;
    game::IWindow* handed = nullptr;
    // Both counters add up over every window a test opens; tests that loop over cases set them
    // back themselves.
    int completions = 0;
    int drops = 0;
    std::vector<std::string> order;
};

TEST_F(RewardWindows, ALootBoxIsOpenedIntoTheListAndEveryRewardIsShownAndGrantedInOrder) {
    const int coins = Coins(), gems = Gems(), energy = Energy();
    // Three entries become three rewards by another route than one to one: the coins stay, the
    // known box turns into 2 energy and 1 gem in its place, and the unknown box vanishes with a
    // warning.
    ResourceList list = List({Resource(ResourceType::Coin, "", 50), Resource(ResourceType::LootBox, BoxId, 1),
                              Resource(ResourceType::LootBox, "NoSuchBox", 1)});
    list.Info = game::ResourceInfoChange(game::ResourceInfoCategory::LevelUpReward, "LevelUp");
    Handle<RewardWindow> window = OpenWindow(list);
    ASSERT_TRUE(window);
    EXPECT_EQ(handed, static_cast<game::IWindow*>(window.Get()));
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "NoSuchBox"));
    EXPECT_EQ(Shown(*window), (std::vector<std::string>{"x50", "x2", "x1"}));
    const std::vector<std::string>& played = audio.Played();
    // The second search starts where the music was found, which is what checks the order. If the
    // music is missing, it searches an empty range and fails as well.
    const auto music = std::find(played.begin(), played.end(), "music_welldone_win");
    EXPECT_NE(music, played.end());
    EXPECT_NE(std::find(music, played.end(), "chest_open"), played.end()) << "the chest after the music";

    window->OnCompleteButton();
    window->OnCompleteButton();  // a second tap does nothing
    auto flyIns = FlyIns();
    // Three and not six: the second tap must not grant the list again.
    ASSERT_EQ(flyIns.size(), 3u);
    EXPECT_EQ(flyIns[0]->resource, Resource(ResourceType::Coin, "", 50));
    EXPECT_EQ(flyIns[1]->resource, Resource(ResourceType::Energy, "", 2));
    EXPECT_EQ(flyIns[2]->resource, Resource(ResourceType::Gem, "", 1));
    EXPECT_EQ(flyIns[0]->reason.Category, game::ResourceInfoCategory::LevelUpReward) << "the list's own reason";
    EXPECT_EQ(order, std::vector<std::string>{"click"});
    EXPECT_EQ(completions, 0) << "not before the fly-ins land";
    LandFlyIns();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(Energy(), energy + 2);
    EXPECT_EQ(Gems(), gems + 1);
    // Time enough for the window to finish closing, so a late second completion or a drop reported
    // after a grant would show up here.
    runtime.StepSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(drops, 0);
}

TEST_F(RewardWindows, ClosingAnyOtherWayGrantsAndAFalseConditionGrantsNothing) {
    struct Case {
        const char* name;
        bool condition;
        bool backKey;
        size_t flyIns;
    };
    // The refused case still completes: with no fly-in to land, completions must reach 1 without
    // LandFlyIns doing anything. So a caller waiting on the window is released whether or not
    // something was granted.
    for (const Case& c : {Case{"closed by the back key", true, true, 1}, Case{"closed by the manager", true, false, 1},
                          Case{"refused by the condition", false, false, 0}}) {
        SCOPED_TRACE(c.name);
        completions = 0;
        Handle<RewardWindow> window = OpenWindow(List({Resource(ResourceType::Coin, "", 0)}), WindowType::RewardWindow,
                                                 [&c] { return c.condition; });
        ASSERT_TRUE(window);
        if (c.backKey) {
            // Set by hand for the back-key route only; the manager's Hide is called without
            // touching it.
            window->_closableByBack = true;
            ASSERT_TRUE(controller->TryToHideTopWindow());
        } else {
            controller->Hide(WindowType::RewardWindow);
        }
        EXPECT_TRUE(window->Completed());
        EXPECT_EQ(FlyIns().size(), c.flyIns) << "a reward of 0 is granted as 0";
        LandFlyIns();
        EXPECT_EQ(completions, 1);
        runtime.StepSeconds(1.0);
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(drops, 0);
}

TEST_F(RewardWindows, RewardsBeyondTheSlotsAreGrantedAtOnceAndTheWindowStillCompletes) {
    std::vector<Resource> many;
    // With 4 slots the amounts run from 1 to 6. The first four take slots and sum to 10; 5 and 6
    // are left over and sum to 11. Distinct amounts make the total reveal which rewards were
    // granted at once.
    for (int i = 1; i <= game::samples::RewardWindowSlots + 2; ++i) many.push_back(Resource(ResourceType::Coin, "", i));
    const int coins = Coins();
    Handle<RewardWindow> window = OpenWindow(List(many));
    ASSERT_TRUE(window);
    EXPECT_EQ(Shown(*window).size(), static_cast<size_t>(game::samples::RewardWindowSlots));
    window->OnCompleteButton();
    // The two last amounts, slots + 1 and slots + 2: 5 + 6 = 11.
    const int beyond = game::samples::RewardWindowSlots + 1 + game::samples::RewardWindowSlots + 2;
    EXPECT_EQ(Coins(), coins + beyond) << "the two without a slot at once";
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "has no slot for 2 of its 6 rewards"));
    EXPECT_EQ(FlyIns().size(), static_cast<size_t>(game::samples::RewardWindowSlots));
    LandFlyIns();
    // 11 granted at once plus 10 landed gives 21. This number and the "2 of its 6" text above hold
    // only for 4 slots, so both need changing if the sample template's slot count does.
    EXPECT_EQ(Coins(), coins + 21);
    EXPECT_EQ(completions, 1);
}

TEST_F(RewardWindows, WithoutTheLootBoxTableEveryBoxIsLeftOutAndTheRestIsKept) {
    game::RemoteConfigs::Clear();
    // Never opened, so a builder on the stack is fine here. The list is already resolved without
    // any window, and a box count of 3 makes no difference once the table is gone.
    game::RewardWindowBuilder builder(List({Resource(ResourceType::LootBox, BoxId, 3), Resource(ResourceType::Gem, "", 4)}));
    EXPECT_EQ(builder.resources().elements, std::vector<Resource>{Resource(ResourceType::Gem, "", 4)});
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, std::string("No loot-box table for loot box ") + BoxId));
}

TEST_F(RewardWindows, TheTitleIsTheTokensTranslationElseTheToken) {
    game::LocalizationHelper::DefaultTermTable().Set("gui/Known", "Well done!");
    for (const auto& [token, title] : std::vector<std::pair<std::string, std::string>>{
             {"gui/Known", "Well done!"}, {"gui/Unknown", "gui/Unknown"}}) {
        auto builder = contexts->gameUI()->CreateRewardWindow(List({Resource(ResourceType::Coin, "", 1)}));
        builder->AddToken(token);
        builder->Open();
        runtime.StepFrames(2);
        platform::Handle<game::BaseWindow> window;
        ASSERT_TRUE(controller->GetWindowInstance(WindowType::RewardWindow, window));
        EXPECT_EQ(dynamic_cast<RewardWindow*>(window.Get())->titleElement->text(), title);
        // The next token opens the same window type, so this one is hidden, its fly-in landed and
        // frames stepped before the loop goes on.
        controller->Hide(WindowType::RewardWindow);
        LandFlyIns();
        runtime.StepFrames(2);
    }
}

TEST_F(RewardWindows, TheLevelUpWindowIgnoresTapsUntilItsOpeningHasPlayed) {
    Handle<RewardWindow> opened = OpenWindow(List({Resource(ResourceType::Gem, "", 3)}), WindowType::LevelUp);
    // The cast gives null both for an empty handle and for a window of another class, so the one
    // assertion below covers both.
    auto* window = dynamic_cast<game::LevelUpWindow*>(opened.Get());
    ASSERT_TRUE(window);
    EXPECT_TRUE(audio.WasPlayed("welldone_wait_loop"));
    EXPECT_TRUE(audio.WasPlayed("welldone_apear"));
    window->OnCompleteButton();
    EXPECT_FALSE(window->Completed());
    EXPECT_TRUE(FlyIns().empty());
    // Called by hand in place of the opening animation's end; from here on taps count. The early
    // tap must leave no trace, which is why the order list later holds a single "click".
    window->OnStartComplete();
    window->OnCompleteButton();
    EXPECT_TRUE(window->Completed());
    EXPECT_TRUE(audio.WasPlayed("welldone_disapear")) << "the closing animation runs first";
    EXPECT_EQ(order, std::vector<std::string>{"click"});
    EXPECT_EQ(FlyIns().size(), 1u);
    // The fly-in exists as soon as the tap is taken, while the waiting loop's sound is stopped
    // only as the closing plays out, hence the step before checking it.
    runtime.StepSeconds(1.0);
    EXPECT_EQ(audio.Stopped(), std::vector<std::string>{"welldone_wait_loop"});
    LandFlyIns();
    EXPECT_EQ(completions, 1);
}

// A caller waiting for the window (with saves locked, say) must hear when it ends without
// granting: its request dropped by the manager, or the window destroyed before completing.
TEST_F(RewardWindows, AWindowThatEndsWithoutGrantingTellsItsCallerOnce) {
    struct Case {
        const char* name;
        std::function<void(RewardWindows&)> end;
    };
    const std::vector<Case> cases = {
        {"the wait list cleared", [](RewardWindows& t) {
             // Keeps the request on the wait list, so that HideAllWindows drops it. Without this
             // the window would be shown and hiding it would grant the coins.
             t.loading->set_isActive(true);
             t.OpenWindow(List({Resource(ResourceType::Coin, "", 5)}));
             t.controller->HideAllWindows();
         }},
        {"the window destroyed uncompleted", [](RewardWindows& t) {
             Handle<RewardWindow> window = t.OpenWindow(List({Resource(ResourceType::Coin, "", 5)}));
             ASSERT_TRUE(window);
             // Destroying the object goes around Hide, the route that would complete the window
             // and grant its list.
             platform::Object::Destroy(window->gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = drops = 0;
        // Undoes the first case, which leaves loading active; the second needs its window to
        // really appear.
        loading->set_isActive(false);
        const int coins = Coins();
        c.end(*this);
        runtime.StepSeconds(2.0);
        EXPECT_EQ(drops, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(FlyIns().empty());
        EXPECT_EQ(Coins(), coins);
        EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "ended without granting anything"));
    }
}

// The caller decides from the kind of drop whether asking again may help: a window that is not
// configured, is not a reward window, or has no manager to show it never comes.
TEST_F(RewardWindows, TheDropSaysWhetherAskingAgainMayShowTheWindow) {
    using game::WindowDrop;
    struct Case {
        const char* name;
        WindowType type;
        std::function<void(RewardWindows&)> before;
        std::function<void(RewardWindows&)> after;
        WindowDrop kind;
    };
    // Empty functions mean no step before or after. The case without a manager stays last, because
    // nothing puts the controller back for a case that would follow it.
    const std::vector<Case> cases = {
        {"the wait list cleared", WindowType::RewardWindow, [](RewardWindows& t) { t.loading->set_isActive(true); },
         [](RewardWindows& t) { t.controller->HideAllWindows(); }, WindowDrop::Transient},
        {"no such window configured", WindowType::Custom, {}, {}, WindowDrop::Permanent},
        {"a window that is not a reward window", WindowType::MessageBoxWindow, {}, {}, WindowDrop::Permanent},
        {"no window manager", WindowType::RewardWindow,
         [](RewardWindows& t) { t.contexts->gameUI()->RemoveWindowsController(); }, {}, WindowDrop::Permanent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left behind, such as an active loading flag or a message
        // box still on screen.
        loading->set_isActive(false);
        controller->HideAllWindows();
        runtime.StepFrames(2);
        if (c.before) c.before(*this);
        // A vector and not a single value, so that a second report fails the comparison just as a
        // wrong kind does.
        std::vector<WindowDrop> kinds;
        auto builder = contexts->gameUI()->CreateRewardWindow(List({Resource(ResourceType::Coin, "", 5)}));
        builder->AddWindowType(c.type).AddOnDropped([&kinds](WindowDrop kind) { kinds.push_back(kind); });
        builder->Open();
        // Released before any frame runs, so the drop has to arrive although the caller no longer
        // holds the builder.
        builder.reset();
        runtime.StepFrames(2);
        if (c.after) c.after(*this);
        runtime.StepFrames(2);
        EXPECT_EQ(kinds, std::vector<WindowDrop>{c.kind});
    }
}

// Made without MakeRef, the builder could never hear of its window: the window would show and
// never be filled, and no one would be told.
TEST_F(RewardWindows, OpeningABuilderNotMadeWithMakeRefIsAMisuse) {
    game::RewardWindowBuilder builder(List({Resource(ResourceType::Coin, "", 5)}));
    EXPECT_THROW(builder.Open(), platform::InvalidOperationError);
    // Gives a request that slipped through before the exception time to show its window.
    runtime.StepFrames(2);
    platform::Handle<game::BaseWindow> window;
    EXPECT_FALSE(controller->GetWindowInstance(WindowType::RewardWindow, window)) << "nothing asked for";
}

// A card part grants the part of a card still missing one whether it sits in a slot or beyond
// them; with no card missing a part, neither grants anything.
TEST_F(RewardWindows, ACardPartBeyondTheSlotsIsPickedAsInASlot) {
    const auto storeCard = [this](bool missing) {
        game::CardSaveData save;
        std::vector<game::CardPart> parts;
        // With a part missing, the flags for 0 to 3 are true, true, true, false, so part 3 is the
        // only one left to pick; otherwise all four are true.
        for (int i = 0; i < 4; ++i) parts.emplace_back(static_cast<game::CardPartPosition>(i), !missing || i != 3);
        game::CardSave card(false, false, std::move(parts));
        card.id = 12;
        save.cards = {card};
        auto store = std::make_shared<platform::Dictionary<std::string, std::string>>();
        (*store)[game::CardsCollectionKey] = platform::JsonUtility::ToJson(save);
        contexts->playerData()->ReplaceKeyValueData(store);
    };
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "a card misses a part" : "no card misses a part");
        // The first pass leaves a collection component behind, which would make the second pass
        // look as if a part had been picked.
        if (contexts->playerData()->hasCollection()) contexts->playerData()->RemoveCollection();
        storeCard(missing);
        // One coin for each slot fills the window, which pushes the card part past the last slot.
        std::vector<Resource> list(game::samples::RewardWindowSlots, Resource(ResourceType::Coin, "", 1));
        list.push_back(Resource(ResourceType::CollectionCardPart, "", 1));
        // The log keeps growing over both passes, so the count is taken beforehand and compared
        // afterwards.
        const int errors = runtime.log().CountContaining(LogType::Error, "card part");
        Handle<RewardWindow> window = OpenWindow(List(list));
        ASSERT_TRUE(window);
        window->OnCompleteButton();
        LandFlyIns();
        runtime.StepFrames(2);
        // An assertion that stops the test, since the lines below dereference the collection.
        ASSERT_EQ(contexts->playerData()->hasCollection(), missing);
        if (missing) {
            EXPECT_EQ(contexts->playerData()->collection()->cardId, 12);
            EXPECT_EQ(contexts->playerData()->collection()->partId, 3);
        }
        EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "card part"), errors);
    }
}

}  // namespace
