#pragma once
// For targets that build scene objects over the game's contexts: one runtime and one contexts
// root for the whole fuzzing run, and each input run with the log kept quiet.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Contexts.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"

namespace fuzz {

template <class Run>
int RunInGame(const uint8_t* data, size_t size, Run run) {
    static std::unique_ptr<platform::Runtime> runtime = std::make_unique<platform::Runtime>();
    static const bool rooted = [] {
        game::Contexts::set_sharedInstance(platform::MakeRef<game::Contexts>());
        return true;
    }();
    (void)rooted;
    platform::LogCapture quiet;
    run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

}  // namespace fuzz
