#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(DifficultyTweakTestPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace editor_test
