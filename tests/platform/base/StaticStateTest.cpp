/*
 * Checks that a reset destroys lazily created statics in reverse order of first use, and that the
 * next use builds a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/StaticState.h"

namespace {
std::vector<std::string> g_destroyed;

struct First {
    int value = 1;
    ~First() { g_destroyed.push_back("first"); }
};
struct Second {
    int value = 2;
    ~Second() { g_destroyed.push_back("second"); }
};
}  // namespace

TEST(StaticState, ResetAllDestroysNewestFirstAndRecreatesOnNextUse) {
    // Clears state left by earlier tests; the log is emptied afterwards, since this reset may
    // write to it.
    platform::StaticRegistry::ResetAll();
    g_destroyed.clear();
    platform::StaticState<First>::Get().value = 10;
    platform::StaticState<Second>::Get().value = 20;
    platform::StaticRegistry::ResetAll();
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(platform::StaticState<First>::Exists());
    EXPECT_EQ(platform::StaticState<First>::Get().value, 1);
    platform::StaticRegistry::ResetAll();
}
