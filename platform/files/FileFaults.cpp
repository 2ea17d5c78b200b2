#include "platform/files/FileFaults.h"

#include <algorithm>

#include "platform/base/StaticState.h"

namespace platform::FileFaults {

namespace {
struct State {
    bool budgetArmed = false;
    bool sticky = true;
    bool dead = false;  // a sticky budget ran out
    uint64_t budget = 0;
    int renameFaults = 0;
    int renameFaultAt = -1;  // writes to let through before the rename fault
    uint64_t bytesWritten = 0;
    int completed = 0;
    int failed = 0;
};
State& S() { return StaticState<State>::Get(); }
}  // namespace

void FailAfterBytes(uint64_t bytes, bool sticky) {
    State& s = S();
    s.budgetArmed = true;
    s.sticky = sticky;
    s.dead = false;
    s.budget = bytes;
}

void FailRenames(int count) { S().renameFaults = std::max(0, count); }

void FailRenameOfWrite(int index) { S().renameFaultAt = std::max(0, index); }

void Clear() { S() = State{}; }

uint64_t BytesWritten() { return StaticState<State>::Exists() ? S().bytesWritten : 0; }
int WritesCompleted() { return StaticState<State>::Exists() ? S().completed : 0; }
int WritesFailed() { return StaticState<State>::Exists() ? S().failed : 0; }

namespace detail {

uint64_t Allowance(uint64_t size) {
    if (!StaticState<State>::Exists()) return size;
    State& s = S();
    if (s.dead) return 0;
    if (!s.budgetArmed || size <= s.budget) return size;
    return s.budget;
}

void Wrote(uint64_t bytes) {
    State& s = S();
    s.bytesWritten += bytes;
    if (s.budgetArmed) s.budget -= std::min(s.budget, bytes);
}

bool TakeRenameFault() {
    if (!StaticState<State>::Exists()) return false;
    State& s = S();
    if (s.renameFaultAt >= 0) return s.renameFaultAt-- == 0;
    if (s.renameFaults <= 0) return false;
    --s.renameFaults;
    return true;
}

void Completed() { ++S().completed; }

void Failed() {
    State& s = S();
    ++s.failed;
    if (s.budgetArmed) {
        if (s.sticky) s.dead = true;
        else s.budgetArmed = false;  // one failure, then the disk has room again
    }
}

}  // namespace detail

}  // namespace platform::FileFaults
