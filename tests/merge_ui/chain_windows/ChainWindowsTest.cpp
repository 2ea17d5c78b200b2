// The chain cells and the information windows on a merge board with the real window manager: the
// cell marks, the press and open, the choice of window, the chain marks and separators, the
// collect road and its badge, the getters, the new-spawner window's skip and deltas, and the
// chain panel's rows and board marks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/merge/SampleChests.h"
#include "content/merge/SampleParts.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge_ui/SampleChainWindows.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/save/MergeDataProvider.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/chain/CommonMergeItemInfo.h"
#include "merge_ui/chain/MergeElementInfoItem.h"
#include "merge_ui/chain/MergeElementInfoPanel.h"
#include "merge_ui/chain/MergeSpawnerWindow.h"
#include "platform/content/Content.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "tests/merge/MergeFixture.h"
#include "testkit/ChainWindows.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/animations/BaseAnimation.h"
#include "ui/windows/WindowsController.h"
#include "testkit/FakeLevelEditor.h"

namespace {

namespace samples = game::samples;
using game::CommonMergeItemInfo;
using game::MergeElementInfo;
using game::MergeElementInfoItem;
using game::MergeItemInfoWindow;
using game::WindowType;
using platform::GameObject;
using platform::Handle;

// These names are built once as std::string because the helpers below take strings and the tests
// join them into sprite names such as BerrySpawner + "_" + "2".
const std::string Berry(samples::BerryName);
const std::string Jam(samples::JamName);
const std::string Shell(samples::ShellName);
const std::string BerrySpawner(samples::BerrySpawnerName);
using testkit::chain_windows::Lantern;
using testkit::chain_windows::Pearl;
using testkit::chain_windows::PearlGrades;
// A product that opens undiscovered and an old spawner, of their own too.
const std::string ChewingGum = "ChewingGumInsert";
// Built with a single grade in SetUp and given one drop there, so the production test has a second
// spawner whose products lie under a net.
const std::string OldToolbox = "OldToolboxSpawner";

// Takes a grade counted from 1 and stores it counted from 0: Drop(Jam, 2) gives Count 1.
// Drop(Berry, 0) therefore gives Count -1, the entry that the production grid is expected to leave
// out.
game::ElementProbabilityData Drop(const std::string& name, int32_t grade) {
    game::ElementProbabilityData entry;
    entry.Name = name;
    entry.Count = grade - 1;
    entry.Probability = 1.0f;
    return entry;
}

// A show animation that ends when the test says.
class ManualAnimation final : public game::BaseAnimation {
public:
    void OnStart() override {}
    // Parks the action instead of running it, which holds a window in its showing state until the
    // test calls Finish. Hide and Play run theirs at once, so the show phase is the one step a
    // test has to end by hand.
    Result Show(PostAnimationAction action) override {
        pending = std::move(action);
        return std::nullopt;
    }
    Result Hide(PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    Result Play(const std::string&, PostAnimationAction action) override {
        Run(action);
        return std::nullopt;
    }
    // Takes the action out of the field and clears the field before running it. An action that
    // leads to another Show can then park a new one without having it wiped afterwards, and a
    // second Finish does not repeat the old action.
    void Finish() {
        PostAnimationAction action = std::move(pending);
        pending = nullptr;
        Run(action);
    }
    PostAnimationAction pending;
};

// What a cell shows.
struct Look {
    // The expected rows in the tests fill this struct by position, so the order of the fields is
    // part of their meaning: icon, sepia, name, click, collect, background, spawner mark. A field
    // put in the middle would shift the flags of existing rows without a compile error, since they
    // are all bool.
    std::string icon;
    bool sepia = false;
    bool name = false;
    bool click = false;
    bool collect = false;
    bool background = false;
    bool spawnerMark = false;
    bool operator==(const Look&) const = default;
};

// GoogleTest prints a failed comparison through this operator. Flags that are off are left out, so
// a locked berry of grade 3 reads as {BerryElement_3 sepia name click}.
std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << "{" << l.icon << (l.sepia ? " sepia" : "") << (l.name ? " name" : "") << (l.click ? " click" : "")
              << (l.collect ? " collect" : "") << (l.background ? " background" : "")
              << (l.spawnerMark ? " spawner" : "") << "}";
}

// A null object counts as off, so an expectation of "off" also holds when there is no object at
// all.
bool On(const platform::GameObject* object) { return object && object->activeSelf(); }

// Reduces a cell to the values the tests compare. Click is taken from the button's enabled flag,
// while collect, name, background and spawner mark come from whether their objects are active.
Look Read(const MergeElementInfoItem& cell) {
    Look look;
    look.icon = cell._icon->spriteName();
    // The null check matters: if the icon and the cell both had no material, the bare comparison
    // would be true and a plain cell would read as sepia.
    look.sepia = cell._icon->material && cell._icon->material == cell._sepiaMaterial;
    look.name = On(cell._nameText->gameObject());
    look.click = cell._button->enabled();
    look.collect = On(cell._collectButton->gameObject());
    look.background = On(cell._background->gameObject());
    look.spawnerMark = On(cell._spawnerIcon->gameObject());
    return look;
}

// Kept apart from Look because a separator depends on the cell's place in its grid row and not on
// its discovery state.
bool SeparatorShown(const MergeElementInfoItem& cell) { return On(cell._separator->gameObject()); }

class ChainWindows : public merge_test::MergeBoard {
protected:
    testkit::AudioRecorder audio;
    // Prepares the contents before the session starts: the templates are registered and the
    // toolbox gets its drops, then the pool is refreshed, and after that come the session, the
    // merge rule, the core data, the discovery manager and the window controller. New sample
    // contents belong above RefreshContents.
    void SetUp() override {
        MergeBoard::SetUp();
        game::SimpleElement* pearl = nullptr;
        // The build calls fill the pointers handed to them. This one serves three calls because
        // nothing reads it afterwards; toolboxConfig has its own variable because it is edited
        // below.
        game::MergeContentConfiguration* config = nullptr;
        UseTemplate(samples::BuildMergeContent(Pearl, PearlGrades, pearl, config));
        game::EventElement* lantern = nullptr;
        UseTemplate(samples::BuildMergeContent(Lantern, 2, lantern, config));
        game::ChewingGumInsert* gum = nullptr;
        UseTemplate(samples::BuildMergeContent(ChewingGum, 1, gum, config));
        game::OldToolboxSpawner* toolbox = nullptr;
        game::SpawnerConfiguration* toolboxConfig = nullptr;
        UseTemplate(samples::BuildMergeContent(OldToolbox, 1, toolbox, toolboxConfig));
        // One data entry for the one grade the toolbox is built with. Entries are found by grade -
        // 1 throughout this file, so index 0 is grade 1.
        toolboxConfig->_data.resize(1);
        toolboxConfig->_data[0].Probability = std::vector<game::ElementProbabilityData>{Drop(Berry, 1)};
        pool->RefreshContents();
        StartMergeSession();
        mergeRule->Initialize();
        mergeRule->set_IsLevelCreated(true);

        contexts = game::Contexts::sharedInstance();
        provider = testkit::chain_windows::UseBoardAsCoreData(*contexts, pool);
        discovery = GameObject::Create("DiscoveryManager")->AddComponent<game::DiscoveryManager>();

        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // These two words end up in expected texts such as "1.5 min" and "2 Level", so changing
        // them here breaks the charge, timer and level checks further down.
        terms.Set("gui/TimerMinute", "min");
        terms.Set("gui/Level", "Level");

        controller = testkit::chain_windows::SampleChainWindowsController(*contexts);
        audio.Install();
    }
    // The editor switch and the addressables flag are static state that outlives the fixture. They
    // are put back before the base class tears the board down, so the next test does not start in
    // editor mode.
    void TearDown() override {
        testkit::SetLevelEditor(false);
        game::Contexts::set_IsAddressablesInitialized(false);
        MergeBoard::TearDown();
    }

    game::AMergeContent* Template(const std::string& name) { return pool->GetPrefab<game::AMergeContent>(name); }
    // Builds an entry that points at the pool's prefab and not at an item on the board. The grade
    // goes into the field the windows expose as Layer, counted from 1.
    MergeElementInfo Info(const std::string& name, int32_t grade) {
        return MergeElementInfo{Handle<game::AObject>(Template(name)), name, grade};
    }
    // Gives two of the discovery states: reward waiting, or reward taken when taken is true.
    // TakeReward has to follow Discover, as it acts on the discovered grade. The locked state
    // needs true as the manager's third argument, so tests that want it call the manager directly.
    void Discover(const std::string& name, int32_t grade, bool taken = false) {
        discovery->Discover(name, grade, false);
        if (taken) discovery->TakeReward(name, grade);
    }
    // Steps three frames after the call so that the window manager has opened, closed or refilled
    // its windows by the time the test looks at them.
    void ShowInfo(const MergeElementInfo& info, const std::vector<MergeElementInfo>& save = {}) {
        CommonMergeItemInfo::Show(info, save);
        runtime->StepFrames(3);
    }
    template <class T>
    Handle<T> Window(WindowType type) {
        // The caller names the type it wants to see: CommonMergeItemInfo, the shared base, serves
        // for both the item and the chest window. The handle can be empty when no such window
        // exists, hence the ASSERT_TRUE after most calls.
        return testkit::WindowInstance<T>(*controller, type);
    }
    bool IsOpen(WindowType type) const { return controller->IsWindowActive(type); }
    // Makes a loose copy of the cell template with no window around it, so its state comes from
    // UpdateContent and the calls of the test alone.
    Handle<MergeElementInfoItem> Cell() {
        auto copy = platform::Object::Instantiate(platform::Content::GetTemplate(samples::MergeElementInfoItemName));
        return copy->GetComponent<MergeElementInfoItem>();
    }
    // Copies the group of entities that carry a collect animation into a plain list, which lets a
    // test index the first one and compare the number before and after another collect.
    std::vector<game::PlayerDataEntity*> FlyIns() {
        std::vector<game::PlayerDataEntity*> list;
        for (game::PlayerDataEntity* e : *contexts->playerData()->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation()))
            list.push_back(e);
        return list;
    }

    platform::Ref<game::Contexts> contexts;
    platform::Ref<game::MergeDataProvider> provider;
    Handle<game::DiscoveryManager> discovery;
    Handle<game::WindowsController> controller;
};

TEST_F(ChainWindows, ACellShowsTheMarksOfItsDiscoveryState) {
    // Sets up one grade for each state: berry 1 taken, berry 2 waiting, berry 3 locked through the
    // third argument. Jam is left out on purpose and stays undiscovered. The coins are discovered
    // with no reward taken, the same state as berry 2, which shows that the difference in their
    // row comes from the content.
    Discover(Berry, 1, true);
    Discover(Berry, 2);
    discovery->Discover(Berry, 3, true);
    Discover(std::string(samples::CoinsElementName), 1);
    Discover(BerrySpawner, 1, true);
    Discover(BerrySpawner, 3, true);
    Discover(BerrySpawner, 2);
    struct Case {
        const char* what;
        std::string name;
        int32_t grade;
        bool rewardable;
        Look look;
    };
    // A waiting reward replaces the picture with "info_cell_reward" and swaps click for collect.
    // Berry 2 appears twice to show that this needs the rewardable argument: with false, the same
    // grade shows its own icon and can be clicked. The background is on for spawner grade 3, whose
    // data holds a mutation.
    const std::vector<Case> cases = {
        {"discovered, reward taken", Berry, 1, true, {"BerryElement_1", false, true, true, false, false, false}},
        {"discovered, reward waiting", Berry, 2, true, {"info_cell_reward", false, true, false, true, false, false}},
        {"discovered, shown not rewardable", Berry, 2, false, {"BerryElement_2", false, true, true, false, false, false}},
        {"a resource is never rewardable", "CoinsElement", 1, true, {"CoinsElement_1", false, true, true, false, false, false}},
        {"locked", Berry, 3, true, {"BerryElement_3", true, true, true, false, false, false}},
        {"undiscovered", Jam, 1, true, {"info_cell_undiscovered", true, false, false, false, false, false}},
        {"spawner, taken", BerrySpawner, 1, true, {"BerrySpawner_1", false, true, true, false, false, true}},
        {"spawner grade that mutates", BerrySpawner, 3, true, {"BerrySpawner_3", false, true, true, false, true, true}},
        {"spawner, reward waiting", BerrySpawner, 2, true, {"info_cell_reward", false, true, false, true, false, true}},
    };
    // A single cell runs through all the cases, so UpdateContent must also clear what the case
    // before left behind. The sepia of the undiscovered jam, for example, has to be gone when the
    // taken spawner follows it.
    Handle<MergeElementInfoItem> cell = Cell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell->UpdateContent(Template(c.name), c.grade, c.rewardable, {});
        EXPECT_EQ(Read(*cell), c.look);
        // A loose cell waits for its punch unless told otherwise, and UpdateContent leaves that
        // setting alone. The cells inside the item window are set the other way, as the chain test
        // checks.
        EXPECT_TRUE(cell->WaitAnimationComplete());
    }
}

// The press punches the cell; the window opens after the punch, or at once when the cell does
// not wait for it, with the cell's entry and context.
TEST_F(ChainWindows, APressPunchesTheCellAndOpensTheItemWindowAfterThePunchWhenItWaits) {
    Discover(Berry, 1, true);
    for (bool wait : {true, false}) {
        SCOPED_TRACE(wait);
        // Without this the window opened in the first round would still be up in the second and
        // the check after the press would pass for the wrong reason.
        controller->HideAllWindows();
        runtime->StepFrames(3);
        Handle<MergeElementInfoItem> cell = Cell();
        cell->UpdateContent(Template(Berry), 1, false, {Info(Jam, 2)});
        cell->EnableButtonAnimationComplete(wait);
        cell->_button->Press();
        EXPECT_EQ(audio.Played().back(), "click");
        EXPECT_TRUE(platform::Tweens::IsTweening(cell->transform()));
        runtime->StepFrames(3);
        // Three frames are enough for the window to open but too few for the punch to end, so this
        // check tells the two modes apart: closed when waiting, open when not. The 0.35 s that
        // follow outlast the punch, after which both modes must have the window open.
        EXPECT_EQ(IsOpen(WindowType::MergeItemInfo), !wait);
        runtime->StepSeconds(0.35);
        runtime->StepFrames(3);
        ASSERT_TRUE(IsOpen(WindowType::MergeItemInfo));
        auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
        EXPECT_EQ(window->CurrentInfo.Name, Berry);
        EXPECT_EQ(window->CurrentInfo.Layer, 1);
        // The list given to UpdateContent travels with the press and arrives as the window's saved
        // chain. Jam is used because it differs from the cell's own content, so a mix-up of entry
        // and context would show.
        ASSERT_EQ(window->SaveChainElements.size(), 1u);
        EXPECT_EQ(window->SaveChainElements[0].Name, Jam);
    }
}

TEST_F(ChainWindows, ShowPicksTheChestWindowForOneIdClosesItFirstAndReinitialisesAnOpenWindow) {
    // The editor case comes first, while no window has been opened yet; later in the test
    // HasAnyWindow would be true because of the earlier windows.
    testkit::SetLevelEditor(true);
    ShowInfo(Info(Berry, 1));
    EXPECT_FALSE(controller->HasAnyWindow()) << "the editor opens no information window";
    testkit::SetLevelEditor(false);

    ShowInfo(Info(std::string(samples::EnergySpawnerName), 1));
    EXPECT_TRUE(IsOpen(WindowType::MergeChestInfo));
    EXPECT_FALSE(IsOpen(WindowType::MergeItemInfo));

    // The key has no grade at its end, unlike "merge/info_name_BerryElement1", which names a
    // single grade in the big cell.
    game::LocalizationHelper::DefaultTermTable().Set("merge/info_name_BerryElement", "Berries");
    ShowInfo(Info(std::string(samples::RewardsSpawnerName), 1));
    ASSERT_TRUE(IsOpen(WindowType::MergeChestInfo)) << "a chest window shown again for another content";
    EXPECT_EQ(Window<CommonMergeItemInfo>(WindowType::MergeChestInfo)->CurrentInfo.Name, samples::RewardsSpawnerName);

    // Moves from a chest content to an item content while the chest window is open. The chest
    // window has to go and the item window has to come, so the two are not open together.
    ShowInfo(Info(Berry, 1));
    EXPECT_FALSE(IsOpen(WindowType::MergeChestInfo));
    ASSERT_TRUE(IsOpen(WindowType::MergeItemInfo));
    auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
    EXPECT_EQ(window->itemNameText->text(), "Berries") << "the chain's name, without grade";

    ShowInfo(Info(Jam, 2));
    EXPECT_EQ(Window<MergeItemInfoWindow>(WindowType::MergeItemInfo), window) << "the open window is used again";
    EXPECT_EQ(window->CurrentInfo.Name, Jam);
    EXPECT_EQ(window->CurrentInfo.Layer, 2);
    // The number counts along the whole collection and not within one content: jam of grade 2 is
    // entry 5. A value of 2 here would mean that the grade was shown instead.
    EXPECT_EQ(window->currentItemView->NumberInCollection(), 5);

    platform::LogCapture log;
    // An entry with an empty handle and an unknown name logs a warning with that name, and the
    // open window keeps the jam it showed before.
    ShowInfo(MergeElementInfo{{}, "NoSuchElement", 1});
    EXPECT_TRUE(log.Contains(platform::LogType::Warning, "NoSuchElement"));
    EXPECT_EQ(window->CurrentInfo.Name, Jam) << "a name of no collection changes nothing";

    int closed = 0;
    CommonMergeItemInfo::OnWindowClose() += platform::Delegate<void()>([&closed] { ++closed; });
    window->Close();
    EXPECT_EQ(closed, 1);
}

// The chain's marks by state, the current entry highlighted, and with 7 ids at 3 a row the
// separators after cells 1, 2, 4 and 5 only.
TEST_F(ChainWindows, TheChainMarksEachGradeAndSeparatesOnlyCellsOfOneRow) {
    Discover(Pearl, 1, true);
    discovery->Discover(Pearl, 2, true);
    ShowInfo(Info(Pearl, 1));
    auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
    ASSERT_TRUE(window);
    // The first ShowInfo is there to get hold of the window. The column count is changed on it,
    // and the second ShowInfo builds the chain again with three cells a row.
    window->grid->constraintCount = 3;
    ShowInfo(Info(Pearl, 1), {Info(Pearl, 3)});
    ASSERT_EQ(window->Items().size(), static_cast<size_t>(PearlGrades));

    // Grade 3 has not been discovered; it owes its picture and its click to the saved entry passed
    // above. Grade 4 is neither discovered nor saved and gets the plain undiscovered mark. Names
    // stay off in the chain even for grade 1.
    const std::vector<Look> looks = {
        {"PearlElement_1", false, false, true, false, true, false},
        {"PearlElement_2", true, false, true, false, true, false},
        {"PearlElement_3", true, false, true, false, true, false},
        {"info_cell_undiscovered", true, false, false, false, false, false},
    };
    std::vector<int> separators;
    for (int i = 0; i < PearlGrades; ++i) {
        const MergeElementInfoItem& cell = *window->Items()[i];
        SCOPED_TRACE(i + 1);
        // Looks are listed for the first four grades, which cover the different states. The
        // remaining cells are still checked for number, selection and separator.
        if (i < static_cast<int>(looks.size())) {
            EXPECT_EQ(Read(cell), looks[i]);
        }
        EXPECT_EQ(cell._number->text(), std::to_string(i + 1));
        EXPECT_TRUE(On(cell._numberObj.Get()));
        EXPECT_EQ(On(cell._selection->gameObject()), i == 0);
        EXPECT_FALSE(cell.WaitAnimationComplete());
        if (SeparatorShown(cell)) separators.push_back(i + 1);
    }
    // The rows are 1 to 3, 4 to 6 and 7 alone. Cells 3 and 6 end a row and 7 ends the chain, so
    // none of them has a neighbour to be separated from.
    EXPECT_EQ(separators, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(window->currentItemView->NumberInCollection(), 1);
}

// Collecting credits one "EnergyElement1" through a fly-in to the badge, saves the discovery and
// plays the success sound. The badge shows for 0.6 s, holds 1 s and hides; a second collect while
// showing changes nothing, and one during the hold starts the hold again.
TEST_F(ChainWindows, CollectingFliesTheRewardToTheBadgeAndASecondCollectRestartsTheHold) {
    Discover(Pearl, 1, true);
    // Leaves six rewards waiting, grades 2 to 7. The test spends every one: grade 2 on the fly-in
    // checks, then 3, then 4 and 5, then 6 and 7 in the timing cases. Another timing case would
    // need more pearl grades.
    for (int grade = 2; grade <= PearlGrades; ++grade) Discover(Pearl, grade);
    ShowInfo(Info(Pearl, 1));
    auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
    ASSERT_TRUE(window);

    // The reference is read again after the press, so the test also relies on the window updating
    // this cell in place and not replacing it.
    MergeElementInfoItem& second = *window->Items()[1];
    ASSERT_TRUE(Read(second).collect);
    second._collectButton->Press();
    std::vector<game::PlayerDataEntity*> flying = FlyIns();
    ASSERT_EQ(flying.size(), 1u);
    // The test plays the part of the fly-in: it holds the request and calls its onComplete by hand
    // below. What lies between is the state while the reward is still in the air.
    const auto& request = *flying[0]->collectResourceAnimation();
    EXPECT_EQ(request.resource.type, game::ResourceType::MergeElement);
    EXPECT_EQ(request.resource.id, "EnergyElement1");
    EXPECT_EQ(request.resource.value, 1);
    EXPECT_EQ(request.reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(request.reason.PlaceIdentifier, "DiscoveryManager");
    EXPECT_TRUE(flying[0]->hasCollectResourceFinishTarget()) << "the fly-in ends at the badge";
    EXPECT_FALSE(flying[0]->isCollectResourceAnimationChangeSize());
    EXPECT_EQ(provider->Count("EnergyElement1"), 0) << "nothing is credited before the landing";
    // The discovery is already marked as taken before the landing. A second collect during the
    // flight therefore finds nothing left to pay, although the balance has not moved yet.
    bool taken = false;
    EXPECT_TRUE(discovery->IsDiscovered(Pearl, 2, taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(Read(second).icon, "PearlElement_2");
    EXPECT_TRUE(Read(second).click);
    EXPECT_EQ(audio.Played().back(), "goal_done");
    // The landing punches the badge.
    request.onComplete();
    EXPECT_TRUE(platform::Tweens::IsTweening(window->rewardImageRect.Get()));
    {
        platform::LogCapture log;
        // Calls the window directly because the cell's collect button is gone by now. The number
        // of fly-ins stays at 1, the finished one still being in the group, and a warning is
        // logged.
        window->CollectReward(2);
        EXPECT_EQ(FlyIns().size(), 1u) << "a taken reward is not paid again";
        EXPECT_TRUE(log.Contains(platform::LogType::Warning, "taken already"));
    }

    // The times are seconds counted from the first collect of the case. One collect ends at 0.6 +
    // 1.0 = 1.6, so it is checked at 1.5 and 1.7. A second at 0.3 does not move that. A second at
    // 1.2 falls into the hold and starts it again: 1.2 + 1.0 = 2.2, checked at 2.1 and 2.3.
    struct Case {
        const char* what;
        double secondAt;  // < 0: none
        double shownUntil, hiddenFrom;
    };
    const Case cases[] = {
        {"one collect", -1, 1.5, 1.7},
        {"second while showing", 0.3, 1.5, 1.7},
        {"second during the hold", 1.2, 2.1, 2.3},
    };
    // Lets the badge from the collect above run out, 1.6 s and its hiding, so that the first case
    // starts with it hidden.
    runtime->StepSeconds(2.5);
    int grade = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(window->IsRewardShown());
        double now = 0;
        window->CollectReward(grade++);
        EXPECT_TRUE(window->IsRewardShown());
        if (c.secondAt >= 0) {
            runtime->StepSeconds(c.secondAt);
            now = c.secondAt;
            window->CollectReward(grade++);
        }
        // Subtracts the time already stepped, since the case counts from the first collect: with
        // the second at 1.2 and the check at 2.1 this steps 0.9 s.
        runtime->StepSeconds(c.shownUntil - now);
        EXPECT_TRUE(window->IsRewardShown());
        runtime->StepSeconds(c.hiddenFrom - c.shownUntil);
        EXPECT_FALSE(window->IsRewardShown());
        // Puts a pause after the check, so the next case does not begin while the badge is still
        // on its way out.
        runtime->StepSeconds(1.0);
    }
}

// A getter counts as known once its grade 1 or 2 is discovered and shows at its highest
// discovered grade; an unknown one shows at grade 1 in sepia and names that grade as wanted.
TEST_F(ChainWindows, GettersShowKnownSpawnersAtTheirBestGradeAndUnknownOnesWantedAtGradeOne) {
    struct Case {
        std::vector<int32_t> discovered;
        int32_t grade;
        bool known;
    };
    // The last two rows hold the rule between them: grade 3 alone leaves the spawner unknown and
    // shown at grade 1, while grade 3 together with grade 1 makes it known and shown at 3.
    const Case cases[] = {{{}, 1, false}, {{2}, 2, true}, {{1, 3}, 3, true}, {{3}, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.discovered));
        // The cases do not build on each other; without clearing, grade 2 from the second case
        // would make the spawner known in the last one.
        discovery->Clear();
        for (int32_t grade : c.discovered) Discover(BerrySpawner, grade, true);
        ShowInfo(Info(Berry, 1));
        auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
        ASSERT_TRUE(window);
        EXPECT_TRUE(On(window->gettersRoot->gameObject()));
        EXPECT_EQ(window->getterLocalize->Term, std::string(MergeItemInfoWindow::KeyCommonGetter));
        // Looks for the spawner by its content among the active cells, as its position is not
        // fixed and the list may hold cells that are switched off or have no content.
        auto getter = std::find_if(window->Getters().begin(), window->Getters().end(), [](const auto& cell) {
            return cell->gameObject()->activeSelf() && cell->Content() && cell->Content()->name() == BerrySpawner;
        });
        ASSERT_NE(getter, window->Getters().end());
        const MergeElementInfoItem& cell = **getter;
        EXPECT_EQ(cell.Layer(), c.grade);
        EXPECT_EQ(cell._icon->spriteName(), BerrySpawner + "_" + std::to_string(c.grade));
        EXPECT_EQ(Read(cell).sepia, !c.known);
        EXPECT_TRUE(Read(cell).click);
        // An unknown getter carries one context entry, the grade the player is to look for, and a
        // known one carries none. This is the list a press hands to the next window.
        ASSERT_EQ(cell.ContextItems().size(), c.known ? 0u : 1u);
        if (!c.known) {
            EXPECT_EQ(cell.ContextItems()[0].Layer, 1);
        }
    }

    // Without the spawner's mutation shells only fall out of the chest: the chests label, and the
    // unknown chest cannot be opened.
    pool->GetPrefab<game::ASpawner>(BerrySpawner)->Configuration()->_data[2].Mutation.reset();
    ShowInfo(Info(Shell, 1));
    auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
    EXPECT_EQ(window->getterLocalize->Term, std::string(MergeItemInfoWindow::KeyChestGetter));
    ASSERT_FALSE(window->Getters().empty());
    EXPECT_FALSE(Read(*window->Getters()[0]).click);
}

// The production grid lists a spawner's products at its grade: grade 0 left out, undiscovered
// ones with their real icon in sepia and closed, except the chewing gum; an old spawner's under a
// net; the rewards spawner's header describes it.
TEST_F(ChainWindows, TheProductionGridListsWhatTheSpawnerMakesAtItsGrade) {
    game::SpawnerConfiguration& berries = *pool->GetPrefab<game::ASpawner>(BerrySpawner)->Configuration();
    // Four drops go in and three cells are expected. Berry of grade 0 drops out, berry 1 is
    // discovered below, and the gum and jam 2 stay undiscovered: both turn sepia, yet the gum can
    // still be clicked.
    berries._data[0].Probability = std::vector<game::ElementProbabilityData>{Drop(Berry, 1), Drop(Berry, 0),
                                                                             Drop(ChewingGum, 1), Drop(Jam, 2)};
    Discover(Berry, 1, true);
    auto& terms = game::LocalizationHelper::DefaultTermTable();
    terms.Set(std::string(CommonMergeItemInfo::ProductionLocalizeToken), "Contains");
    terms.Set(std::string(game::MergeChestInfoWindow::RewardTokenDescription), "Rewards wait here");
    // Smaller than Look because it needs the net, which the other tests do not read. Rows are
    // filled by position here too: icon, sepia, click, net.
    struct Shown {
        std::string icon;
        bool sepia, click, net;
        bool operator==(const Shown&) const = default;
    };
    struct Case {
        std::string spawner;
        WindowType window;
        std::vector<Shown> cells;
    };
    const std::vector<Case> cases = {
        {BerrySpawner,
         WindowType::MergeItemInfo,
         {{"BerryElement_1", false, true, false},
          {"ChewingGumInsert_1", true, true, false},
          {"JamElement_2", true, false, false}}},
        {OldToolbox, WindowType::MergeChestInfo, {{"BerryElement_1", false, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawner);
        ShowInfo(Info(c.spawner, 1));
        auto window = Window<CommonMergeItemInfo>(c.window);
        ASSERT_TRUE(window);
        EXPECT_TRUE(On(window->productionGrid->gameObject()));
        EXPECT_EQ(window->productionDescription->text(), "Contains");
        // Gathers the active cells in order, so one comparison covers their number, their order
        // and their marks, and switched-off cells in the grid do not count.
        std::vector<Shown> shown;
        for (const auto& cell : window->Products())
            if (cell->gameObject()->activeSelf())
                shown.push_back({cell->_icon->spriteName(), Read(*cell).sepia, Read(*cell).click, On(cell->_net->gameObject())});
        EXPECT_EQ(shown, c.cells);
    }

    // A plain element has no production; the rewards spawner's chest window describes it.
    ShowInfo(Info(Berry, 1));
    EXPECT_FALSE(On(Window<CommonMergeItemInfo>(WindowType::MergeItemInfo)->productionGrid->gameObject()));
    ShowInfo(Info(std::string(samples::RewardsSpawnerName), 1));
    auto chest = Window<CommonMergeItemInfo>(WindowType::MergeChestInfo);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(On(chest->productionDescription->gameObject()));
    EXPECT_EQ(chest->productionDescription->text(), "Rewards wait here");
}

// The big cell shows a spawner's own charges and minutes (a chest's from its container), each
// only when above 0; an element shows neither.
TEST_F(ChainWindows, TheCurrentItemShowsItsOwnChargesAndMinutes) {
    // The big cell's name key ends in the grade for the spawner and the element, hence the 1 after
    // both names; the chest's key below has none.
    auto& terms = game::LocalizationHelper::DefaultTermTable();
    terms.Set("merge/info_name_BerrySpawner1", "Berry bush");
    terms.Set("merge/info_name_BerryElement1", "Berry");
    // A chest's name carries no grade.
    terms.Set("merge/info_name_SilverChestSpawner", "Silver chest");
    struct Case {
        std::string name;
        std::string nameLine, charges, minutes;
        bool shown;
    };
    // Minutes keep their fraction here, as "1.5 min" shows, whereas the new-spawner window cuts to
    // whole minutes. The berry stands last so that the charges and minutes shown for the chest
    // have to be hidden again.
    const Case cases[] = {
        {BerrySpawner, "Berry bush", "4", "1 min", true},
        {std::string(samples::SilverChestName), "Silver chest", "4", "1.5 min", true},
        {Berry, "Berry", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowInfo(Info(c.name, 1));
        auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
        ASSERT_TRUE(window);
        // Checks the parent of the label, because the whole row is switched and not just its text.
        // The texts are compared only when the row is shown.
        EXPECT_EQ(On(window->selfChargesInfo->transform()->parent()->gameObject()), c.shown);
        EXPECT_EQ(On(window->selfTimeInfo->transform()->parent()->gameObject()), c.shown);
        if (c.shown) {
            EXPECT_EQ(window->selfChargesInfo->text(), c.charges);
            EXPECT_EQ(window->selfTimeInfo->text(), c.minutes);
        }
        const MergeElementInfoItem& big = *window->currentItemView;
        EXPECT_TRUE(On(big._nameText->gameObject()));
        EXPECT_EQ(big._nameText->text(), c.nameLine);
        EXPECT_TRUE(On(big._background->gameObject()));
        EXPECT_EQ(big._icon->spriteName(), c.name + "_1") << "the real icon, whatever the discovery";
    }
}

// An event content shows the event's end while its cooldown runs, rewritten on each update,
// and hides the production.
TEST_F(ChainWindows, AnEventContentShowsTheRunningEventCooldown) {
    game::LocalizationHelper::DefaultTermTable().Set("gui/EventEnd", "Ends in");
    game::PlayerDataEntity* timer = contexts->playerData()->GetTimer(game::CooldownTypes::OneTimeSpawnerCurrent);
    ASSERT_TRUE(timer->hasCooldown());
    // Holds the same cooldown object the timer entity holds, so the later changes reach the window
    // without another ShowInfo.
    const platform::Ref<game::Cooldown> cooldown = timer->cooldown()->value;
    cooldown->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromHours(2));
    // Raises the update by hand after the new end time is set. The window rewrites its text on
    // this call, so a new time without it would not be seen.
    cooldown->TimerUpdated();

    ShowInfo(Info(Berry, 1));
    auto window = Window<MergeItemInfoWindow>(WindowType::MergeItemInfo);
    EXPECT_FALSE(On(window->eventRoot.Get()));
    ShowInfo(Info(Lantern, 1));
    EXPECT_TRUE(On(window->eventRoot.Get()));
    EXPECT_FALSE(On(window->productionGrid->gameObject()));
    // Builds the expectation from the cooldown's own text, which keeps the time format out of this
    // test.
    EXPECT_EQ(window->eventTimer->text(), "Ends in " + cooldown->ToString());
    cooldown->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromHours(1));
    cooldown->TimerUpdated();
    const std::string later = "Ends in " + cooldown->ToString();
    EXPECT_EQ(window->eventTimer->text(), later);

    ShowInfo(Info(Berry, 1));
    EXPECT_FALSE(On(window->eventRoot.Get()));
    // Five minutes is far from the hour set before, so the text would visibly change if the window
    // still listened after moving on to the berry.
    cooldown->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromMinutes(5));
    cooldown->TimerUpdated();
    EXPECT_EQ(window->eventTimer->text(), later) << "no longer listened to";
}

// The new-spawner window lists charges and refresh minutes, with what grew or shrank against
// the grade before, in whole minutes cut towards zero.
TEST_F(ChainWindows, TheNewSpawnerWindowShowsChargesAndMinutesWithTheirDeltas) {
    struct Grade {
        int32_t drops, seconds;
    };
    struct Case {
        const char* what;
        Grade previous, grade;
        int32_t shownGrade;
        std::string charges, chargesDelta, timer, timerDelta;
        bool chargesShown, timerShown;
    };
    // The timer delta is cut from the difference in seconds, not from the two shown minutes: 600
    // to 290 is -310 s, which gives -5, though 10 min and 4 min lie 6 apart. From 600 to 550 the
    // -50 s cut to 0 and the sign stays, hence "(-0 min)". The fourth row expects no delta for a
    // fall from 4 charges to 0.
    const std::vector<Case> cases = {
        {"grade 1 has no deltas", {4, 60}, {6, 30}, 1, "4", "", "1 min", "", true, true},
        {"more charges, shorter refresh", {4, 600}, {6, 290}, 2, "6", "(+2)", "4 min", "(-5 min)", true, true},
        {"an equal refresh time", {4, 600}, {4, 600}, 2, "4", "", "10 min", "", true, true},
        {"nothing to show", {4, 0}, {0, 0}, 2, "0", "", "0 min", "", false, false},
        {"a shrink under a minute", {0, 600}, {0, 550}, 2, "0", "", "9 min", "(-0 min)", false, true},
    };
    game::SpawnerConfiguration& config = *pool->GetPrefab<game::ASpawner>(BerrySpawner)->Configuration();
    controller->Show(WindowType::MergeSpawnerWindow);
    runtime->StepFrames(3);
    auto window = Window<game::MergeSpawnerWindow>(WindowType::MergeSpawnerWindow);
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 0 is grade 1 and index 1 is grade 2, so the first case shows the values named
        // previous. Both are written into the prefab's configuration before Initialize, which
        // reads them anew for each case on the same window.
        config._data[0].StartDropsCount = c.previous.drops;
        config._data[0].RefreshSeconds = c.previous.seconds;
        config._data[1].StartDropsCount = c.grade.drops;
        config._data[1].RefreshSeconds = c.grade.seconds;
        window->Initialize(Info(BerrySpawner, c.shownGrade));
        const game::ElementInfoWrapper& charges = window->chargesInfo;
        const game::ElementInfoWrapper& timer = window->timerInfo;
        EXPECT_EQ(charges.Value->text(), c.charges);
        // The delta text is checked only when one is expected, because a hidden delta may keep the
        // text of an earlier case.
        EXPECT_EQ(On(charges.deltaRoot->gameObject()), !c.chargesDelta.empty());
        if (!c.chargesDelta.empty()) {
            EXPECT_EQ(charges.Delta->text(), c.chargesDelta);
        }
        EXPECT_EQ(On(charges.globalRoot->gameObject()), c.chargesShown);
        EXPECT_EQ(timer.Value->text(), c.timer);
        EXPECT_EQ(On(timer.deltaRoot->gameObject()), !c.timerDelta.empty());
        if (!c.timerDelta.empty()) {
            EXPECT_EQ(timer.Delta->text(), c.timerDelta);
        }
        EXPECT_EQ(On(timer.globalRoot->gameObject()), c.timerShown);
        EXPECT_EQ(window->spawnerLevel->text(), std::to_string(c.shownGrade) + " Level");
        EXPECT_EQ(window->spawnerIcon->spriteName(), BerrySpawner + "_" + std::to_string(c.shownGrade));
    }
}

// Not skippable while the show animation plays; skippable once the idle loop begins; a skip
// plays the exit once and closes; disabling sets the rest pose and stops the loop's sound.
TEST_F(ChainWindows, TheNewSpawnerWindowIsSkippableOnlyInItsIdleLoop) {
    auto root = platform::Object::Instantiate(platform::Content::GetTemplate(samples::MergeSpawnerWindowName));
    auto window = root->GetComponent<game::MergeSpawnerWindow>();
    // The animation is added before Show, so the window finds it and stays in Showing until
    // Finish. The window opened through the manager further down has none and can be skipped at
    // once.
    auto animation = root->AddComponent<ManualAnimation>();
    window->Show(nullptr);
    EXPECT_FALSE(window->IsSkippable());
    // A press during the show animation must be without effect: the status stays Showing and the
    // exit does not start.
    window->_skipButton->Press();
    EXPECT_EQ(window->Status(), game::ElementStatus::Showing);
    animation->Finish();
    EXPECT_TRUE(window->IsSkippable());
    auto track = window->_skeleton->AnimationState().GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName, samples::SpawnerLoopAnimation);
    EXPECT_TRUE(track->loop);

    // This window was made by hand and gets its contexts here, ahead of the press that is obeyed.
    // The press above was ignored and ran without them.
    window->SetContexts(contexts);
    window->_skipButton->Press();
    EXPECT_FALSE(window->IsSkippable());
    // Fetches the track again, because the skip has put the exit animation in place of the loop.
    track = window->_skeleton->AnimationState().GetCurrent(0);
    EXPECT_EQ(track->animationName, samples::SpawnerExitAnimation);
    EXPECT_FALSE(track->loop);
    root->SetActive(false);
    EXPECT_EQ(window->_skeleton->AnimationState().GetCurrent(0)->animationName, samples::SpawnerRestAnimation);
    // Searches the whole list of stopped sounds, so it does not matter whether others were stopped
    // before or after this one.
    const auto& stopped = audio.Stopped();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), "devils_TV"), stopped.end());

    // Through the window manager: shown without an animation, skippable at once, and a skip closes.
    controller->Show(WindowType::MergeSpawnerWindow);
    runtime->StepFrames(3);
    auto shown = Window<game::MergeSpawnerWindow>(WindowType::MergeSpawnerWindow);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->IsSkippable());
    shown->_skipButton->Press();
    runtime->StepFrames(3);
    EXPECT_FALSE(IsOpen(WindowType::MergeSpawnerWindow));
}

// The chain panel separates cells of one grid row only, once the frame's layout is done, and
// marks the collection's uncovered items on the board until it is switched off.
TEST_F(ChainWindows, TheChainPanelSeparatesByGridRowAndMarksTheCollectionOnTheBoard) {
    auto root = platform::Object::Instantiate(platform::Content::GetTemplate(samples::MergeElementInfoPanelName));
    auto panel = root->GetComponent<game::MergeElementInfoPanel>();
    panel->_collectionGrid->GetComponent<platform::GridLayoutGroup>()->constraintCount = 3;
    // Three items test the mark from different sides: a pearl in the open, a pearl of the same
    // collection under cover, and an open berry of another collection. Only the first may be
    // marked.
    game::AMergeContent* pearl = ItemAt(Pearl, 1, 1, 2);
    game::AMergeContent* covered = ItemAt(Pearl, 2, 2, 1);
    CoverOver(2, 2, 2);
    game::AMergeContent* berry = ItemAt(Berry, 3, 3, 1);
    // Looks for one indication among those the item has, so marks of other kinds on the same slot
    // do not disturb the result.
    auto marked = [](game::AMergeContent* item) {
        const auto& list = item->SlotIndications();
        return std::find(list.begin(), list.end(), game::SlotIndication::InCollection) != list.end();
    };

    // Points at the item on the board itself, not at the prefab. Grade 2 selects the second cell,
    // index 1.
    panel->UpdateInfo(MergeElementInfo{Handle<game::AObject>(pearl), Pearl, 2});
    ASSERT_EQ(panel->Items().size(), static_cast<size_t>(PearlGrades));
    EXPECT_TRUE(On(panel->Items()[1]->_selection->gameObject()));
    EXPECT_FALSE(On(panel->_gettersPanel->gameObject())) << "nothing produces the chain";
    // The selection and the getters panel are right as soon as UpdateInfo returns, but the
    // separators are read after one more frame, because they depend on where the layout has put
    // the cells.
    runtime->StepFrames(1);
    std::vector<int> separators;
    for (int i = 0; i < PearlGrades; ++i)
        if (SeparatorShown(*panel->Items()[i])) separators.push_back(i + 1);
    EXPECT_EQ(separators, (std::vector<int>{1, 2, 4, 5}));

    EXPECT_TRUE(marked(pearl));
    EXPECT_FALSE(marked(covered)) << "hidden under two cover layers";
    EXPECT_FALSE(marked(berry));
    // Switching the panel off must take the mark from the item as well as empty the panel's own
    // list; otherwise the board would keep a mark with no panel left to remove it.
    root->SetActive(false);
    EXPECT_FALSE(marked(pearl));
    EXPECT_TRUE(panel->Highlights().empty());

    platform::LogCapture log;
    root->SetActive(true);
    // The name and grade are valid here and only the handle is empty, which shows that the name
    // alone does not bring the marks back after the panel is switched on again.
    panel->UpdateInfo(MergeElementInfo{{}, Pearl, 2});
    EXPECT_TRUE(panel->Highlights().empty()) << "an entry without a content shows nothing";
}

}  // namespace
