// The testers' tools placed by the scene loads: one board panel per board load over that board's
// registry, and on a location the hidden opener whose six-tap code wakes the meta cheat menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/engine/RunTime.h"
#include "content/editor/SampleBoardScenes.h"
#include "content/world/SampleLocation.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/generated/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/tools/SceneObjects.h"
#include "tools/debug/DebugTreeViews.h"
#include "tools/testers/CheatMenu.h"
#include "tools/testers/CheatMenuCore.h"
#include "tools/testers/Cheats.h"
#include "tools/testers/CustomLogView.h"
#include "tools/testers/DebugPanel.h"
#include "tools/testers/TestersScenes.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowProperties.h"
#include "ui/windows/WindowsController.h"

namespace {

using game::testers::CheatMenu;
using game::testers::CheatMenuCore;
using game::testers::CheatPrefab;
using game::testers::Cheats;
using platform::Handle;

// Loads sample scenes with the testers' tools installed and inspects what the install placed in
// them. Installation has to come before a load, because the tools are added as scenes load. Board
// scenes are checked for a panel bound to their own registry. The location is driven further: taps
// open the menu, and the menu's buttons then act on player data, the console, the report form and
// the save files.
class TestersScenes : public ::testing::Test {
protected:
    void SetUp() override {
        game::testers::InstallTestersTools();
        // The repeated call must change nothing: if each call added its own tools, the tests'
        // counts of exactly one panel, opener and menu would fail.
        game::testers::InstallTestersTools();
    }
    void Load(std::string_view name) {
        platform::SceneManager::LoadScene(std::string(name));
        // A failed assertion here returns from Load only, not from the test that called it. The
        // extra step afterwards gives the new scene's objects a frame before they are inspected.
        ASSERT_TRUE(t.RunUntil([&] { return platform::SceneManager::GetSceneByName(name).isLoaded(); }, 60));
        t.Step();
    }
    platform::harness::TestRuntime t;
};

TEST_F(TestersScenes, EachBoardLoadGetsOnePanelOverItsRegistryAndAReloadDoesNotStackOne) {
    game::samples::RegisterSampleBoardScenes();
    for (std::string_view name : {game::samples::Match3SceneName, game::samples::MergeSceneName}) {
        SCOPED_TRACE(std::string(name));
        // The second pass loads the same scene again, so a panel surviving from the first load
        // would raise the count to two.
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(load);
            Load(name);
            const platform::Scene scene = platform::SceneManager::GetSceneByName(name);
            const std::vector<Handle<CheatMenuCore>> menus = InScene<CheatMenuCore>(scene);
            ASSERT_EQ(menus.size(), 1u);
            // This search is not limited to the scene, so it also catches a panel left behind by
            // the board loaded earlier.
            ASSERT_EQ(platform::Object::FindObjectsOfType<CheatMenuCore>(true).size(), 1u);
            ASSERT_FALSE(InScene<game::RunTime>(scene).empty());
            // After a reload the panel must hold the new scene's registry, not the one from the
            // previous load.
            EXPECT_EQ(menus[0]->runTimeData, InScene<game::RunTime>(scene).front());
            EXPECT_FALSE(menus[0]->panel->activeSelf());
            EXPECT_TRUE(InScene<Cheats>(scene).empty()) << "a board has no meta opener";
        }
    }
}

TEST_F(TestersScenes, TheLocationsOpenerTappedInItsCodeWakesTheMetaMenuWhoseSetterSetsCoins) {
    game::samples::RegisterSampleLocation();
    Load(game::samples::SampleLocationScene);
    const platform::Scene scene = platform::SceneManager::GetSceneByName(game::samples::SampleLocationScene);
    ASSERT_EQ(InScene<Cheats>(scene).size(), 1u);
    EXPECT_TRUE(InScene<CheatMenuCore>(scene).empty()) << "a location has no board panel";
    const std::vector<Handle<CheatMenu>> menus = InScene<CheatMenu>(scene);
    ASSERT_EQ(menus.size(), 1u);
    Handle<CheatMenu> menu = menus[0];
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "hidden until the code is tapped";
    EXPECT_FALSE(CheatMenu::instance()) << "not woken, so no tester mark yet";
    ASSERT_EQ(InScene<game::testers::DebugPanel>(scene).size(), 1u);
    ASSERT_EQ(InScene<game::testers::CustomLogView>(scene).size(), 1u);
    EXPECT_FALSE(game::testers::DebugPanel::main()) << "the console wakes only when the menu opens it";

    // A target per digit of the code; tapped by id.
    const std::vector<Handle<CheatPrefab>> items = InScene<CheatPrefab>(scene);
    ASSERT_EQ(items.size(), Cheats::Sequence().size());
    // Takes the first target with the id, so a repeated digit presses the same target again: taps
    // 0, 1 and 5 all go to the one found for id 2. FAIL returns from the lambda only.
    auto tap = [&](int32_t id) {
        for (const Handle<CheatPrefab>& item : items)
            if (item->itemId == id) {
                platform::PointerEventData e;
                item->OnPointerClick(e);
                return;
            }
        FAIL() << "no target reports " << id;
    };
    const std::vector<int32_t> code = {2, 2, 1, 3, 1, 2};
    for (size_t i = 0; i < code.size(); ++i) {
        // Checked before each tap, so the menu must stay closed through five correct digits and
        // open on the sixth.
        EXPECT_FALSE(menu->gameObject()->activeSelf()) << "open before tap " << i;
        tap(code[i]);
        t.Step();
    }
    ASSERT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(CheatMenu::instance(), menu);

    game::PlayerDataContext& data = *game::Contexts::sharedInstance()->playerData();
    // Starting from 5 separates the two outcomes: setting gives 777, adding would give 782.
    data.ReplaceCoins(5);
    menu->moneyAmountText->set_text("777");
    // Used here only to find the menu's buttons by name, so its menu is assigned by hand.
    game::testers::MetaTestersTools tools;
    tools.menu = menu;
    Handle<platform::Button> setMoney = tools.MenuButton("SetMoney");
    ASSERT_TRUE(setMoney);
    setMoney->Press();
    EXPECT_EQ(data.coins()->value, 777) << "set, not added";

    // The menu opens the console and the form.
    tools.MenuButton("Console")->Press();
    EXPECT_TRUE(game::testers::DebugPanel::main());
    tools.MenuButton("ErrorReport")->Press();
    EXPECT_TRUE(InScene<game::testers::CustomLogView>(scene)[0]->gameObject()->activeSelf());
}

// The location's menu holds the walkthrough's copies and the prepared saves as lists that fill
// once it opens, and restores the quest the tester selects there.
TEST_F(TestersScenes, TheLocationsMenuListsQuestCopiesAndPreparedSavesAndLoadsTheSelectedQuest) {
    namespace fs = std::filesystem;
    const fs::path persistent = platform::FileRoots::PersistentDataPath();
    // A sibling of the persistent folder rather than a child: a persistent folder named "run"
    // gives "run_content". The two roots stay apart, and this one is removed at the end of the
    // test.
    const fs::path content = persistent.parent_path() / (persistent.filename().string() + "_content");
    // An empty folder under Saves is enough for the list of prepared saves to show an entry with
    // its name.
    fs::create_directories(content / "Saves" / "Start");
    platform::FileRoots::SetStreamingAssetsPath(content.string());
    const std::string logic = game::Paths::LogicDataFilePath();
    // The path gives the tree its shape: the chapter folder becomes the root "ch1" and the quest
    // folder its single child.
    const fs::path copy = persistent / "Saves" / "ch1" / "q2";
    fs::create_directories(copy);
    // The copy has the live file's name but other text, so reading the live file later tells which
    // one is in place. Both temporary streams close at the end of their statements, so the text is
    // on disk before the scene loads.
    std::ofstream(copy / fs::path(logic).filename()) << "at ch1/q2";
    std::ofstream(logic) << "now";

    game::samples::RegisterSampleLocation();
    Load(game::samples::SampleLocationScene);
    const std::vector<Handle<CheatMenu>> menus =
        InScene<CheatMenu>(platform::SceneManager::GetSceneByName(game::samples::SampleLocationScene));
    ASSERT_EQ(menus.size(), 1u);
    Handle<CheatMenu> menu = menus[0];
    ASSERT_TRUE(menu->questTreeViewLoad);
    ASSERT_TRUE(menu->savesTreeView);
    menu->gameObject()->SetActive(true);
    // The lists fill some time after the menu opens, so they are read only after this wait.
    t.StepSeconds(1.2);

    const platform::TreeNodeRef chapter = menu->questTreeViewLoad->FindRoot("ch1");
    ASSERT_TRUE(chapter);
    ASSERT_TRUE(chapter->Nodes());
    ASSERT_EQ(chapter->Nodes()->Count(), 1);
    EXPECT_TRUE(menu->savesTreeView->FindRoot("Start"));
    // Each list shows its entries in rows.
    for (platform::TreeViewBase* tree :
         {static_cast<platform::TreeViewBase*>(menu->questTreeViewLoad.Get()),
          static_cast<platform::TreeViewBase*>(menu->savesTreeView.Get())}) {
        // One row although the chapter has a child: only roots count until a node is expanded.
        ASSERT_EQ(tree->Count(), 1);
        Handle<platform::TreeViewComponentBase> row = tree->RowFor(0);
        ASSERT_TRUE(row);
        auto* shown = dynamic_cast<game::debug::DebugTreeRow*>(row.Get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Name->text(), tree == menu->savesTreeView.Get() ? "Start" : "ch1");
    }

    // Selects the quest under the chapter, not the chapter itself, since the copy lies in the
    // quest's folder.
    menu->questTreeViewLoad->SelectNode((*chapter->Nodes())[0]);
    game::testers::MetaTestersTools tools;
    tools.menu = menu;
    tools.MenuButton("LoadQuest")->Press();
    // Read straight after the press with no frame in between, so the button must restore the file
    // synchronously.
    std::ifstream in(logic);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "at ch1/q2");
    EXPECT_EQ(t.log().Count(platform::LogType::Error), 0) << t.log().Dump();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing and failing the test.
    fs::remove_all(content, ignored);
}

}  // namespace

namespace {

// The admin button's window is among the game's windows and opens by the button's name.
TEST(TestersAdminWindow, TheAddedWindowOpensByNameWithItsIdInputAndDownloadButton) {
    platform::harness::TestRuntime t;
    // No loading runs and the content is ready, as at the location.
    game::Contexts::sharedInstance()->shared()->SetLoading(nullptr);
    game::Contexts::set_IsAddressablesInitialized(true);
    game::WindowsConfig config;
    // The window must be added before the controller is created, because the config is moved into
    // it and is not to be used afterwards.
    game::testers::AddAdminPanelWindow(config);
    Handle<game::WindowsController> windows = game::WindowsController::Create(std::move(config));
    windows->Show(std::string(game::testers::AdminPanelWindowName));
    Handle<game::BaseWindow> window;
    // The window does not have to exist when Show returns, so frames run until the lookup succeeds
    // and fills the handle.
    ASSERT_TRUE(t.RunUntil([&] { return windows->GetWindowInstance(game::testers::AdminPanelWindowName, window); }, 60))
        << t.log().Dump();
    auto* admin = dynamic_cast<game::testers::AdminPanelWindow*>(window.Get());
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->playerIdInputField);
    EXPECT_TRUE(admin->downloadProgressButton);
    // The flag is static and outlives this test's runtime, so it is put back for tests that run
    // later in the process.
    game::Contexts::set_IsAddressablesInitialized(false);
}

}  // namespace
