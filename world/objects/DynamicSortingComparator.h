#pragma once
// A moving object's draw order: while its 2D collider touches static comparators, each frame the
// nearest comparator above and below it decides its order (the smaller distance wins; on a tie
// the one met first stays), and comparators not drawn flat push it back in depth. Recomputed
// once more after the last contact ends, then it rests until the next one.

#include <cstdint>

#include "platform/base/HashSet.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "world/objects/SortingComparator.h"

namespace platform {
class SortingGroup;
class Transform;
}  // namespace platform

namespace game {

class DynamicSortingComparator : public SortingComparator {
public:
    DynamicSortingComparator() = default;
    DynamicSortingComparator(const DynamicSortingComparator& o)
        : SortingComparator(o), sortingGroup(o.sortingGroup), model(o.model) {}

    platform::Handle<platform::SortingGroup> sortingGroup;
    platform::Handle<platform::Transform> model;

    int32_t SortingOrder() const noexcept { return sortingOrder; }
    bool NeedToUpdate() const noexcept { return needToUpdate; }
    const platform::HashSet<platform::Handle<SortingComparator>>& Collisions() const noexcept { return collisions; }

    void OnCollisionEnter2D(platform::Collision2D& collision) override;
    void OnCollisionExit2D(platform::Collision2D& collision) override;
    void Update() override;
    void PreUpdate();
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::HashSet<platform::Handle<SortingComparator>> collisions;
    int32_t sortingOrder = 0;
    platform::Vector3 position;
    bool needToUpdate = false;
    float max = 0.0f;
    float min = 0.0f;
};

}  // namespace game
