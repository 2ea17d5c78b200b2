#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(GameplaySettingsTestPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace editor_test
