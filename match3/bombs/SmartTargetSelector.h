#pragma once
#include <cstdint>
#include <vector>
#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"
namespace game {
class Slot;
class SmartTargetSelector : public AObject {
public:
    Slot* GetTarget(Slot* ownSlot, bool ignorePriorities);
    const std::vector<platform::Handle<Slot>>& GetTargetsForMultipleInstances(Slot* ownSlot, int32_t countOfInstances);
    void ResetRatings();
};
}
