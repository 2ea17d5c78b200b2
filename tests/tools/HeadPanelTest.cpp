#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(HeadPanelTestPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace editor_test
