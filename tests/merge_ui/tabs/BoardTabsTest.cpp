// The sample board counters on a 5-by-5 merge board: coins items collected from the board fly
// to the coins tab, and the energy tab follows the refill timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/shop/ShopWindowController.h"
#include "board/engine/Project.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "content/merge_ui/SampleTabs.h"
#include "content/shop/SampleShop.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/data/CooldownComponent.h"
#include "core/ui/UIServices.h"
#include "board/contents/effects/CollectionEffect.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/MergeElements.h"
#include "merge_ui/tabs/ResourceTabs.h"
#include "merge_ui/tabs/SelectionInfo.h"
#include "merge_ui/tabs/UIRatioAdapter.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "platform/content/Content.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/MergeFixture.h"

namespace {

namespace samples = game::samples;
using game::BoardScreen::AResourceTab;
using platform::Vector3;

// Fixture shared by the tab tests. SetUp opens a merge session and seeds the player, but leaves
// the tabs unbuilt, so a test can still change player data, timers or the window controller before
// it calls StartTabs. Until that call the handles in the tabs member are unset.
class BoardTabs : public merge_test::MergeBoard {
public:
    void SetUp() override {
        // The base set-up comes first because the lines below use its pool and session helper.
        MergeBoard::SetUp();
        samples::AddSampleTabEffects(*pool);
        rule = StartMergeSession();
        contexts = game::Contexts::sharedInstance();
        contexts->playerData()->Init();
        // Ten coins is the starting balance that the expected counters build on, such as 10 + 7 =
        // 17 or 10 + 9 = 19.
        contexts->playerData()->ReplaceCoins(10);
        // Forced draws are static and outlive a test, so the queue is emptied on both sides; a
        // leftover would shift the scatter and break the PendingForced count.
        platform::EngineRandom::ClearForced();
    }
    void TearDown() override {
        platform::EngineRandom::ClearForced();
        MergeBoard::TearDown();
    }
    // The tabs start in the first frame.
    void StartTabs() {
        tabs = samples::BuildSampleBoardTabs();
        runtime->StepFrames(1);
    }
    // Puts a coins item on cell (2, 2) and overrides its amount, so the amount doesn't depend on
    // the grade. The grade still picks the icon count: grade g reads entry g - 1 of
    // _collectCountsMap.
    game::AResource* Coins(int grade, int amount) {
        auto* item = dynamic_cast<game::AResource*>(ItemAt(samples::CoinsElementName, 2, 2, grade));
        rule->UpdateResourceCount(item, grade, amount);
        return item;
    }
    std::string Shown(AResourceTab& tab) { return tab._counter->text(); }

    // Steps until nothing is under way, noting every icon launched (its amount and start point)
    // and the counter after each landing; icons may land in the same frame.
    struct Flight {
        std::vector<std::string> steps;
        std::vector<int> amounts;
        std::vector<Vector3> starts;
        // The frame, counted from the collection, in which each icon was launched.
        std::vector<int> launchFrames;
    };
    // Call it straight after Collect and after any ReplaceCoins, since the first entry of steps is
    // the counter as it stands on entry. It drives the frames itself, so a test must not step the
    // runtime in between if it checks launch frames.
    Flight Follow(AResourceTab& tab) {
        Flight flight;
        flight.steps.push_back(Shown(tab));
        // An icon stays in _inAir over many frames; remembering the ones already noted keeps each
        // from being recorded, and listened to, twice.
        std::vector<game::CollectionEffect*> seen;
        int frame = 0;
        auto note = [&] {
            for (const auto& effect : tab._inAir) {
                if (!effect || std::find(seen.begin(), seen.end(), effect.Get()) != seen.end()) continue;
                seen.push_back(effect.Get());
                flight.amounts.push_back(effect->ResourceCount());
                flight.starts.push_back(effect->startPosition);
                flight.launchFrames.push_back(frame);
                // After the tab's own handler, which was attached first.
                effect->onReach += [&flight, &tab](game::StrikeEffect*) { flight.steps.push_back(tab._counter->text()); };
            }
        };
        // Collect launches the first icon at once, before any frame is stepped, so this call
        // records it as frame 0.
        note();
        // Both conditions are needed: icons may still be airborne when nothing is pending, and an
        // amount may still be pending when no icon is airborne. The cap of 300 frames turns a
        // flight that never finishes into failed expectations instead of an endless loop.
        while (frame < 300 && (!tab._inAir.empty() || tab._pendingResources != 0)) {
            runtime->StepFrames(1);
            ++frame;
            note();
        }
        return flight;
    }

    game::MergeDragRule* rule = nullptr;
    platform::Ref<game::Contexts> contexts;
    samples::SampleBoardTabs tabs;
};

TEST_F(BoardTabs, EverySampleTabTemplateCanCountAndFly) {
    // This checks the templates as loaded from content, not the tabs built by StartTabs, so a
    // missing reference shows up here by template name.
    for (std::string_view name : {samples::CoinsTabName, samples::GemTabName, samples::EnergyTabName,
                                  samples::ExperienceTabName}) {
        SCOPED_TRACE(std::string(name));
        platform::Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
        ASSERT_TRUE(root);
        platform::Handle<AResourceTab> tab = root->GetComponent<AResourceTab>();
        ASSERT_TRUE(tab);
        EXPECT_TRUE(tab->_counter && tab->_icon && tab->_progress && tab->_buyBitton);
        EXPECT_TRUE(tab->_collectionEffect);
        EXPECT_FALSE(tab->_collectCountsMap.empty());
        // Counts below one fall back to a single icon, as a later test shows, so the sample maps
        // are held to real counts.
        for (int32_t icons : tab->_collectCountsMap) EXPECT_GE(icons, 1);
    }
}

TEST_F(BoardTabs, SevenOverThreeIconsFliesTwoTwoAndThreeAndTheCounterRisesByThoseSteps) {
    StartTabs();
    // Grade 2 reads the second entry, 3 icons. The amount 7 is split as 7 / 3 = 2 for each, and
    // the last icon also takes the remainder of 1, giving 2, 2 and 3.
    tabs.coins->_collectCountsMap = {1, 3};
    game::AResource* item = Coins(2, 7);
    // Read before the collection, so the comparison doesn't depend on what becomes of the item
    // afterwards.
    const Vector3 origin = item->transform()->position();
    item->Collect();
    // The player already holds the amount; the counter leaves out what is still coming.
    contexts->playerData()->ReplaceCoins(17);
    // The balance is 17 and 7 are still on the way, counting both launched and waiting icons, so
    // 17 - 7 = 10 is shown.
    EXPECT_EQ(Shown(*tabs.coins), "10");

    Flight flight = Follow(*tabs.coins);
    EXPECT_EQ(flight.amounts, (std::vector<int>{2, 2, 3}));
    // 0.03 s at 60 frames a second is one fixed step of 0.02 s between launches.
    EXPECT_EQ(flight.launchFrames, (std::vector<int>{0, 1, 2}));
    // Each landing releases its own share: 10 + 2 = 12, 12 + 2 = 14, 14 + 3 = 17.
    EXPECT_EQ(flight.steps, (std::vector<std::string>{"10", "12", "14", "17"}));
    for (const Vector3& start : flight.starts) EXPECT_EQ(start, origin) << "three icons start at the item";
    // The bar fills by a hundredth per coin here: 17 coins give 0.17.
    EXPECT_EQ(tabs.coins->_progress->fillAmount(), 0.17f);
    EXPECT_EQ(tabs.coins->GetInAirCount(), 0);
}

TEST_F(BoardTabs, FourIconsScatterWithinHalfAUnitWhileThreeDoNot) {
    StartTabs();
    // Grade 1 flies three icons and grade 2 flies four, which puts the two collections on either
    // side of the scatter threshold.
    tabs.coins->_collectCountsMap = {3, 4};
    const std::vector<platform::Vector2> draws = {{1, 0}, {0, -1}, {0.6f, 0.8f}, {-0.2f, 0.1f}};
    // The draws are queued and handed out in order, so icon i of the scattered flight gets
    // draws[i].
    for (const auto& draw : draws) platform::EngineRandom::ForceVector2(draw);

    game::AResource* three = Coins(1, 3);
    const Vector3 threeOrigin = three->transform()->position();
    three->Collect();
    Flight flight = Follow(*tabs.coins);
    ASSERT_EQ(flight.starts.size(), 3u);
    for (const Vector3& start : flight.starts) EXPECT_EQ(start, threeOrigin);
    // All four draws must still be queued here; had the first flight used one, the second would
    // start from the wrong entry.
    EXPECT_EQ(platform::EngineRandom::PendingForced(), 4) << "three icons draw no scatter";

    game::AResource* four = Coins(2, 8);
    const Vector3 origin = four->transform()->position();
    four->Collect();
    flight = Follow(*tabs.coins);
    // An assertion and not an expectation, because the loop below indexes starts by the number of
    // draws.
    ASSERT_EQ(flight.starts.size(), 4u);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        // The draw is scaled by 0.5 and added to the item's position: a draw of (0.6, 0.8) moves
        // the start by (0.3, 0.4).
        EXPECT_FLOAT_EQ(flight.starts[i].x, origin.x + draws[i].x * 0.5f);
        EXPECT_FLOAT_EQ(flight.starts[i].y, origin.y + draws[i].y * 0.5f);
    }
}

TEST_F(BoardTabs, OnlyACollectedItemOfTheTabsKindFlies) {
    StartTabs();
    // Every one of these reasons removes the item without collecting it, so no icon may launch and
    // no amount may be left pending.
    for (const game::HitReason reason : {game::HitReason::Merge, game::HitReason::Selling, game::HitReason::BoosterUse}) {
        SCOPED_TRACE(static_cast<int>(reason));
        game::AResource* item = Coins(1, 5);
        item->DestroyImmediately(reason);
        EXPECT_TRUE(tabs.coins->_inAir.empty());
        EXPECT_EQ(tabs.coins->_pendingResources, 0);
    }
    // The gem tab collects no coins item.
    Coins(1, 5)->Collect();
    EXPECT_TRUE(tabs.gems->_inAir.empty());
    EXPECT_FALSE(tabs.coins->_inAir.empty());
    // Not a resource item, though collected.
    game::AMergeContent* berry = ItemAt(samples::BerryName, 0, 0, 1);
    // Coins from the previous collection are still airborne, so the check is that the number
    // doesn't change, not that it is zero.
    const size_t flying = tabs.coins->_inAir.size();
    berry->DestroyImmediately(game::HitReason::Collect);
    EXPECT_EQ(tabs.coins->_inAir.size(), flying);
}

TEST_F(BoardTabs, IconsStillFlyingWhenTheTabGoesLandWithoutIt) {
    StartTabs();
    // Four coins over two icons: the first leaves at once with 2 and the second is still waiting,
    // hence one icon in the air below.
    tabs.coins->_collectCountsMap = {2};
    Coins(1, 4)->Collect();
    ASSERT_EQ(tabs.coins->_inAir.size(), 1u);
    // A handle of its own, because the list it came from belongs to the tab that is about to be
    // destroyed.
    platform::Handle<game::CollectionEffect> flying = tabs.coins->_inAir.front();
    const int listeners = flying->onReach.Count();
    platform::Object::Destroy(tabs.coins->gameObject());
    // Destroy takes effect with the frame, so one step is needed before the listener count can
    // drop.
    runtime->StepFrames(1);
    // Exactly one handler goes, the tab's own; the icon's other listeners must stay for its
    // landing.
    EXPECT_EQ(flying->onReach.Count(), listeners - 1);
    // The icon lands with no tab to tell.
    runtime->StepFrames(60);
}

TEST_F(BoardTabs, ATabSwitchedOffMidFlightNoLongerHoldsBackTheIconsItNeverLaunched) {
    StartTabs();
    tabs.coins->_collectCountsMap = {3};
    Coins(1, 9)->Collect();
    contexts->playerData()->ReplaceCoins(19);
    // Nine coins over three icons is 3 each; the first is already flying, so 6 wait to be
    // launched.
    ASSERT_EQ(tabs.coins->_pendingResources, 6);
    // Switching off drops the waiting amount but not the icon in the air. Switching back on must
    // not bring the 6 back.
    tabs.coins->gameObject()->SetActive(false);
    tabs.coins->gameObject()->SetActive(true);
    EXPECT_EQ(tabs.coins->_pendingResources, 0);
    // 19 held minus the 3 in flight; the 6 that will never fly now count as shown.
    EXPECT_EQ(Shown(*tabs.coins), "16") << "only the launched icon is still awaited";
    Follow(*tabs.coins);
    EXPECT_EQ(Shown(*tabs.coins), "19");
}

TEST_F(BoardTabs, IconCountsBelowOneOrBeyondTheMapFlyOneIconWithTheWholeAmount) {
    StartTabs();
    struct Case {
        std::vector<int32_t> map;
        int grade;
    };
    // In turn: a zero entry, a negative entry, and grade 2 with a one-entry map, whose index 1
    // lies past the end.
    const Case cases[] = {{{0, 0}, 2}, {{-3}, 1}, {{2}, 2}};
    int coins = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        tabs.coins->_collectCountsMap = c.map;
        Coins(c.grade, 5)->Collect();
        // The balance carries over between cases, so the counter is expected to end at 15, 20 and
        // then 25.
        coins += 5;
        contexts->playerData()->ReplaceCoins(coins);
        Flight flight = Follow(*tabs.coins);
        EXPECT_EQ(flight.amounts, std::vector<int>{5});
        EXPECT_EQ(Shown(*tabs.coins), std::to_string(coins));
        EXPECT_EQ(tabs.coins->_pendingResources, 0);
    }
}

// Stands in for the window controller and notes the type of each window asked for, in order. It
// opens nothing and never runs the callback it is given.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)>, game::WindowSource) override {
        shown.push_back(type);
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
};

TEST_F(BoardTabs, TheBuyButtonOpensTheBlockThatSellsTheTabsResource) {
    auto windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
    // The controller and the shop are in place before the tabs start and before any button is
    // pressed, so each click reaches the recorder.
    contexts->gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
    game::samples::InstallSampleShop(*contexts);
    StartTabs();
    const std::pair<AResourceTab*, game::ShopBlockType> cases[] = {{tabs.energy.Get(), game::ShopBlockType::Energy},
                                                                    {tabs.gems.Get(), game::ShopBlockType::Gem},
                                                                    {tabs.coins.Get(), game::ShopBlockType::Sale}};
    for (const auto& [tab, block] : cases) {
        tab->_buyBitton->onClick.Invoke();
        // Checked after each click because the last requested block is a single shared value that
        // the next click overwrites.
        EXPECT_EQ(game::ShopWindowController::LastRequestedBlock(), block) << tab->name();
    }
    // Energy has a window of its own; the others show the block window.
    EXPECT_EQ(windows->shown, (std::vector<game::WindowType>{game::WindowType::EnergyShopBlock, game::WindowType::ShopBlock,
                                                             game::WindowType::ShopBlock}));
}

TEST_F(BoardTabs, TheExperienceTabShowsTheLevelAndAFullBarWithoutLevelConfiguration) {
    // Experience and level are set before the tabs start, so the first checks cover the initial
    // draw and not a later update.
    contexts->playerData()->ReplaceExperience(40);
    contexts->playerData()->ReplaceLevel(3);
    StartTabs();
    EXPECT_EQ(Shown(*tabs.experience), "40");
    EXPECT_EQ(tabs.experience->_level->text(), "3");
    EXPECT_EQ(tabs.experience->_progress->fillAmount(), 1.0f);
    // No frame is stepped after this, so the redraw has to come from the replacement itself.
    contexts->playerData()->ReplaceExperience(45);
    EXPECT_EQ(Shown(*tabs.experience), "45") << "a replaced component of its kind redraws it";
}

// ---- the energy refill timer ----

class EnergyTimer : public BoardTabs {
public:
    // Looks the record up through the player's timer on each call. The tab listens to this same
    // record, so a test changes the end time here and then raises the record's events by hand.
    platform::Ref<game::Cooldown> Refill() {
        return contexts->playerData()->GetTimer(game::CooldownTypes::RestoreEnergy)->cooldown()->value;
    }
    bool TimerShown() { return tabs.energy->_timerObj->activeSelf(); }
};

TEST_F(EnergyTimer, ReadsMinutesAndSecondsOfTheTimeLeftAndDropsTheHours) {
    // Set before StartTabs, because the tab decides at its start whether the timer is visible.
    Refill()->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromHours(1));
    StartTabs();
    ASSERT_TRUE(TimerShown()) << "a running refill shows the timer at start";
    const std::pair<platform::TimeSpan, std::string> cases[] = {
        {platform::TimeSpan::FromSeconds(4 * 60 + 59), "04:59"},
        {platform::TimeSpan::FromMinutes(65), "05:00"},
        {platform::TimeSpan::FromSeconds(9), "00:09"},
    };
    // 65 minutes is 1 hour and 5 minutes, and the hour is dropped, which leaves "05:00".
    for (const auto& [left, text] : cases) {
        Refill()->set_DateTime(platform::DateTime::Now() + left);
        // Moving the end time is followed by raising the update event, which makes the tab rewrite
        // its text without a frame step.
        Refill()->TimerUpdated();
        EXPECT_EQ(tabs.energy->_timerText->text(), text);
    }
    // The end time is moved into the past first, so that the record really has run out when
    // completion is raised.
    Refill()->set_DateTime(platform::DateTime::Now() - platform::TimeSpan::FromSeconds(1));
    Refill()->OnTimerComplete.Invoke();
    EXPECT_FALSE(TimerShown()) << "the refill completed";
}

TEST_F(EnergyTimer, IsHiddenWhenIdleAndFollowsACooldownChange) {
    StartTabs();
    EXPECT_FALSE(TimerShown()) << "an unset refill hides the timer at start";
    game::PlayerDataEntity* timer = contexts->playerData()->GetTimer(game::CooldownTypes::RestoreEnergy);
    Refill()->set_DateTime(platform::DateTime::Now() + platform::TimeSpan::FromMinutes(3));
    // A component added without the change flag leaves the timer as it is.
    platform::Ref<game::Cooldown> record = Refill();
    // The record was taken beforehand because Refill reads through the component removed here; the
    // same record then goes back in, so the tab's subject doesn't change.
    timer->RemoveCooldown();
    timer->AddCooldown(record);
    EXPECT_FALSE(TimerShown());
    // The flag is what the tab reacts to: raising it shows the timer at once, with the three
    // minutes set above still running.
    timer->set_isCooldownChange(true);
    EXPECT_TRUE(TimerShown());
}

TEST_F(EnergyTimer, ADestroyedTabLeavesTheTimerAndTheHub) {
    StartTabs();
    // Both counts are taken after the tabs have started, so they include the energy tab's own
    // subscriptions.
    const int hub = game::Project::OnSlotContentPrepareToDestroy().Count();
    const int updates = Refill()->OnTimerUpdate.Count();
    platform::Object::Destroy(tabs.energy->gameObject());
    runtime->StepFrames(1);
    EXPECT_EQ(Refill()->OnTimerUpdate.Count(), updates - 1);
    EXPECT_EQ(game::Project::OnSlotContentPrepareToDestroy().Count(), hub - 1);
    // Raising both events after the tab is gone would run any handler it had left behind.
    Refill()->TimerUpdated();
    Refill()->OnTimerComplete.Invoke();
}


// ---- the selection overlay ----

struct Overlay {
    platform::Handle<game::SelectionInfo> info;
    // Kept in the order in which BuildOverlay adds them; the tests address the texts by that
    // position.
    std::vector<std::pair<std::string, platform::Handle<platform::TextLabel>>> labels;
    // Refreshes first, so the texts match the current selection without stepping a frame.
    std::vector<std::string> Texts() {
        info->Refresh();
        std::vector<std::string> texts;
        for (auto& [name, label] : labels) texts.push_back(label->text());
        return texts;
    }
};

Overlay BuildOverlay() {
    auto object = platform::GameObject::Create("SelectionInfo");
    // The object stays inactive while its label fields are filled, so the component is not enabled
    // with empty references.
    object->SetActive(false);
    Overlay overlay;
    overlay.info = object->AddComponent<game::SelectionInfo>();
    // Creates a label, stores it in the component's field through the reference, and lists it.
    // Adding, removing or moving a call shifts the indices used in the overlay test.
    auto add = [&](platform::Handle<platform::TextLabel>& field, const char* name) {
        field = platform::GameObject::Create(name)->AddComponent<platform::TextLabel>();
        overlay.labels.emplace_back(name, field);
    };
    game::SelectionInfo& s = *overlay.info;
    add(s._name, "name");
    add(s._grade, "grade");
    add(s._timeLeft, "timeLeft");
    add(s._drops, "drops");
    add(s._isCooldownComplete, "complete");
    add(s._charges, "charges");
    add(s._readyStacks, "readyStacks");
    add(s._spawnCost, "spawnCost");
    add(s._startDrop, "startDrop");
    add(s._maxDrop, "maxDrop");
    add(s._restoreDrop, "restoreDrop");
    add(s._speedupDrop, "speedupDrop");
    add(s._adsDrop, "adsDrop");
    object->SetActive(true);
    return overlay;
}

TEST_F(BoardTabs, TheSelectionOverlayPrintsTheItemAndTheSpawnersData) {
    Overlay overlay = BuildOverlay();
    // Thirteen empty texts, one for each label added in BuildOverlay; the two counts must be
    // changed together.
    const std::vector<std::string> none(13, "");
    EXPECT_EQ(overlay.Texts(), none);

    game::AMergeContent* berry = ItemAt(samples::BerryName, 0, 0, 2);
    game::Project::OnSlotSelection().Invoke(berry->LastSlot());
    // A berry is not a spawner, so beyond its name and grade every label is expected to stay
    // empty.
    std::vector<std::string> expected = none;
    expected[0] = berry->name();
    expected[1] = "Grade:2";
    EXPECT_EQ(overlay.Texts(), expected);

    auto* spawner =
        pool->Emit<game::ASpawner>(pool->GetPrefab<game::ASpawner>(samples::BerrySpawnerName), false, true);
    // The spawner is emitted straight from the pool and so is placed by hand: slot first, then
    // initialization, then its layer.
    spawner->Setup(SlotAt(1, 1), {1, 1});
    spawner->Initialize();
    spawner->set_Layer(1);
    spawner->OnChangeLayer(1);
    game::SpawnerRuntimeData run;
    run.ChargesLeft = 4;
    run.ReadyStacksCount = 1;
    run.IsCooldownComplete = true;
    // Assigned after initialization, so the labels are compared with these known numbers.
    spawner->RunData = run;
    game::Project::OnSlotSelection().Invoke(spawner->LastSlot());
    const std::vector<std::string> texts = overlay.Texts();
    EXPECT_EQ(texts[1], "Grade:1");
    // The time is cut to whole seconds by the cast, not rounded: 2.9 would print as 2.
    EXPECT_EQ(texts[2], "TimeLeft:" + std::to_string(static_cast<int>(spawner->TimeLeft())));
    EXPECT_EQ(texts[3], "Drops:" + std::to_string(spawner->GetLeftDropCount()));
    EXPECT_EQ(texts[4], "Complete:True");
    EXPECT_EQ(texts[5], "Charges:4");
    EXPECT_EQ(texts[6], "ReadyStacks:1");
    // The grade data may be null, and then the cost label is expected to be empty.
    if (const game::SpawnData* grade = spawner->ActualGradeData()) {
        EXPECT_EQ(texts[7], "SpawnCost:" + std::to_string(grade->SpawnCost));
        EXPECT_EQ(texts[9], "MaxDrop:" + std::to_string(grade->MaxDropsCount));
    } else {
        EXPECT_EQ(texts[7], "");
    }

    // An empty slot clears the overlay; disabled, it forgets the selection.
    game::Project::OnSlotSelection().Invoke(SlotAt(4, 4));
    EXPECT_EQ(overlay.Texts(), none);
    // The berry is selected again so that there is something to forget when the overlay is
    // disabled.
    game::Project::OnSlotSelection().Invoke(berry->LastSlot());
    overlay.info->set_enabled(false);
    EXPECT_EQ(overlay.info->CurrentContent(), nullptr);
    game::Project::OnSlotSelection().Invoke(berry->LastSlot());
    EXPECT_EQ(overlay.info->CurrentContent(), nullptr) << "it stopped listening";
}

}  // namespace

namespace {

TEST_F(BoardTabs, TheAspectAdapterHandsTheCameraSizeToTheSlotHighlight) {
    // The templates go into the pool before the highlight is created, and the instance is checked
    // before its camera is used.
    samples::AddSampleTutorialTemplates(*pool);
    game::SlotHighlight::CreateIfNeed();
    game::SlotHighlight* highlight = game::SlotHighlight::SharedInstance();
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(highlight->_cam);
    auto object = platform::GameObject::Create("Adapter");
    auto adapter = object->AddComponent<game::UIAspectAdapter>();
    adapter->_camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
    adapter->_camera->orthographicSize = 6.5f;
    runtime->StepFrames(1);
    EXPECT_EQ(highlight->_cam->orthographicSize, 6.5f);
    // The size changes but the aspect does not, so the highlight is expected to keep 6.5.
    adapter->_camera->orthographicSize = 7.5f;
    runtime->StepFrames(1);
    EXPECT_EQ(highlight->_cam->orthographicSize, 6.5f) << "the same aspect adapts nothing";
    // A changed aspect is what triggers the next hand-over, and it passes on the 7.5 set earlier.
    adapter->_camera->set_aspect(adapter->_camera->aspect() + 0.1f);
    runtime->StepFrames(1);
    EXPECT_EQ(highlight->_cam->orthographicSize, 7.5f);
}

}  // namespace
