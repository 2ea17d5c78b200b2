#pragma once
// The activities context with its find-box cache: the box entities by the box's point id. The
// cache is filled and emptied only by AddActiveFindBox and DeleteActiveFindBox.

#include <cstdint>
#include <string>

#include "core/generated/ActivitiesContextBase.h"
#include "platform/base/Dictionary.h"

namespace game {

class ActivitiesContext : public ActivitiesContextBase {
public:
    ActivitiesContext() = default;

    // Nothing when the box's point id is cached: the first entity and record stay.
    void AddActiveFindBox(const platform::Ref<BoxTrackableData>& findBox);
    // Destroys the cached entity of the box's point id; nothing when none is cached.
    void DeleteActiveFindBox(const platform::Ref<BoxTrackableData>& findBox);
    // The box is cached and the record cached with it is active.
    bool FindBoxActive(const platform::Ref<BoxTrackableData>& findBox) const;
    int32_t GetActiveFindBox() const;
    bool HasActiveFindBox() const;

private:
    platform::Dictionary<std::string, ActivitiesEntity*> _boxesCache;
};

}  // namespace game
