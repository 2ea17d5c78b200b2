// The merge controller over a whole board scene: a new player's entry whichever of the scene
// and the start design comes first, a start design that cannot be had, an old save migrated,
// repaired and force-saved as migrated, leaving and coming back to the same board, the merge
// sounds, the bubble gate, the order cards' lessons of the sample meta tutorial, and the calls
// that have nothing to act on.

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleStorage.h"
#include "content/merge_ui/SampleSmallWindows.h"
#include "content/ui/SampleWindows.h"
#include "merge_ui/windows/MergeInventoryWindow.h"
#include "ui/windows/WindowsController.h"
#include "content/ui/SampleTutorial.h"
#include "core/flags/ContextsFlags.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"
#include "ui/loading/Loading.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialSystem.h"
#include "world_loops/MetaEventsLoop.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "core/data/DataTypes.h"
#include "core/data/SessionData.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/resources/CardSaveData.h"
#include "content/merge/SampleParts.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "merge/contents/MergeElements.h"
#include "platform/json/Json.h"
#include "board/contents/Capabilities.h"
#include "core/generated/PluginsContext.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/AppLovinAdsController.h"
#include "core/data/Resource.h"
#include "core/data/ResourceServices.h"
#include "core/data/ResourceStatistics.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/config/MergeOrderRecords.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/discovery/DiscoveredItemData.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "merge/contents/Storage.h"
#include "merge/orders/OrdersAssistant.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/ui/UIServices.h"
#include "ui/hud/HUD.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge/save/MergeDataProvider.h"
#include "merge/save/MergeGameDataTweaker.h"
#include "board/engine/LevelEditorLink.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"
#include "tests/merge/mode/ModeFixture.h"
#include "testkit/audio/AudioRecorder.h"
#include "testkit/FakeLevelEditor.h"

namespace mode_test {
namespace {

using game::MergeGameData;

// The recorder is installed by the tests that listen to sounds. Installing it again starts an
// empty record, so that a case sees only what was played since.
class Controller : public MergeScene {
protected:
    testkit::AudioRecorder audio;
};

TEST_F(Controller, ANewPlayersSessionStartsOnceTheStartDesignHasArrived) {
    // The engine's order decides which comes first; either way the session waits for a design.
    for (const bool sceneFirst : {true, false}) {
        SCOPED_TRACE(sceneFirst ? "scene loaded before the design arrived" : "design arrived first");
        // A case needs a fresh scene, so the fixture is taken down and set up by hand. The calls
        // stay paired, because the test framework makes the first SetUp and the last TearDown
        // itself.
        TearDown();
        SetUp();
        ShipStartDesign();
        // Makes loading content take five frames. The two frames stepped below are then too few
        // for the design to arrive, which opens the gap that the first order needs.
        platform::Content::set_loadFrames(5);
        MakeController();
        if (sceneFirst) {
            game::Loading::NotifySceneLoaded("Merge");
            runtime->StepFrames(2);
            // Being inside the level follows the scene alone, so it is already true while there is
            // no session.
            EXPECT_TRUE(controller->IsInsideMergeLevel);
            EXPECT_EQ(Session(), nullptr) << "no design yet";
            ASSERT_TRUE(runtime->RunUntil([&] { return Session() != nullptr; }, 30));
        } else {
            ASSERT_TRUE(runtime->RunUntil([&] { return controller->CurrentDesign() != nullptr; }, 30));
            EXPECT_EQ(Session(), nullptr) << "not entered yet";
            game::Loading::NotifySceneLoaded("Merge");
            // With the design at hand the session starts within the notification itself; no frame
            // is stepped in between.
            ASSERT_NE(Session(), nullptr);
        }
        EXPECT_EQ(Session()->Design, controller->CurrentDesign());
        // The session exists before the board is ready. Initialization takes further frames, and
        // the save is read only after it.
        ASSERT_TRUE(runtime->RunUntil([&] { return controller->IsInitialized; }, 120));
        EXPECT_FALSE(controller->IsPreparingLevel());

        // The new save is in the player data, of the current form, on the shipped design.
        auto saved = MergeGameData::FromJson(Text());
        // Reading the text back checks that the new save can be parsed, and not merely that
        // something was written.
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Design->Name, "MergeLevel");
        EXPECT_EQ(saved->Design->Item("version")->Int(), MergeGameData::CurrentVersion);
        EXPECT_EQ(saved->OrdersData.PredefinedOrderIndex, -1);
        const std::string field = board.FieldText();
        EXPECT_NE(field.find('S'), std::string::npos) << field;
        EXPECT_NE(field.find('2'), std::string::npos) << field;
    }
}

// A missing file and a text that is no level end the same way: one logged error, no session and no
// save. An existing save can therefore not be replaced by an empty one.
TEST_F(Controller, AStartDesignThatCannotBeHadIsLoggedAndMakesNoSession) {
    struct Case {
        const char* name;
        const char* shipped;  // none: not in the content
        const char* logged;
    };
    const Case cases[] = {
        {"missing from the content", nullptr, "Failed to load the start design Levels/MergeLevel.json"},
        {"not a level file", "{\"LevelInfo\": [1, 2", "Failed to load the start design Levels/MergeLevel.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // In the first case nothing is registered, so the content has no such file at all.
        if (c.shipped) platform::Content::RegisterText("Levels/MergeLevel.json", c.shipped);
        platform::LogCapture log;
        MakeController();
        game::Loading::NotifySceneLoaded("Merge");
        runtime->StepFrames(30);
        EXPECT_EQ(Session(), nullptr);
        EXPECT_EQ(controller->CurrentMergeData(), nullptr);
        // Exactly one error over thirty frames, so the failed load is not tried and logged again
        // frame after frame.
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, c.logged), 1) << log.Dump();
        EXPECT_EQ(Text(), "none") << "nothing written over the player's data";
    }
}

TEST_F(Controller, AnOldSaveIsMigratedRepairedAndForceSavedAsMigrated) {
    // Version 100: an item of a chain renamed since, and no rewards spawner on the board.
    auto design = game::LevelDesign::Load(SourceFile("content/levels/MergeSample.json"));
    ASSERT_TRUE(design);
    // The sample level is turned into an old save: its first item gets a name that the pool no
    // longer uses, and the version is set back so that the migration applies.
    design->slots.front()->Content.front()->name = "OldBerryElement";
    design->Item("version")->set_Int(100);
    MergeGameData old(design, game::StorageData{}, {}, game::orders::OrdersSavedData(-1, {}), {});
    data->ReplaceMergeData(old.ToJson());
    // Guards the later check for the absence of this name, which would pass without any migration
    // if the name had never been in the text.
    ASSERT_NE(Text().find("OldBerryElement"), std::string::npos);
    // The repair of saves needs the order generation table.
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData,
                                   platform::MakeRef<game::RemoteConfigData>());

    // The tweaker holds the table of renamed items: an item found under ContentName gets
    // ReplacerName. The controller must have it before its first frame, because the migration runs
    // in that frame.
    auto tweaker = platform::GameObject::Create("Tweaker")->AddComponent<game::MergeGameDataTweaker>();
    game::Replacement rename;
    rename.ContentName = "OldBerryElement";
    rename.ReplacerName = "BerryElement";
    rename.OnlyNameChange = true;
    tweaker->_replacements = {rename};
    MakeController()->_mergeDataTweaker = tweaker;
    // Opened before the first frame, so it covers both the migration and the later entry into the
    // level.
    platform::LogCapture log;
    runtime->StepFrames(1);

    // The text the forced save writes is the migrated and repaired one.
    const std::string text = Text();
    EXPECT_EQ(text.find("OldBerryElement"), std::string::npos) << text;
    // The level had no rewards spawner, so finding one in the text shows that the repair ran
    // before the save was written.
    EXPECT_NE(text.find("RewardsSpawner"), std::string::npos) << "repaired";
    auto saved = MergeGameData::FromJson(text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Design->Item("version")->Int(), MergeGameData::CurrentVersion);
    EXPECT_EQ(saved->Design->slots.front()->Content.front()->name, "BerryElement");
    // Migration and repair both change the save, yet they have to end in a single request to write
    // it.
    int mergeSaves = 0;
    for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
        if (e->saveData()->value == game::DataTypes::Merge) ++mergeSaves;
    EXPECT_EQ(mergeSaves, 1);

    // Entering reads the saved text: of the current form, it is used as read.
    game::Loading::NotifySceneLoaded("Merge");
    // The session is there as soon as the scene is reported, because the save already holds a
    // design and no loading is needed.
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->Design->slots.front()->Content.front()->name, "BerryElement");
    // An error naming the old item would mean that the unmigrated name had reached the pool or
    // that the migration had run again on old data.
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "OldBerryElement"), 0) << log.Dump();
}

// The board is compared by its field text, taken before leaving and again after a new controller
// has read the save. In between the controller and the session are really gone, so the second text
// can only come from what was written.
TEST_F(Controller, LeavingAndComingBackGivesTheSameBoard) {
    EnterAsNewPlayer();
    const std::string left = board.FieldText();
    int stops = 0;
    // Held in a variable so that the same delegate can be removed again; it captures a local and
    // must not stay on the event after the test.
    platform::Delegate<void(game::MergeExitReason)> onStop = [&](game::MergeExitReason) { ++stops; };
    game::Project::OnSessionStop() += onStop;

    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    game::Project::OnSessionStop() -= onStop;
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Session(), nullptr);
    // Leaving ends the session, but the controller counts as inside the level until the scene is
    // unloaded.
    game::Loading::Unload("Merge", game::LoadingScreenType::Default, true, true, {});
    EXPECT_FALSE(controller->IsInsideMergeLevel);
    // The file and the player data hold the board as it was left.
    const std::string written = FileText();
    ASSERT_NE(written, "none");
    // The file and the player data must hold the same text, or the board would depend on which of
    // them is read at the next start.
    EXPECT_EQ(Text(), written);

    // The scene goes with its controller and comes back with a new one.
    platform::Object::Destroy(controller->gameObject());
    // The board's keeper holds the session on its side and is told separately to stop; the frame
    // after it lets the destroyed controller go.
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    runtime->StepFrames(1);
    // The shared instance has to be empty here, since a controller that finds another one in place
    // removes itself.
    ASSERT_EQ(game::MergeController::SharedInstance(), nullptr);
    MakeController();
    game::Loading::NotifySceneLoaded("Merge");
    ASSERT_NE(Session(), nullptr) << "a save in the player data: no wait for the start design";
    ASSERT_TRUE(runtime->RunUntil([&] { return controller->IsInitialized; }, 120));
    EXPECT_EQ(board.FieldText(), left);
}

// The duplicate removes itself within a frame, and its handle then tests as false.
TEST_F(Controller, ASecondControllerGoesAndTheFirstStays) {
    game::MergeController* first = MakeController();
    auto second = platform::GameObject::Create("Another")->AddComponent<game::MergeController>();
    runtime->StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(game::MergeController::SharedInstance(), first);
    ASSERT_TRUE(data->hasCoreDataProvider());
    // The provider in the player data must still be the first controller's. The duplicate may
    // neither put its own there nor clear the entry as it goes, or the saves would lose their
    // source.
    EXPECT_EQ(data->coreDataProvider()->value.get(), static_cast<game::ICoreDataProvider*>(first->Provider().get()));
}

// A merge continues the run only if it is of the same chain and of a higher grade than the merge
// just before it; otherwise the sound starts again at match_1. After five steps the last sound
// repeats. In the broken run the final BerryElement of grade 4 gets match_1, because the previous
// merge was a ShellElement and older ones are not remembered.
TEST_F(Controller, MergeSoundsClimbAlongOneChainUpToTheFifth) {
    struct Merge {
        const char* name;
        int grade;
    };
    struct Case {
        const char* name;
        std::vector<Merge> merges;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {"one chain upwards",
         {{"BerryElement", 1}, {"BerryElement", 2}, {"BerryElement", 3}, {"BerryElement", 4}, {"BerryElement", 5},
          {"BerryElement", 6}, {"BerryElement", 7}},
         {"match_1", "match_2", "match_3", "match_4", "match_5", "match_5", "match_5"}},
        {"equal grade", {{"BerryElement", 2}, {"BerryElement", 2}}, {"match_1", "match_1"}},
        {"lower grade", {{"BerryElement", 3}, {"BerryElement", 2}}, {"match_1", "match_1"}},
        {"another chain breaks the run",
         {{"BerryElement", 1}, {"BerryElement", 2}, {"ShellElement", 3}, {"BerryElement", 4}},
         {"match_1", "match_2", "match_1", "match_1"}},
    };
    EnterAsNewPlayer();
    game::ContentPool& pool = *board.pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session forgets the previous merge.
        controller->ExitFromMerge(game::MergeExitReason::ExitButton);
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        game::Loading::NotifySceneLoaded("Merge");
        ASSERT_NE(Session(), nullptr);
        audio.Install();
        auto statistics = platform::MakeRef<game::ResourceStatisticsData>();
        data->ReplaceResourceStatistics(statistics);
        // The expected statistics, by name and grade: two merges of BerryElement at grade 2 give
        // one key, BerryElement2, with the value 2.
        platform::Dictionary<std::string, double> merged;
        for (const Merge& m : c.merges) {
            // The items are only taken from the pool and not put into slots; the merge event is
            // enough for the sound and the count.
            auto* item = pool.Emit<game::AMergeContent>(pool.GetPrefab<game::AMergeContent>(m.name), false, true);
            item->set_Layer(m.grade);
            game::Project::ContentMerged().Invoke(item);
            merged[std::string(m.name) + std::to_string(m.grade)] += 1;
        }
        std::vector<std::string> sounds;
        // The recorder also hears the other sounds of the board, so only the merge sounds are
        // compared.
        for (const std::string& played : audio.Played())
            if (played.rfind("match_", 0) == 0) sounds.push_back(played);
        EXPECT_EQ(sounds, c.sounds);
        platform::Dictionary<std::string, double> counted;
        for (const auto& entry : statistics->Merge) counted[entry.Key] = entry.Value.AddedCount;
        // The keys are compared first, so that an element counted without being merged fails too;
        // the loop after it would look only at the merged ones.
        EXPECT_EQ(counted.Keys(), merged.Keys());
        for (const auto& entry : merged) EXPECT_EQ(counted[entry.Key], entry.Value) << entry.Key;
    }
}

// The maximum of 6 is the count at which no more bubbles come: 5 on the field leaves room for one
// and 6 does not. The editor lifts the level condition but not the maximum.
TEST_F(Controller, BubblesFollowTheFieldMaximumThePlayerLevelAndTheEditor) {
    struct Case {
        const char* name;
        int bubbles;
        int playerLevel;
        bool editor;
        bool expected;
    };
    // At most 6 on the field; bubbles from level 4.
    const Case cases[] = {
        {"6 of 6", 6, 9, false, false},
        {"6 of 6 in the editor", 6, 9, true, false},
        {"5, below the unlock level", 5, 3, false, false},
        {"5, below the unlock level, in the editor", 5, 3, true, true},
        {"5, at the unlock level", 5, 4, false, true},
        {"none, no level yet", 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before the controller is made, so that the controller finds the editor in its final
        // state from the start.
        testkit::SetLevelEditor(c.editor);
        auto config = platform::MakeRef<game::MergeConfigData>();
        config->MaxBubblesOnTheField = 6;
        config->BubblesUnlockPlayerLevel = 4;
        MakeController()->Init(config);
        // A level of 0 in the table means that the player data has no level at all. That case must
        // let bubbles through, though 0 is below the unlock level of 4.
        if (c.playerLevel > 0) data->ReplaceLevel(c.playerLevel);
        game::ContentPool& pool = *board.pool;
        // The bubbles come from the pool without a slot, which is enough for them to be counted as
        // being on the field.
        for (int i = 0; i < c.bubbles; ++i)
            pool.Emit<game::AMergeContent>(pool.GetPrefab<game::AMergeContent>("StandartBubble"), false, true);
        EXPECT_EQ(controller->CanSpawnBubble(), c.expected);
    }
}

TEST_F(Controller, InTheEditorLeavingDesignModePlaysACopyWithEveryToolAndAGoneControllerNoLongerListens) {
    testkit::FakeLevelEditor* editor = testkit::SetLevelEditor(true);
    auto design = platform::MakeRef<game::LevelDesign>();
    design->Name = "Edited";
    design->RulePrefabName = "MergeDragRule";
    design->slots.push_back(platform::MakeRef<game::SlotSettings>(platform::Vector2Int{1, 1}));
    // The editor's design is the one being edited. It gets one slot and a rule name, so that a
    // session can be built from it.
    editor->SetDesign(design);
    MakeController();
    runtime->Step();
    game::LevelEditorLink::ToggleDesignMode();  // to the test play
    ASSERT_TRUE(Session());
    ASSERT_TRUE(controller->CurrentDesign());
    // Another object with equal contents: a test play changes its design as it goes, and the
    // edited one must stay as it was.
    EXPECT_NE(controller->CurrentDesign(), design);
    EXPECT_TRUE(controller->CurrentDesign()->Equals(*design));
    const auto& save = *controller->CurrentMergeData();
    // The test play starts from a fresh save, with no discoveries and the orders at their starting
    // index, whatever was played before.
    EXPECT_EQ(save.OrdersData.PredefinedOrderIndex, -1);
    EXPECT_TRUE(save.Discovered.empty());
    int tools = 0;
    for (game::AMergeTool* tool : board.pool->GetPrefabList<game::AMergeTool>()) {
        ++tools;
        EXPECT_EQ(save.ToolsData.GetValueOrDefault(tool->name(), 0), 100) << tool->name();
    }
    // Without this the loop above would pass with no tool in the pool.
    EXPECT_GT(tools, 0);
    // Read after the session has begun but before the level starts, which is the moment when a
    // normal game is counted.
    const int32_t games = data->GameCount();
    runtime->StepFrames(30);
    ASSERT_TRUE(board.Keeper().IsLevelStarted());
    EXPECT_EQ(data->GameCount(), games) << "the editor's test plays are no games";

    game::LevelEditorLink::ToggleDesignMode();  // back: the editor stops the session itself
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, false);
    // The destruction takes effect with the next step. After that the controller must be off the
    // editor's event, or the toggle below would still start a session.
    platform::Object::Destroy(controller.Get()->gameObject());
    runtime->Step();
    game::LevelEditorLink::ToggleDesignMode();
    EXPECT_FALSE(Session()) << "a destroyed controller starts no test play";
}

// The config is replaced after the first session has begun, so the level is left and entered again
// to get a rule built under the new one. The 45 seconds are set nowhere but here, so reading them
// from the rule's bubbles shows that the value came through the controller.
TEST_F(Controller, TheSessionsBubblesAskTheController) {
    EnterAsNewPlayer();
    auto config = platform::MakeRef<game::MergeConfigData>();
    config->MaxBubblesOnTheField = 0;
    config->StandartBubblesCumulationSeconds = 45;
    controller->Init(config);
    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    game::Loading::NotifySceneLoaded("Merge");
    ASSERT_TRUE(Session() && Session()->MergeRule);
    EXPECT_EQ(Session()->MergeRule->BubblesBehaviour().CumulationSeconds(), 45);
}

TEST_F(Controller, CallsWithNothingToActOnDoNothing) {
    platform::LogCapture log;
    MakeController();
    // No save yet: the discovery records cannot be kept.
    controller->SaveDiscovery({game::DiscoveredItemData()});
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Failed to save discovery! No Merge data."), 1);
    EXPECT_EQ(Text(), "none");

    // No session: leaving stops nothing and writes nothing.
    int stops = 0;
    platform::Delegate<void(game::MergeExitReason)> onStop = [&](game::MergeExitReason) { ++stops; };
    game::Project::OnSessionStop() += onStop;
    // Leaving without a session neither raises the stop event nor writes the file, so the call can
    // be made twice or too early.
    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    game::Project::OnSessionStop() -= onStop;
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(FileText(), "none");

    // Another scene loading is not the merge board.
    game::Loading::NotifySceneLoaded("Match3");
    // The notification carries the name of the scene, and only that of the merge scene counts as
    // an entry.
    EXPECT_FALSE(controller->IsInsideMergeLevel);
    EXPECT_FALSE(controller->CanWatchAds()) << "no session, no ads plugin";
}

TEST_F(Controller, EachBoardStartCountsAGameAndAChewingGumInsertPaysACardPart) {
    // A card of the player's collection still missing its second part.
    game::CardSaveData cards;
    // The card owns the part at position 0 and lacks the one at position 1, so there is just one
    // part that the insert can pay.
    game::CardSave card(false, false, {game::CardPart(static_cast<game::CardPartPosition>(0), true),
                                       game::CardPart(static_cast<game::CardPartPosition>(1), false)});
    card.id = 7;
    cards.cards = {card};
    auto store = std::make_shared<platform::Dictionary<std::string, std::string>>();
    (*store)[game::CardsCollectionKey] = platform::JsonUtility::ToJson(cards);
    // The collection lies as JSON text in the player's key-value store and has to be there before
    // the insert pays.
    data->ReplaceKeyValueData(store);
    const int32_t games = data->GameCount();
    EnterAsNewPlayer();
    EXPECT_EQ(data->GameCount(), games + 1);
    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
    game::Loading::NotifySceneLoaded("Merge");
    EXPECT_TRUE(runtime->RunUntil([&] { return data->GameCount() == games + 2; }, 120))
        << "entering again is another game";
    // Ten more frames on the running board, to see that a game is counted at the start and not
    // again while it goes on.
    runtime->StepFrames(10);
    EXPECT_EQ(data->GameCount(), games + 2);

    game::ChewingGumInsert* gum = nullptr;
    game::MergeContentConfiguration* config = nullptr;
    // The pool knows no such content yet. Its prefab is added by hand, and the contents are
    // refreshed so that GetPrefab finds it by name.
    board.pool->Items.push_back({game::samples::BuildMergeContent("ChewingGumInsert", 1, gum, config)
                                     ->GetComponent<game::ALiveContent>(),
                                 "Merge"});
    board.pool->RefreshContents();
    game::ContentPool& pool = *board.pool;
    auto* made = pool.Emit<game::AMergeContent>(pool.GetPrefab<game::AMergeContent>("ChewingGumInsert"), false, true);
    ASSERT_TRUE(made);
    // Resources on their way to the player are entities with this component, so a payment shows up
    // here before any balance changes.
    const auto flights = [&] {
        std::vector<game::Data::UI::CollectResourceAnimationComponent*> found;
        for (game::PlayerDataEntity* e : *data->GetGroup(game::PlayerDataMatcher::CollectResourceAnimation()))
            found.push_back(e->collectResourceAnimation());
        return found;
    };
    // Entering the board may have left other flights, so the test looks for one more than before
    // and takes the last as the new one.
    const size_t before = flights().size();
    made->DestroyImmediately(game::HitReason::Unknown);
    const auto after = flights();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back()->resource.type, game::ResourceType::CollectionCardPart);
    // The id joins the card and the position of its part: card 7 lacks position 1, which gives
    // "7_1". Paying the part already owned would give "7_0".
    EXPECT_EQ(after.back()->resource.id, "7_1");
    EXPECT_EQ(after.back()->resource.value, 1);
    EXPECT_EQ(after.back()->reason.Category, game::ResourceInfoCategory::Rewards);
    EXPECT_EQ(after.back()->reason.PlaceIdentifier, "CardCollectionPart");
}

// An offer needs three things together: an ads plugin, a player marked as a non-payer and a loaded
// ad. The cases take away the plugin or the mark, and the second half of the loop uses up the ad.
TEST_F(Controller, TheBoardOffersAdsToANonPayerWhileTheMergeAdIsReady) {
    struct Case {
        const char* name;
        bool adsPlugin;
        bool markedNonPayer;
        bool expected;
    };
    const Case cases[] = {
        {"a non-payer with the ad loaded", true, true, true},
        {"a player not marked as a non-payer", true, false, false},
        {"no ads plugin", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The ads controller the game's start installs, over the headless ad SDK.
        game::AdsSettings::Configure({"Ab9_-" + std::string(81, 'K'), "0123456789abcdef"});
        auto& sdk = platform::services::InstallFake<platform::services::FakeAdMediation>();
        // Declared outside the condition because the rest of the pass needs it, and because a null
        // reference stands for the case without a plugin.
        platform::Ref<game::AppLovinAdsController> ads;
        if (c.adsPlugin) {
            ads = platform::MakeRef<game::AppLovinAdsController>();
            game::Contexts::sharedInstance()->plugins()->SetAds(ads);
            ads->Initialize(*game::Contexts::sharedInstance());
        }
        auto session = platform::MakeRef<game::SessionData>();
        // The mark is set before the board is entered, so that the session can take it into
        // account from its start.
        session->IsMarkedAsNonPayer = c.markedNonPayer;
        data->ReplaceSessionData(session);
        EnterAsNewPlayer();
        // The board preloads the ad; its load lands a few frames later.
        runtime->StepFrames(10);
        EXPECT_EQ(Session()->IsAdsAvailable, c.expected);
        EXPECT_EQ(controller->CanWatchAds(), c.expected);
        // Without a plugin there is no ad to show, so the case ends here.
        if (!ads) continue;

        // Watching the ad uses it up; the board stops offering ads until the next one loads.
        sdk.shows = {{platform::services::FakeAdMediation::ShowOutcome::Rewarded}};
        ads->ShowRewardedAd(game::GamePlacement::Merge);
        runtime->StepFrames(1);
        // Holds for both remaining cases: the ad is used up, so there is nothing to offer even to
        // a marked player.
        EXPECT_FALSE(Session()->IsAdsAvailable);
        ASSERT_TRUE(runtime->RunUntil([&] { return ads->IsRewardedAdReady(game::GamePlacement::Merge); }, 600));
        // The ad becomes ready in the controller of the ads first; one more frame lets the session
        // take it over.
        runtime->StepFrames(1);
        // For the player without the mark this stays false although the ad is ready again, so
        // readiness alone does not bring the offer.
        EXPECT_EQ(Session()->IsAdsAvailable, c.expected);
    }
}

TEST_F(Controller, SavedDiscoveryGoesIntoThePlayersMergeText) {
    EnterAsNewPlayer();
    game::DiscoveredItemData seen;
    seen.Name = "JamElement";
    seen.Layers = {1, 2};
    // Entering has made a save, so the records have a place to go; without one this call would
    // only log an error.
    controller->SaveDiscovery({seen});
    auto saved = MergeGameData::FromJson(Text());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Discovered.size(), 1u);
    EXPECT_EQ(saved->Discovered[0].Name, "JamElement");
    // The save in memory has to change together with the text, or the next save of the board would
    // write the old list back.
    ASSERT_EQ(controller->CurrentMergeData()->Discovered.size(), 1u);
}

// The scene loader exists and is not loading.
class IdleLoader final : public game::ILoading {
public:
    void Load(const std::string&, game::LoadingScreenType, bool) override {}
    void Hide() override {}
};

TEST_F(Controller, ANewPermanentSpawnerHoldsTheBoardTutorialsBackUntilNoWindowIsOnTop) {
    // The board asks the loader whether a scene is still loading, and this one lets it go on at
    // once.
    game::Contexts::sharedInstance()->shared()->ReplaceLoading(platform::MakeRef<IdleLoader>());
    auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    board.registry->TutorialManager = tutorials;
    EnterAsNewPlayer();
    ASSERT_TRUE(Session()->IsPlaying());
    game::ContentPool& pool = *board.pool;
    // Takes a spawner from the pool at grade 1 without putting it on the board; the discovery
    // event needs only the item.
    auto emit = [&](const char* name) {
        auto* item = pool.Emit<game::ASpawner>(pool.GetPrefab<game::ASpawner>(name), false, true);
        item->set_Layer(1);
        return item;
    };
    // A rewards spawner never holds them.
    game::DiscoveryManager::OnElementDiscovered().Invoke(emit("RewardsSpawner"));
    // The value 0 means that nothing has held the tutorials so far, while a hold that has been
    // released leaves -1, as checked at the end.
    EXPECT_EQ(controller->TutorialBlockerWindowType(), 0);
    EXPECT_FALSE(tutorials->IsTutorialsDisabled());

    game::ASpawner* spawner = emit("BerrySpawner");
    // Makes sure that the sample spawner is a permanent one, since another kind might hold nothing
    // back and the next checks would fail for the wrong reason.
    ASSERT_TRUE(spawner->Configuration() && spawner->Configuration()->IsPermanent(0));
    game::DiscoveryManager::OnElementDiscovered().Invoke(spawner);
    // The hold begins with the discovery itself, before any window is on top. This keeps a
    // tutorial from starting in the gap until the spawner window opens.
    EXPECT_EQ(controller->TutorialBlockerWindowType(), static_cast<int>(game::WindowType::MergeSpawnerWindow));
    EXPECT_TRUE(tutorials->IsTutorialsDisabled());

    // A window still on top keeps the hold; none on top releases it, once.
    game::GameUIContext* ui = game::Contexts::sharedInstance()->gameUI();
    ui->ReplaceTopWindow(static_cast<int>(game::WindowType::MergeSpawnerWindow));
    EXPECT_TRUE(tutorials->IsTutorialsDisabled());
    ui->ReplaceTopWindow(-1);
    EXPECT_EQ(controller->TutorialBlockerWindowType(), -1);
    EXPECT_FALSE(tutorials->IsTutorialsDisabled());
}

TEST_F(Controller, MetaTutorialStepsCompleteBoardTutorialsOrAreKeptInTheSave) {
    game::MetaDataContext* meta = game::Contexts::sharedInstance()->metaData();
    // The listeners are attached to the entity of the parameters, so it has to exist before the
    // controller is made.
    meta->ReplaceParameters({});
    auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    board.registry->TutorialManager = tutorials;
    EnterAsNewPlayer();
    game::MetaDataEntity* entity = meta->parametersEntity();
    ASSERT_TRUE(entity->hasAnyTutorialStepFinishTriggerListener());
    // Plays the meta side by calling the registered listeners directly. They are held by handle,
    // so one whose object is gone gives null and is passed over.
    auto finish = [&](const std::string& step) {
        for (const auto& listener : entity->anyTutorialStepFinishTriggerListener()->value)
            if (auto* l = listener.Get()) l->OnAnyTutorialStepFinishTrigger(entity, step);
    };
    finish("OnBoard");
    EXPECT_TRUE(tutorials->IsTutorialComplete("OnBoard"));

    // From here on there is no session, so the step cannot complete a board tutorial directly. It
    // is written into the saved design as a flag under "T:" and the step's name, which keeps it
    // for the next board.
    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    finish("OffBoard");
    EXPECT_FALSE(tutorials->IsTutorialComplete("OffBoard"));
    auto saved = MergeGameData::FromJson(Text());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Design->HasParameter("T:OffBoard"));
    EXPECT_TRUE(saved->Design->Item("T:OffBoard")->Bool());

    // Gone with its controller: no listener is left behind.
    platform::Object::Destroy(controller->gameObject());
    runtime->StepFrames(1);
    // The component goes with its last listener, so its absence shows that the controller has
    // removed itself from both events.
    EXPECT_FALSE(entity->hasAnyTutorialStepFinishTriggerListener());
    EXPECT_FALSE(entity->hasAnyTutorialStepListener());
}

// The whole way of a lesson: a step entity is created, the tutorial system shows its text over the
// board, and the close button completes the board tutorial of the same name.
TEST_F(Controller, TheOrderCardsLessonsOfTheSampleTutorialShowOverTheBoardAndClosedCompleteItsTutorials) {
    struct Case {
        const char* step;
        const char* text;
    };
    const Case cases[] = {
        {"terminable", "A customer in a hurry: hand the timed order in before its clock runs out."},
        {"Order1Complete", "The order is ready: hand it in for its reward."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        game::Contexts& contexts = *game::Contexts::sharedInstance();
        // The game's start: the meta world's parameters, its loader, the meta events' loop and
        // the tutorial screen over the sample configuration.
        contexts.metaData()->ReplaceParameters({});
        game::Loading::Create(game::Contexts::sharedInstance(), {});
        platform::GameObject::Create("MetaEventsLoop")->AddComponent<game::MetaEventsLoop>();
        game::ContextsFlags::set_DisabledTutorials(contexts, false);
        game::samples::SampleTutorialScreen screen =
            game::samples::BuildSampleTutorialScreen(contexts, game::samples::BuildSampleTutorialConfig());
        // The sample texts can only be added to the table kept in memory, so the cast also checks
        // that this is the one in use.
        auto* terms = dynamic_cast<game::InMemoryTermTable*>(&game::LocalizationHelper::GetTermTable());
        ASSERT_TRUE(terms);
        game::samples::AddSampleMetaTutorialTerms(*terms);
        auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        board.registry->TutorialManager = tutorials;
        // The tutorial finds the panel to lift by its name, so an empty object with that name will
        // do.
        platform::GameObject::Create(game::samples::SampleOrdersPanelName);
        EnterAsNewPlayer();
        platform::Ref<game::TutorialSystem> system = platform::MakeRef<game::TutorialSystem>(contexts);
        system->Initialize();
        // The runtime does not drive this system, so it is executed by hand before each frame.
        // Several frames are needed because a step passes through the system, the screen and the
        // controller in turn.
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                system->Execute();
                runtime->StepFrames(1);
            }
        };

        // The order card asks for its lesson.
        contexts.metaData()->CreateEntity()->AddTutorialStep(c.step);
        frames(5);
        EXPECT_EQ(screen.panel->descriptionElement->text(), c.text);
        EXPECT_NE(system->StateText().find("lifted=[OrdersPanel]"), std::string::npos) << system->StateText();
        // Showing the lesson must not complete it: a player who leaves before closing it should
        // see it again.
        EXPECT_FALSE(tutorials->IsTutorialComplete(c.step));
        screen.panel->closeButton->button->Press();
        frames(5);
        EXPECT_TRUE(tutorials->IsTutorialComplete(c.step)) << system->StateText();
        // Ended inside the pass, while the contexts it works on still exist; the next pass begins
        // by taking them down.
        system->TearDown();
    }
}

TEST_F(Controller, HubCallsReachTheDisplayTheSoundsAndThePlayerData) {
    EnterAsNewPlayer();
    game::HUD& hud = *game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
    // The tutorial event carries whether a tutorial is showing, and while it is, the display takes
    // no touches.
    game::Project::OnTutorialShow().Invoke(true);
    EXPECT_TRUE(hud.IsRaycastBlocked());
    game::Project::OnTutorialShow().Invoke(false);
    EXPECT_FALSE(hud.IsRaycastBlocked());

    audio.Install();
    game::Project::SoundCall().Invoke("chest_open");
    game::Project::SoundArrayCall().Invoke({"chest_drop", "bank_pop"});
    // One sound from the single call and one from the array, so 2 and not 3. Which name of the
    // array is played is left open, and the check below accepts either.
    ASSERT_EQ(audio.Played().size(), 2u) << "the array plays one of its names";
    EXPECT_EQ(audio.Played()[0], "chest_open");
    EXPECT_TRUE(audio.Played()[1] == "chest_drop" || audio.Played()[1] == "bank_pop") << audio.Played()[1];

    int full = 0;
    // The controller turns the event into an action entity in the player data; other actions may
    // be there too, so only those of this type are counted.
    game::Project::OnStorageIsFull().Invoke();
    for (auto* e : data->GetGroup(game::PlayerDataMatcher::Action())->GetEntities())
        if (e->action()->type == game::ActionType::InventoryIsFull) ++full;
    EXPECT_EQ(full, 1);

    std::vector<bool> answers;
    // The answer comes through the callback before Invoke returns. A list instead of a flag also
    // shows that it is given once.
    game::Project::CheckActiveTutorialsCall().Invoke([&](bool active) { answers.push_back(active); });
    EXPECT_EQ(answers, std::vector<bool>{false});

    // After the session stops the controller hears the hub no more.
    controller->ExitFromMerge(game::MergeExitReason::ExitButton);
    // The sounds so far stay in the record, so the count has to remain the same and not fall to
    // zero.
    const size_t before = audio.Played().size();
    game::Project::SoundCall().Invoke("chest_open");
    EXPECT_EQ(audio.Played().size(), before);
}

// The save's queue wins over the remote table, and the two are not joined: in the first case both
// exist and only the two BerryElement drops are queued.
TEST_F(Controller, PredefinedDropsComeFromTheSaveElseFromTheRemoteTable) {
    struct Case {
        const char* name;
        bool inSave;
        bool inTable;
        std::vector<std::string> queued;  // "spawner:item grade" in order
    };
    const std::vector<Case> cases = {
        {"the save's own", true, true, {"BerrySpawner:BerryElement 2", "BerrySpawner:BerryElement 2"}},
        {"the remote table", false, true, {"BerrySpawner:ShellElement 1"}},
        {"none", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto design = game::LevelDesign::Load(SourceFile("content/levels/MergeSample.json"));
        ASSERT_TRUE(design);
        if (c.inSave) {
            game::PredefinedDropsQueue queue;
            queue["BerrySpawner"] = {game::ItemData("BerryElement", 2), game::ItemData("BerryElement", 2)};
            // The queue travels inside the design, so it is written there before the design
            // becomes part of the save text.
            game::WritePredefinedDrops(*design, queue);
        }
        if (c.inTable) {
            auto table = platform::MakeRef<game::PredefinedDropConfigData>();
            game::MergePredefinedDropData drops;
            drops.SpawnerName = "BerrySpawner";
            game::MergeResourceData drop;
            // The table names an item with its grade at the end, so "ShellElement1" is queued as
            // ShellElement of grade 1, and the amount of 1 makes it a single entry.
            drop.N = "ShellElement1";
            drop.A = 1;
            drops.Drops = {drop};
            table->DropsData = {drops};
            game::RemoteConfigs::SetConfig(game::ConfigType::PredefinedDrop, table);
        }
        data->ReplaceMergeData(MergeGameData::NewGame(design).ToJson());
        MakeController();
        game::Loading::NotifySceneLoaded("Merge");
        ASSERT_TRUE(Session() && Session()->MergeRule);
        std::vector<std::string> queued;
        // Flattens the queue by spawner and in drop order, so that a changed order fails as well
        // as a wrong item.
        for (const auto& entry : Session()->MergeRule->PredefinedDrops)
            for (const game::ItemData& item : entry.Value)
                queued.push_back(entry.Key + ":" + item.Name + " " + std::to_string(item.Layer));
        EXPECT_EQ(queued, c.queued);
    }
}

// The save is filled with a recognizable value for each owner, such as 3 scissors and the order
// index 4, and the owners are then asked for it.
TEST_F(Controller, TheReadyBoardHandsTheSavesPartsToTheirOwners) {
    // The scene's owners of the parts, there before the controller's first frame.
    auto discovery = platform::GameObject::Create("Discovery")->AddComponent<game::DiscoveryManager>();
    auto storage = platform::GameObject::Create("Storage")->AddComponent<game::Storage>();
    auto orders = platform::GameObject::Create("Orders")->AddComponent<game::orders::OrdersAssistant>();
    game::MergeToolsPanel tools;

    auto design = game::LevelDesign::Load(SourceFile("content/levels/MergeSample.json"));
    ASSERT_TRUE(design);
    MergeGameData save = MergeGameData::NewGame(design);
    game::DiscoveredItemData seen;
    seen.Name = "JamElement";
    seen.Layers = {1, 2};
    save.Discovered = {seen};
    save.ToolsData.Add("Scissors", 3);
    save.OrdersData = game::orders::OrdersSavedData(4, {});
    save.OrdersData.CompletedPredefinedIndexes = {-1, 0, 1, 2, 3};
    save.Inventory.Contents.push_back(platform::MakeRef<game::SlotContent>());
    save.Inventory.Contents.back()->name = "BerryElement";
    data->ReplaceMergeData(save.ToJson());
    // The orders load only with their generation table.
    game::RemoteConfigs::SetConfig(game::ConfigType::MergeOrderGenerationData,
                                   platform::MakeRef<game::MergeOrderGenerationData>());

    // Until the orders load, the saver keeps the save's own orders part.
    MakeController();
    runtime->StepFrames(1);
    // The source is connected in the first frame but gives null until the orders are loaded. The
    // saver takes null as a sign to keep the orders it has, so an early save does not wipe them.
    ASSERT_TRUE(saver->OrdersSource);
    EXPECT_EQ(saver->OrdersSource(), nullptr);

    game::Loading::NotifySceneLoaded("Merge");
    ASSERT_TRUE(runtime->RunUntil([&] { return controller->IsInitialized; }, 120));
    // Raised by hand: the owners are asked for their parts only after the level has been reported
    // ready.
    game::Project::LevelReady().Invoke();
    EXPECT_NE(discovery->GetDiscoveryData("JamElement"), nullptr);
    EXPECT_EQ(tools.ToolsData().At("Scissors"), 3);
    EXPECT_TRUE(orders->IsLoaded());
    EXPECT_EQ(orders->GetPredefinedOrderIndex(), 4);
    // Now the live orders answer, so later saves follow them and no longer the part that was read.
    ASSERT_NE(saver->OrdersSource(), nullptr);
    EXPECT_EQ(saver->OrdersSource()->PredefinedOrderIndex, 4);
    EXPECT_TRUE(storage->HasItems());

    // Discovery keeps its records through the controller.
    ASSERT_TRUE(discovery->SaveDiscovery);
    // The new list replaces the saved one: the earlier JamElement is gone and one record is left,
    // because the caller hands over the full list.
    seen.Name = "ShellElement";
    discovery->SaveDiscovery({seen});
    auto saved = MergeGameData::FromJson(Text());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Discovered.size(), 1u);
    EXPECT_EQ(saved->Discovered[0].Name, "ShellElement");
}

// The storage's button, wired by the controller when the save loads, opens the inventory window
// of the board screen; pressing a full cell takes its item out onto the board and the window
// shows the storage without it.
TEST_F(Controller, TheStorageButtonOpensTheInventoryWhoseCellsTakeItemsOutOntoTheBoard) {
    // The windows are registered before the controller of the windows is created from the
    // configuration that names them.
    game::samples::RegisterSampleWindows();
    game::samples::RegisterSampleSmallWindows();
    const platform::Ref<game::Contexts>& contexts = game::Contexts::sharedInstance();
    game::Contexts::set_IsAddressablesInitialized(true);
    contexts->shared()->SetLoading(nullptr);
    game::samples::BuildSampleHud(contexts);
    game::WindowsConfig config = game::samples::SampleWindowsConfig();
    game::samples::AddSampleSmallWindows(config);
    auto windows = game::WindowsController::Create(std::move(config));
    platform::Handle<game::Storage> storage = game::samples::BuildSampleStorage(5, 0, 0.0f, 10.0f);

    auto design = game::LevelDesign::Load(SourceFile("content/levels/MergeSample.json"));
    ASSERT_TRUE(design);
    MergeGameData save = MergeGameData::NewGame(design);
    save.Inventory.CellsCount = 5;
    // A ShellElement block of grade 2 in a storage of five cells, so the first cell is full and
    // the others are empty.
    auto stored = platform::MakeRef<game::SlotContent>(std::string(game::samples::ShellName), game::SlotContent::Type::Block);
    stored->Item(game::SlotContent::LayerKey)->set_Int(2);
    save.Inventory.Contents.push_back(stored);
    data->ReplaceMergeData(save.ToJson());
    MakeController();
    game::Loading::NotifySceneLoaded("Merge");
    ASSERT_TRUE(runtime->RunUntil([&] { return controller->IsInitialized; }, 120));
    game::Project::LevelReady().Invoke();
    ASSERT_TRUE(storage->HasItems());
    // Items given back to the pool still exist as objects, so those marked as free are left out.
    const auto onBoard = [] {
        int count = 0;
        for (const auto& content : platform::Object::FindObjectsOfType<game::AMergeContent>())
            if (content->name() == game::samples::ShellName && !content->FreeInPool) ++count;
        return count;
    };
    // The sample level may already hold such items, so the test looks for one more instead of a
    // fixed number.
    const int before = onBoard();

    storage->ProcessStorageButtonClick();
    runtime->StepFrames(2);
    ASSERT_TRUE(windows->IsWindowActive(game::WindowType::MergeInventoryWindow));
    std::vector<platform::Handle<game::MergeInventoryWindow>> shown = platform::Object::FindObjectsOfType<game::MergeInventoryWindow>();
    ASSERT_EQ(shown.size(), 1u);
    platform::Handle<game::MergeInventoryWindow> window = shown.front();
    ASSERT_FALSE(window->Cells().empty());
    // The cell must be full before it is pressed, or the empty cell at the end would prove
    // nothing.
    ASSERT_NE(window->Cells()[0]->Item(), nullptr);

    window->Cells()[0]->_button->Press();
    runtime->StepFrames(2);
    // The item has to leave the storage and reach the board in the same press; checking both sides
    // catches one that is lost or doubled on the way.
    EXPECT_FALSE(storage->HasItems());
    EXPECT_EQ(onBoard(), before + 1);
    EXPECT_EQ(window->Cells()[0]->Item(), nullptr) << "the window shows the storage as it is now";
}

}  // namespace
}  // namespace mode_test
