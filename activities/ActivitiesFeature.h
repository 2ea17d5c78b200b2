#pragma once
// The location's timed activities as one group: offers, the daily bonus, events, the day's tasks
// and the activities' own events. Order is behaviour: a later system sees in the same frame what
// an earlier one started.

#include <string_view>

#include "platform/base/Ref.h"
#include "core/SystemsTree.h"

namespace game {

class Contexts;

class ActivitiesFeature final : public SystemsTree {
public:
    ActivitiesFeature(const platform::Ref<Contexts>& contexts, std::string_view name);
};

}  // namespace game
