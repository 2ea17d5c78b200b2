/*
 * Walks the parent chain to turn local position, rotation and scale into world values and back,
 * and keeps siblings in order. No world value is cached: a world getter climbs to the root on each
 * call, so a change to an ancestor shows at once. Parent changes go through SceneWorld because
 * scenes keep their own root lists; a transform without a parent finds its siblings there, one
 * with a parent in the parent's children_.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneWorld::Get().Reparent(*this, parent, worldPositionStays);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw IndexOutOfRangeError("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

// A root is looked up in its scene's root list; when the scene or the entry isn't found, the
// answer is 0.
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const SceneWorld::SceneRecord* s = SceneWorld::Get().FindScene(gameObject()->scene().handle);
        if (!s) return 0;
        const auto it = std::find(s->roots.begin(), s->roots.end(), gameObject());
        return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
    }
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so index is the final position: moving A in [A, B, C] to 5 clamps
    // to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
    } else if (SceneWorld::SceneRecord* s = SceneWorld::Get().FindScene(gameObject()->scene().handle)) {
        MoveTo(s->roots, gameObject(), index);
    }
}

// Far past the end of a real list; MoveTo clamps it to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one path part per turn and follows the first child of that name without backtracking: with
// two children named "a", "a/b" searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == parent) return true;
    return false;
}

std::string Transform::Path() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

// SetParent takes the child out of children_, which is what ends the loop; starting at the back
// spares shifting the others.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes TransformPoint in reverse order, from the root down: offset, rotation, then scale. An
// axis with zero scale yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 v = parent_ ? parent_->InverseTransformPoint(world) : world;
    v = Quaternion::Inverse(localRotation_) * (v - localPosition_);
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(local, localScale_);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(Quaternion world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

// Multiplies the scales axis by axis and ignores the rotations between them.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// With the default size 100 and pivot 0.5 at position 0, offsetMin is -50 and offsetMax 50 on both
// axes.
Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot);
}

}  // namespace platform
