#pragma once
// Fixtures of the board tests: every test starts with clean class-wide state, and those that
// need the frame loop get a fresh runtime (0.02 s frames and fixed steps).

#include <gtest/gtest.h>

#include <optional>

#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"

namespace board_test {

class CleanState : public ::testing::Test {
protected:
    void SetUp() override { platform::StaticRegistry::ResetAll(); }
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

class WithRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
    }
    void TearDown() override {
        runtime.reset();
        platform::StaticRegistry::ResetAll();
    }
    std::optional<platform::Runtime> runtime;
};

}  // namespace board_test
