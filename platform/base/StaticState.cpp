#include "platform/base/StaticState.h"

#include <vector>

namespace platform {

namespace {
std::vector<StaticRegistry::ResetFn>& Registered() {
    static std::vector<StaticRegistry::ResetFn> fns;
    return fns;
}
}  // namespace

void StaticRegistry::Register(ResetFn reset) { Registered().push_back(reset); }

void StaticRegistry::ResetAll() {
    // A reset can create other state (a destructor reaching a singleton); take the list first
    // and loop until nothing new was registered.
    std::vector<ResetFn>& fns = Registered();
    while (!fns.empty()) {
        std::vector<ResetFn> batch;
        batch.swap(fns);
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) (*it)();
    }
}

}  // namespace platform
