#pragma once
// The root the test context's event systems are built with.

#include "ecs_test/generated/TestContext.h"

namespace ecstest {

class Root {
public:
    TestContext* test() { return &context; }
    TestContext context;
};

}  // namespace ecstest
