/*
 * The collision callbacks keep a set of touched comparators, and Update turns that set into one
 * sorting order and one position. Entering a contact raises needToUpdate; leaving one just shrinks
 * the set, and Update lowers the flag itself after a pass that finds the set empty.
 */
#include "world/objects/DynamicSortingComparator.h"

#include <cmath>
#include <limits>

#include "platform/physics2d/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

namespace {

// Gives an empty handle when the collision has no object or the object has no comparator; both
// callbacks then ignore the contact.
platform::Handle<SortingComparator> ComparatorOf(const platform::Collision2D& collision) {
    platform::GameObject* other = collision.gameObject();
    return other ? other->GetComponent<SortingComparator>() : platform::Handle<SortingComparator>();
}

}  // namespace

void DynamicSortingComparator::OnCollisionEnter2D(platform::Collision2D& collision) {
    platform::Handle<SortingComparator> other = ComparatorOf(collision);
    if (!other) return;
    collisions.Add(other);
    needToUpdate = true;
}

void DynamicSortingComparator::OnCollisionExit2D(platform::Collision2D& collision) {
    platform::Handle<SortingComparator> other = ComparatorOf(collision);
    if (other) collisions.Remove(other);
}

void DynamicSortingComparator::PreUpdate() {
    // The order and depth restart at 0, so nothing piles up from frame to frame. The bounds start
    // at the float limits, which lets the first distance on either side win.
    sortingOrder = 0;
    const platform::Vector3 at = model ? model->position() : transform()->position();
    position = platform::Vector3{at.x, at.y, 0.0f};
    max = std::numeric_limits<float>::max();
    min = std::numeric_limits<float>::lowest();
}

void DynamicSortingComparator::Update() {
    if (!needToUpdate) return;
    PreUpdate();
    for (const platform::Handle<SortingComparator>& handle : collisions) {
        SortingComparator* c = handle.Get();
        if (!c) continue;
        if (c->Is2DObject) {
            const float d = GetDistance(c);
            // max is the nearest positive distance so far and min the nearest negative one; a
            // candidate must beat both. For 3, -2, -2.5 and 1 the order is taken at 3, then at -2,
            // not at -2.5, and finally at 1.
            if (d > 0.0f && d < max && std::fabs(min) > d) {
                max = d;
                sortingOrder = c->sortingOrderLower;
            }
            if (d < 0.0f && d > min && std::fabs(d) < max) {
                min = d;
                sortingOrder = c->sortingOrderUpper;
            }
        } else if (GetDistance(c) > 0.0f) {
            // Steps add up: two such comparators at a positive distance give a depth of 2.
            position.z += 1.0f;
        }
    }
    if (model) model->set_position(position);
    if (sortingGroup) sortingGroup->sortingOrder = sortingOrder;
    if (collisions.Count() == 0) needToUpdate = false;
}

void DynamicSortingComparator::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(sortingGroup);
    remap.Remap(model);
}

}  // namespace game
