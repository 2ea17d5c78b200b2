#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(DesignOperationsTestPlaceholder, Builds) { SUCCEED(); }

}  // namespace
}  // namespace editor_test
