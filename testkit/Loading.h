#pragma once
// Loading screens for tests: one that loads nothing, and one that keeps what it was asked.

#include <string>
#include <vector>

#include "core/ui/UIServices.h"

namespace testkit {

// No scene loads here; the window manager only needs a loading screen to exist.
class NoLoading final : public game::ILoading {
public:
    void Load(const std::string&, game::LoadingScreenType, bool) override {}
    void Hide() override {}
};

// Keeps the loads it was asked for, in order: the scenes' names, and each call whole.
class RecordingLoading final : public game::ILoading {
public:
    struct Call {
        std::string scene;
        game::LoadingScreenType type;
        bool unloadFirst;
    };
    std::vector<std::string> loads;
    std::vector<Call> calls;
    void Load(const std::string& sceneName, game::LoadingScreenType type, bool unloadFirst) override {
        loads.push_back(sceneName);
        calls.push_back({sceneName, type, unloadFirst});
    }
    void Hide() override {}
};

}  // namespace testkit
