/*
 * Runs game code against a loopback server inside a test runtime, so that requests, logins and
 * saves advance only as frames are stepped. ServerFixture starts the server, connects a client to
 * its port and fills the shared contexts; a test then adds events or faults, logs in and steps
 * frames through Run or StepSeconds. Both also complete the pending save requests, without which
 * code waiting for a save would not go on. Config supplies the scenes and window templates, and
 * event times are measured from one fixed moment.
 */
#pragma once
// The loopback server with one logged-in player, the shared activities record, and frames that
// write every save request as the save system would.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "activities_common/TrackableConfig.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "platform/device/Application.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/windows/BaseWindow.h"
#include "server/LoopbackServer.h"
#include "services/network/Authorization.h"
#include "services/network/GrpcNetworkClient.h"
#include "services/config/NetworkConfig.h"

namespace events_test {

// A location and a board scene, and the templates of two windows: "Popup" and "NoInternet"
// (which counts how often it is made).
inline int& NoInternetShown() {
    // One counter serves the whole program and outlives a single test, which is why the start
    // callback in Config sets it back to zero.
    static int shown = 0;
    return shown;
}
inline platform::harness::HarnessConfig Config() {
    platform::harness::HarnessConfig config;
    config.onStart = [] {
        NoInternetShown() = 0;
        for (const char* scene : {"Mansion", "Merge"}) platform::SceneManager::RegisterScene(scene, [] {});
        for (const char* name : {"Popup", "NoInternet"}) {
            // The callback runs later than this loop, so it takes the name by value; a reference
            // to the loop variable would dangle.
            platform::Content::RegisterTemplate(name, [name] {
                if (std::string(name) == "NoInternet") ++NoInternetShown();
                auto root = platform::GameObject::Create(name, platform::TransformKind::Rect);
                root->AddComponent<game::BaseWindow>()->ID = name;
                return root;
            });
        }
    };
    return config;
}

class ServerFixture : public ::testing::Test {
protected:
    // The server starts first because the client's configuration needs its port. Level 3 is what
    // the tests' level conditions are measured against. The server clock takes seconds while NowMs
    // is in milliseconds, so it is set to 1767000000.
    void SetUp() override {
        platform::SystemInfo::Values device;
        device.deviceUniqueIdentifier = "device-events";
        platform::SystemInfo::Set(device);
        server.Start();
        game::ContextsFlags::set_CurrentServer(game::NetworkServer::LocalHost);
        contexts = game::Contexts::sharedInstance();
        client = std::make_shared<game::GrpcNetworkClient>(true);
        client->Initialize(std::make_shared<game::NetworkConfig>(game::NetworkConfig::Default(server.Port())));
        contexts->network()->ReplaceNetworkClient(client);
        contexts->shared()->ReplaceTrackableConfig(game::TrackableConfig::Default());
        contexts->playerData()->ReplaceLevel(3);
        contexts->playerData()->ReplaceEventCup(4);
        server.SetServerTime(NowMs / 1000);
    }

    // Kept apart from SetUp so that a test can prepare events and faults first, or stay logged
    // out. It steps the runtime directly, so save requests raised in these frames wait until the
    // next Run or StepSeconds.
    void LogIn() {
        authorization = std::make_shared<game::GrpcAuthorization>();
        contexts->network()->ReplaceAuthorization(authorization);
        authorization->Initialize();
        authorization->StartLoadUser().Forget();
        ASSERT_TRUE(runtime.RunUntil([&] { return authorization->IsAuthorized(); }, 400));
    }
    // Valid only after LogIn, as the authorization is null until then.
    uint64_t UserId() const { return server.UserForToken(authorization->AuthToken()); }

    game::TrackableConfig& Saved() { return *game::TrackableConfig::Saved(*contexts); }

    // Frames until `until` holds (at most `frames`), each writing the save requests.
    bool Run(const std::function<bool()>& until, int frames = 600) {
        // Saves are written before the condition is asked, so a condition that depends on a
        // finished save can hold in the same frame.
        return runtime.RunUntil(
            [&] {
                WriteSaves();
                return until();
            },
            frames);
    }
    void StepSeconds(double seconds) {
        // A frame counts as 0.02 seconds, so 14 seconds become 700 frames; a fraction of a frame
        // is cut off.
        const int frames = static_cast<int>(seconds / 0.02);
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
            WriteSaves();
        }
    }
    void WriteSaves() {
        auto* group = contexts->playerData()->GetGroup(game::PlayerDataMatcher::SaveData());
        for (game::PlayerDataEntity* e : group->GetEntities()) {
            // The callback is copied out first because destroying the entity ends the component
            // that holds it. It runs after the request is gone, and may be empty.
            platform::Delegate<void()> done = e->saveData()->onComplete;
            e->Destroy();
            ++saves;
            if (done) done();
        }
    }

    // An event announced a minute ago that starts in a minute and runs 24 hours.
    static loopback::LoopbackServer::EventRecord Event(uint64_t id, uint32_t minLevel = 0) {
        loopback::LoopbackServer::EventRecord event;
        event.id = id;
        event.announcementMs = NowMs - 60000;
        event.startMs = NowMs + 60000;
        event.durationHours = 24;
        event.minLevel = minLevel;
        event.personalRewards = {{10, {{4, 5, ""}}}};
        return event;
    }

    static constexpr int64_t NowMs = 1767000000000LL;

    // Declared first, so it is built before the server, contexts and client and destroyed after
    // them.
    platform::harness::TestRuntime runtime{Config()};
    loopback::LoopbackServer server;
    platform::Ref<game::Contexts> contexts;
    std::shared_ptr<game::GrpcNetworkClient> client;
    std::shared_ptr<game::Authorization> authorization;
    // Save requests written so far; a test compares two readings to show that nothing was saved in
    // between.
    int saves = 0;
};

}  // namespace events_test
