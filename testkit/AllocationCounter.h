#pragma once
// Counts heap allocations made on this thread while a scope is open, through the replaced global
// operator new of AllocationCounter.cpp. Per-frame code is expected to allocate nothing once warm:
//
//     testkit::AllocationCounter count;
//     runtime.StepFrames(300);
//     EXPECT_EQ(count.Allocations(), 0);

#include <cstdint>

namespace testkit {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations since construction (or the last Reset).
    int64_t Allocations() const;
    void Reset();

private:
    int64_t start_;
};

}  // namespace testkit
