#pragma once
// A whole merge scene headless: the board scene of the sample, the board's saver, a fresh
// player and a folder of its own for the merge save; the merge controller made by the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Paths.h"
#include "core/data/SessionData.h"
#include "merge/mode/MergeController.h"
#include "merge/save/LevelSaver.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "ui/loading/Loading.h"
#include "tests/support/TestFolder.h"

namespace mode_test {

class MergeScene : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        folder = test_support::FreshTestFolder("merge_mode");
        platform::FileRoots::SetPersistentDataPath(folder.string());
        platform::PlayerPrefs::Use((folder / "prefs").string());
        data = game::Contexts::sharedInstance()->playerData();
        // The session record the game's start makes for every player.
        data->ReplaceSessionData(platform::MakeRef<game::SessionData>());
        board = vexa::BoardDemo::Build();
        saver = platform::GameObject::Create("LevelSaver")->AddComponent<game::LevelSaver>();
    }
    void TearDown() override {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static std::string SourceFile(const std::string& path) {
        const char* root = std::getenv("MORV_SOURCE_DIR");
        return platform::File::ReadAllText(std::string(root ? root : ".") + "/" + path);
    }
    // The start design as the game ships it, at the address the controller loads.
    static void ShipStartDesign() {
        platform::Content::RegisterText("Levels/MergeLevel.json", SourceFile("content/merge/MergeLevel.json"));
    }

    game::MergeController* MakeController() {
        controller = platform::GameObject::Create("MergeController")->AddComponent<game::MergeController>();
        return controller.Get();
    }
    game::SessionInfo* Session() { return board.Keeper().CurrentSession().get(); }
    std::string Text() { return data->hasMergeData() ? data->mergeData()->value : std::string("none"); }
    std::string FileText() {
        const std::string path = game::Paths::MergeFilePath();
        return platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string("none");
    }

    // A new player enters the board: the start design loads, the scene loads, the level starts.
    void EnterAsNewPlayer() {
        ShipStartDesign();
        MakeController();
        game::Loading::NotifySceneLoaded("Merge");
        ASSERT_TRUE(runtime->RunUntil([&] { return Session() != nullptr; }, 60));
        ASSERT_TRUE(runtime->RunUntil([&] { return controller->IsInitialized; }, 120));
    }

    std::optional<platform::Runtime> runtime;
    std::filesystem::path folder;
    game::PlayerDataContext* data = nullptr;
    vexa::BoardDemo board;
    platform::Handle<game::LevelSaver> saver;
    platform::Handle<game::MergeController> controller;
};

}  // namespace mode_test
