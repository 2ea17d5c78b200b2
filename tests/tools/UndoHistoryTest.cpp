#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(UndoHistoryTestPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace editor_test
