/*
 * Scripts failures and simulated crashes into file writes and counts how the writes end. A write
 * asks Allowance how many bytes may go out, reports them to Wrote, asks TakeRenameFault before its
 * rename, and ends in Completed or Failed. The State behind S() carries the script between these
 * steps; a crash recorded in it lasts until Clear.
 */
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
    int crashAt = -1;        // writes to let through before the crash
    CrashPoint crashPoint = CrashPoint::MidWrite;
    bool crashRename = false;    // the write under way dies at its rename
    bool crashComplete = false;  // the write under way dies once renamed
    bool crashed = false;
    int started = 0;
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

// Negative means off in renameFaultAt, so the index is clamped: -5 hits the next rename, as 0
// does.
void FailRenameOfWrite(int index) { S().renameFaultAt = std::max(0, index); }

void CrashAtWrite(int index, CrashPoint point) {
    State& s = S();
    s.crashAt = std::max(0, index);
    s.crashPoint = point;
}

void CrashNow() { S().crashed = true; }

bool Crashed() { return StaticState<State>::Exists() && S().crashed; }

void Clear() { S() = State{}; }

uint64_t BytesWritten() { return StaticState<State>::Exists() ? S().bytesWritten : 0; }
int WritesCompleted() { return StaticState<State>::Exists() ? S().completed : 0; }
int WritesFailed() { return StaticState<State>::Exists() ? S().failed : 0; }
int WritesStarted() { return StaticState<State>::Exists() ? S().started : 0; }

namespace detail {

uint64_t Allowance(uint64_t size) {
    if (!StaticState<State>::Exists()) return size;
    State& s = S();
    ++s.started;
    if (s.crashed) return 0;
    // Counts down once per write: with index 2 the calls see 2, 1 and 0, the third fires, and the
    // -1 left behind turns the countdown off.
    if (s.crashAt >= 0 && s.crashAt-- == 0) {
        switch (s.crashPoint) {
        case CrashPoint::MidWrite:
            if (size > 0) {
                s.crashed = true;
                // Half goes out whatever the budget says: 4 bytes of 9.
                return size / 2;
            }
            s.crashRename = true;  // nothing to cut short: the write dies before its rename
            break;
        case CrashPoint::BeforeRename: s.crashRename = true; break;
        case CrashPoint::AfterRename: s.crashComplete = true; break;
        }
    }
    if (s.dead) return 0;
    if (!s.budgetArmed || size <= s.budget) return size;
    // With a budget of 10, a first write of 6 passes and leaves 4; a second of 6 gets those 4.
    return s.budget;
}

void Wrote(uint64_t bytes) {
    State& s = S();
    s.bytesWritten += bytes;
    // The budget is unsigned; the min stops it at 0 instead of letting it wrap.
    if (s.budgetArmed) s.budget -= std::min(s.budget, bytes);
}

bool TakeRenameFault() {
    if (!StaticState<State>::Exists()) return false;
    State& s = S();
    if (s.crashed) return true;
    if (s.crashRename) {
        s.crashRename = false;
        s.crashed = true;
        return true;
    }
    // While this countdown runs, renameFaults is neither consulted nor used up.
    if (s.renameFaultAt >= 0) return s.renameFaultAt-- == 0;
    if (s.renameFaults <= 0) return false;
    --s.renameFaults;
    return true;
}

void Completed() {
    State& s = S();
    ++s.completed;
    // The write that crashes here has already counted as completed; later ones get an allowance of
    // 0.
    if (s.crashComplete) {
        s.crashComplete = false;
        s.crashed = true;
    }
}

void Failed() {
    State& s = S();
    ++s.failed;
    if (s.budgetArmed) {
        // From now on Allowance gives 0 even to writes that would fit the remaining budget.
        if (s.sticky) s.dead = true;
        else s.budgetArmed = false;  // one failure, then the disk has room again
    }
}

}  // namespace detail

}  // namespace platform::FileFaults
