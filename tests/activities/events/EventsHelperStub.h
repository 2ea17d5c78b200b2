#pragma once
// The event-window request as the tests see it until the helper's own is linked: it counts the
// requests and holds each until the test lets it end.

#include "platform/base/Ref.h"

namespace events_test {

struct TryOpenWindowCalls {
    int count = 0;
    bool hold = false;  // a request waits until this is cleared
};
TryOpenWindowCalls& TryOpenWindowStub();

}  // namespace events_test
