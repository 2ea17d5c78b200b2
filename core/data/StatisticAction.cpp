/*
 * Matches, tallies and sums counted deeds by their two text parameters. Add relies on Equals
 * ignoring the count, so repeated deeds merge into one entry.
 */
#include "core/data/StatisticAction.h"

#include <functional>

#include "platform/text/Format.h"

namespace game {

bool ActionParams::Equals(const ActionParams& other) const {
    return this == &other || (Parameter1 == other.Parameter1 && Parameter2 == other.Parameter2);
}

// Leaves Count out, in step with Equals. The sum ignores order, so ("a", "b") and ("b", "a")
// collide though they are not equal.
int32_t ActionParams::GetHashCode() const {
    const std::hash<std::string> hash;
    return static_cast<int32_t>(static_cast<uint32_t>(hash(Parameter1) + hash(Parameter2)));
}

void ActionData::Add(const ActionParams& params) {
    for (ActionParams& entry : Params) {
        if (entry.Equals(params)) {
            entry.Count += params.Count;
            return;
        }
    }
    Params.push_back(params);
}

void ActionData::ReplaceFirst(const ActionParams& params) {
    if (Params.empty()) Params.push_back(params);
    else Params.front() = params;
}

// With entries ("x", "a") 2 and ("x", "b") 3, asking for "x" alone gives 5, and "x" with "b" gives
// 3.
int32_t ActionData::Value(const std::string& parameter1, const std::string& parameter2) const {
    int32_t sum = 0;
    for (const ActionParams& entry : Params) {
        if (!parameter1.empty() && entry.Parameter1 != parameter1) continue;
        if (!parameter2.empty() && entry.Parameter2 != parameter2) continue;
        sum += entry.Count;
    }
    return sum;
}

std::string CollectorActionParams::GetProgress() const { return platform::Format("{0}/{1}", Count, TargetValue); }

}  // namespace game
