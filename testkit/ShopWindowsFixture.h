#pragma once
// The shop windows under a real window manager: the sample window templates and shop block
// templates registered at start, the content ready and no loading running, the sample HUD in
// core mode and the network reachable.

#include <gtest/gtest.h>

#include <utility>

#include "content/merge_ui/SampleShopBlocks.h"
#include "content/ui/SampleHud.h"
#include "content/ui/SampleWindows.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/ui/UIServices.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/Scene.h"
#include "testkit/WindowScene.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDMode.h"
#include "ui/windows/WindowsController.h"

namespace testkit {

class ShopWindowsFixture : public ::testing::Test {
protected:
    ShopWindowsFixture() : runtime(Config()) {}

    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] {
            game::samples::RegisterSampleWindows();
            game::samples::RegisterSampleShopBlocks();
            platform::SceneManager::RegisterScene(game::SceneNames::Mansion, [] {});
        };
        return config;
    }

    void SetUp() override {
        contexts = testkit::StartContexts();
        hud = game::samples::BuildSampleHud(contexts).hud;
        hud->SetMode(game::HUDMode::Core);
        game::WindowsConfig config = game::samples::SampleWindowsConfig();
        game::samples::AddSampleShopWindows(config);
        controller = game::WindowsController::Create(std::move(config));
        platform::Application::set_internetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override { game::Contexts::set_IsAddressablesInitialized(false); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts;
    platform::Handle<game::HUD> hud;
    platform::Handle<game::WindowsController> controller;
};

}  // namespace testkit
