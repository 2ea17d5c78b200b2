// What the merge info panel shows: the buttons, the height and the description by content kind
// and state, the name line, the speed-up price boundaries and the labels that follow a timer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleTutorial.h"
#include "core/contexts/GameUIContext.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/contents/StorageData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "testkit/WindowScene.h"
#include "ui/elements/GlobalUI.h"
#include "ui/tutorial/TutorialPanel.h"
#include "tests/merge_ui/info_panel/InfoPanelFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;

// Adds nothing to InfoBoard and exists to give the display tests a suite name of their own. They
// place a content, select it and read the panel, mostly without pressing anything.
class InfoPanelView : public InfoBoard {};

// One table for all the content kinds: each row places a content on a fresh board, selects it and
// states the buttons, the extra rows and the description term that must come out.
TEST_F(InfoPanelView, ButtonsHeightAndDescriptionFollowTheContentKindAndState) {
    struct Case {
        const char* what;
        // A function and not a ready item, because the board is rebuilt for each row and an item
        // made earlier would be gone. It returns the content to select.
        std::function<AMergeContent*()> place;
        std::string buttons;
        int rows;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"plain element", [this] { return ItemAt(game::samples::BerryName, 0, 0, 1); }, "coins", 0,
         "merge/info_description_element"},
        {"a MerchantsVan element",
         [this] {
             // The element is an ordinary, sellable shell until it is renamed. The rule goes by
             // the object's name, so the new name alone takes the coins button away.
             auto* item = ItemAt(game::samples::ShellName, 0, 0, 1);
             Rename(item, "MerchantsVanCrate");
             return item;
         },
         "", 0, "merge/info_description_element"},
        {"simple spawner alone", [this] { return SpawnerAt(0, 0, 1); }, "", 0, "merge/info_description_spawner"},
        {"simple spawner with a copy of a higher grade",
         [this] {
             // The second spawner is what makes the first one sellable. The row above places the
             // same spawner alone and expects no button.
             SpawnerAt(3, 3, 2);
             return SpawnerAt(0, 0, 1);
         },
         "coins", 0, "merge/info_description_spawner"},
        {"a copy under cover does not count",
         [this] {
             SpawnerAt(3, 3, 2);
             CoverOver(3, 3, 1);
             return SpawnerAt(0, 0, 1);
         },
         "", 0, "merge/info_description_spawner"},
        {"piggy bank with a copy",
         [this] {
             // Both get the new name, so they still count as copies of each other. The missing
             // coins button is then due to the name and not to the lack of a copy.
             Rename(SpawnerAt(3, 3, 2), "PiggyBankSpawner");
             auto* spawner = SpawnerAt(0, 0, 1);
             Rename(spawner, "PiggyBankSpawner");
             return spawner;
         },
         "", 0, "merge/info_description_spawner"},
        {"spawner cooling down with a price, sellable",
         [this] {
             // The three buttons take one extra row. The next case has no copy on the board and
             // exactly 1 second left, which costs nothing, so no button shows and the description
             // drops its speed-up form.
             SpawnerAt(3, 3, 2);
             return CoolingSpawner(0, 0, 30);
         },
         "coins gems partial", 1, "merge/info_description_spawner_speedup"},
        {"spawner cooling down without a price (1 s left)", [this] { return CoolingSpawner(0, 0, 1.0); }, "", 0,
         "merge/info_description_spawner"},
        {"chest waiting", [this] { return ChestAt(0, 0, 1); }, "", 0, "merge/info_description_chest_waiting"},
        {"chest opening",
         [this] {
             auto* chest = ChestAt(0, 0, 1);
             // Writing the run data starts the opening, and UpdateState makes the chest take up
             // the new state before it is selected.
             chest->SetDropsRuntimeData(1);
             chest->UpdateState();
             return chest;
         },
         "gems", 0, "merge/info_description_chest_opening"},
        {"chest ready",
         [this] {
             auto* chest = ChestAt(0, 0, 1);
             chest->SetDropsRuntimeData(1);
             // One second more than the opening takes, so the chest is past its end and not on the
             // boundary.
             Wait(game::samples::SilverChestSeconds + 1);
             chest->UpdateState();
             return chest;
         },
         "", 0, "merge/info_description_chest_ready"},
        {"standard bubble under the ad cap",
         [this] {
             // A berry of grade 2 costs 5 to burst and the cap is 5, so the ad is offered beside
             // the gems, which adds a row.
             auto* bubble = BubbleAt<game::StandartBubble>(game::samples::StandartBubbleName, 0, 0,
                                                             std::string(game::samples::BerryName), 2);
             return bubble;
         },
         "burst watch", 1, "merge/info_description_bubble"},
        {"standard bubble over the ad cap",
         [this] {
             // Now the price of 5 is over the cap. The panel already exists at this point, so the
             // change counts because the panel uses the same configuration object when the bubble
             // is selected.
             mergeConfig->MaxPriceForStandartBubbleAds = 0;
             return BubbleAt<game::StandartBubble>(game::samples::StandartBubbleName, 0, 0,
                                                     std::string(game::samples::BerryName), 2);
         },
         "burst", 0, "merge/info_description_bubble"},
        {"resource bubble",
         [this] {
             return BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 0, 0,
                                                     std::string(game::samples::CoinsElementName), 1);
         },
         "watch", 0, "merge/info_description_resourcebubble"},
        {"resource", [this] { return ItemAt(game::samples::CoinsElementName, 0, 0, 1); }, "", 0,
         "merge/info_description_coin"},
        {"storage content", [this] { return ItemAt(game::samples::StorageElementName, 0, 0, 1); }, "", 0,
         "merge/info_description_maxlevel_element"},
        {"plain element under cover",
         [this] {
             // The same berry as in the first row. The cover alone removes the coins button and
             // changes the description.
             auto* item = ItemAt(game::samples::BerryName, 0, 0, 1);
             CoverOver(0, 0, 1);
             return item;
         },
         "", 0, "merge/info_description_locked"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to any failure below, since all rows share the same lines.
        SCOPED_TRACE(c.what);
        // gtest has already run SetUp once, so the first pass begins by closing that board. The
        // TearDown that gtest runs at the end then closes the board of the last row, and the calls
        // stay paired.
        TearDown();
        SetUp();
        AMergeContent* content = c.place();
        ASSERT_NE(content, nullptr);
        Select(content);
        EXPECT_EQ(panel->CurrentElement(), content);
        EXPECT_TRUE(On(panel->_infoButton));
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Description(), c.description);
    }
}

// A simple spawner can also be sold when its copy lies in the storage and not on the board,
// provided the stored grade is not lower than its own.
TEST_F(InfoPanelView, ASpawnerIsSellableWhenTheStorageHoldsACopyOfAtLeastItsGrade) {
    auto storage = game::samples::BuildSampleStorage(5, 2, 0, -3);
    game::StorageData stored;
    stored.CellsCount = 5;
    auto copy = platform::MakeRef<game::SlotContent>(std::string(game::samples::BerrySpawnerName),
                                                     game::SlotContent::Type::Block);
    // Gives the stored copy grade 1, below the grade 2 of the spawner selected first.
    copy->Item(game::SlotContent::LayerKey)->set_Int(1);
    stored.Contents.push_back(copy);
    storage->UpdateData(stored, mergeRule.Get(), [](game::StorageData&, game::Storage::CellClickedHandler) {});
    Select(SpawnerAt(0, 0, 2));
    EXPECT_EQ(Buttons(), "") << "the stored copy is of a lower grade";
    Select(SpawnerAt(1, 1, 1));
    EXPECT_EQ(Buttons(), "coins");
}

TEST_F(InfoPanelView, TheSpeedUpPriceHasItsBoundariesAndTheLabelFollowsTheTimer) {
    game::ASpawner* spawner = CoolingSpawner(0, 0, 1.0);
    Select(spawner);
    EXPECT_FALSE(On(panel->_singleGemsButton)) << "exactly 1 s left costs nothing";
    Cool(spawner, 1.5);
    // No frame may pass: the frames would run the timer down.
    game::Project::OnSlotSelection().Invoke(spawner->LastSlot());
    ASSERT_TRUE(On(panel->_singleGemsButton));
    EXPECT_EQ(panel->_singleGemsPrice->text(), "1") << "ceiling of 10 x 1.5 / 60";
    Cool(spawner, 60);
    // The frames take a little off the 60 seconds, but the price stays 10 as long as more than 54
    // seconds are left. No new selection was made, so the label changed by itself.
    Settle();
    EXPECT_EQ(panel->_singleGemsPrice->text(), "10") << "read from the spawner every frame";
    Cool(spawner, 31);
    // A single frame keeps the time above 30 seconds. At 30 or less the price would already be 5.
    runtime->Step();
    EXPECT_EQ(panel->_singleGemsPrice->text(), "6");
}

TEST_F(InfoPanelView, TheNameLineCarriesTheNumberInTheCollectionButNotForAChest) {
    // Gives the level term a placeholder, so the test sees the number being filled in and not just
    // the term being used.
    terms->texts["merge/info_level"] = "level %number%";
    Select(ItemAt(game::samples::BerryName, 0, 0, 2));
    EXPECT_EQ(panel->_elementName->text(), "merge/info_name_BerryElement2 level 2");
    Select(ChestAt(1, 1, 1));
    // The text ends with a space: the line is still name, space, level, and for a chest the level
    // part is empty.
    EXPECT_EQ(panel->_elementName->text(), std::string("merge/info_name_") + std::string(game::samples::SilverChestName) + " ");
    auto* bubble = BubbleAt<game::StandartBubble>(game::samples::StandartBubbleName, 2, 2,
                                                  std::string(game::samples::BerryName), 3);
    Select(bubble);
    EXPECT_EQ(panel->_elementName->text(), "merge/info_name_BerryElement3 level 3") << "a bubble names its content";
    // ElementInfo reports the content as well, not the bubble, and the info button opens its
    // window for that same content.
    EXPECT_EQ(panel->ElementInfo().Name, game::samples::BerryName);
    EXPECT_EQ(panel->ElementInfo().Layer, 3);
}

// Covers the placeholders %name% and %amount% and the question of what counts as a final grade.
// The top berry keeps the plain text because its chain goes on, while the top shell gets the text
// for the last level.
TEST_F(InfoPanelView, DescriptionsFillTheirParametersAndKnowTheFinalGrade) {
    terms->texts["merge/info_description_resourcebubble"] = "holds %name%";
    terms->texts["merge/info_description_maxlevel_coin"] = "gives %amount%";
    Select(ItemAt(game::samples::BerryName, 0, 0, game::samples::BerryGrades));
    EXPECT_EQ(Description(), "merge/info_description_element") << "two top berries still merge into jam";
    Select(ItemAt(game::samples::ShellName, 1, 0, game::samples::ShellGrades));
    EXPECT_EQ(Description(), "merge/info_description_maxlevel_element");
    Select(BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 2, 0,
                                          std::string(game::samples::CoinsElementName), 1));
    // Two lookups are nested here: the bubble's text takes %name%, and the value put in is itself
    // the translated name of the content with its grade.
    EXPECT_EQ(Description(), "holds merge/info_name_CoinsElement1");
    auto* coins = dynamic_cast<game::AResource*>(ItemAt(game::samples::CoinsElementName, 3, 0, 2));
    Select(coins);
    EXPECT_EQ(Description(), "gives " + std::to_string(coins->Amount()));
}

// The height does not follow from the number of buttons. Here coins and two tool infos need two
// extra rows, while coins, gems and the partial speed-up fit into one.
TEST_F(InfoPanelView, BothToolInfosOnASellableSpawnerMakeThePanelTwoRowsTaller) {
    SpawnerAt(3, 3, 2);
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    // Different numbers for the two tools, so swapped counters would show up.
    spawner->ToolsLogic()->Amplify(2);
    spawner->ToolsLogic()->AddFreeDrops(3);
    Select(spawner);
    EXPECT_EQ(Buttons(), "coins amplifier charger");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(panel->_firstToolInfo->_counter->text(), "2");
    EXPECT_EQ(panel->_secondToolInfo->_counter->text(), "3");
}

// The buttons normally appear once the size animation ends. When the next content needs the same
// number of rows there is nothing to animate, and they must be right at once.
TEST_F(InfoPanelView, TheSameRowsAgainAreSetAtOnceWithoutAnAnimation) {
    auto* first = ItemAt(game::samples::BerryName, 0, 0, 1);
    auto* second = ItemAt(game::samples::ShellName, 1, 0, 1);
    Select(first);
    // Raised directly and not through Select, whose frames would hide a needless animation.
    game::Project::OnSlotSelection().Invoke(second->LastSlot());
    EXPECT_EQ(panel->CurrentElement(), second);
    EXPECT_EQ(Buttons(), "coins") << "no frame needed: the size did not change";
}

// A resource bubble normally shows the watch button, as the table above expects. Without the
// configuration that offer has to go, and nothing takes its place.
TEST_F(InfoPanelView, WithoutTheRemoteMergeConfigurationThereAreNoAdOffers) {
    game::RemoteConfigs::Clear();
    // Switching the panel off and on makes it look up the configuration again. It was built while
    // one was still set.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Select(BubbleAt<game::ResourceBubble>(game::samples::ResourceBubbleName, 0, 0,
                                          std::string(game::samples::CoinsElementName), 1));
    EXPECT_EQ(Buttons(), "");
}

// Selecting a slot that exists but holds nothing clears the element, the buttons and the info
// button. The second half checks that disabling the panel takes its listeners off the static event
// hub.
TEST_F(InfoPanelView, AnEmptySlotResetsThePanelAndTheHubListenersLiveOnlyWhileEnabled) {
    Select(ItemAt(game::samples::BerryName, 0, 0, 1));
    game::Project::OnSlotSelection().Invoke(SlotAt(4, 4));
    Settle();
    EXPECT_EQ(panel->CurrentElement(), nullptr);
    EXPECT_EQ(Buttons(), "");
    EXPECT_FALSE(On(panel->_infoButton));
    EXPECT_EQ(Description(), "merge/info_description_empty");
    // Other listeners may be on this event, so the check is for one fewer and not for zero.
    // DataChanged must have none left at all.
    const int before = game::Project::GetListenersCount(game::Project::OnSlotSelection());
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(game::Project::GetListenersCount(game::Project::OnSlotSelection()), before - 1);
    EXPECT_EQ(game::Project::GetListenersCount(game::Project::DataChanged()), 0);
}

// The lesson needs a spawner with the partial speed-up on offer and the earlier tutorial
// completed. The same spawner is selected three times: before that completion, after it, and once
// more to show that the lesson does not start again.
TEST_F(InfoPanelView, ThePartialSpeedUpTutorialStartsOnceAfterTheFreeSpeedUpOne) {
    // The game's global UI with its meta tutorial panel.
    platform::Handle<game::TutorialPanel> tutorialPanel;
    // The function runs while the global UI is being woken and stores the tutorial panel in the
    // local above, so the handle is set by the time the call returns.
    platform::Handle<game::GlobalUI> globalUI = testkit::WakeGlobalUI(
        [&](game::GlobalUI& ui) { tutorialPanel = game::samples::AddSampleTutorialPanel(ui); });
    contexts->gameUI()->ReplaceGlobalUI(platform::Handle<game::IGlobalUI>(globalUI.Get()));
    SpawnerAt(3, 3, 2);
    game::ASpawner* spawner = CoolingSpawner(0, 0, 30);
    // Counts the tutorial step entities in the meta data context anew on each call, so a started
    // lesson shows as 1.
    auto steps = [&] { return contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->count(); };
    Select(spawner);
    EXPECT_EQ(steps(), 0) << "the free speed-up tutorial is not complete yet";
    TutorialManagerOf(*registry)->CompleteTutorial("srf");
    Select(spawner);
    EXPECT_EQ(steps(), 1);
    EXPECT_TRUE(panel->PartialSpeedupTutorialStarted());
    // The lesson's panel describes the step with the watch button's partial speed-up text.
    std::function<std::string()> description;
    // The map holds a function and not a text, so the description is worked out when the tutorial
    // panel asks for it.
    ASSERT_TRUE(tutorialPanel->_descOverridesMap.TryGetValue(game::InfoPanel::PartialSpeedupTutorialKey, description));
    ASSERT_TRUE(panel->_watchSpeedupPercent);
    // Needed before the comparison below, because two empty texts would also be equal.
    EXPECT_FALSE(panel->_watchSpeedupPercent->text().empty());
    EXPECT_EQ(description(), panel->_watchSpeedupPercent->text());
    Select(spawner);
    EXPECT_EQ(steps(), 1) << "once per panel";
}

}  // namespace
}  // namespace merge_test
