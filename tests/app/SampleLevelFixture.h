#pragma once
// The demo board with the match-3 level starter, on a fresh 60-frames-a-second runtime and a
// fresh prefs folder: the ground of the tests that start and play a sample level.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "match3/rules/Match3LevelStarter.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/TestFolder.h"

namespace app_test {

class SampleLevel : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        platform::RuntimeConfig config;
        config.frameDelta = 1.0 / 60.0;
        config.fixedDelta = 1.0 / 60.0;
        config.targetFrameRate = 60;
        runtime.emplace(config);
        prefsFolder = test_support::FreshTestFolder("test_app_level");
        platform::PlayerPrefs::Use(prefsFolder.string());
        board = vexa::BoardDemo::Build();
        starter.emplace(board.registry->SessionAssistant);
    }
    void TearDown() override {
        starter.reset();
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(prefsFolder, ignored);
    }
    // A design under content/levels.
    static std::string Design(const char* file) {
        const char* root = std::getenv("MORV_SOURCE_DIR");
        return std::string(root ? root : APP_TEST_SOURCE_DIR) + "/content/levels/" + file;
    }
    static std::string SampleDesign() { return Design("Match3Sample.json"); }

    std::filesystem::path prefsFolder;
    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo board;
    std::optional<game::Match3LevelStarter> starter;
};

}  // namespace app_test
