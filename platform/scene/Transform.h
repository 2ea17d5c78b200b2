#pragma once
// Position, rotation and scale in a parent chain, and the ordered children of an object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {

class Transform : public Component {
public:
    Transform() = default;

    Transform* parent() const noexcept { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void set_parent(Transform* parent) { SetParent(parent, true); }
    Transform* root();
    int childCount() const noexcept { return static_cast<int>(children_.size()); }
    // IndexOutOfRangeError outside [0, childCount).
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by "a/b/c" relative path (inactive ones too), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    // Names from the root down, joined by "/".
    std::string Path() const;
    void DetachChildren();

    Vector3 localPosition() const noexcept { return localPosition_; }
    void set_localPosition(Vector3 v) noexcept { localPosition_ = v; }
    Quaternion localRotation() const noexcept { return localRotation_; }
    void set_localRotation(Quaternion q) noexcept { localRotation_ = q; }
    Vector3 localScale() const noexcept { return localScale_; }
    void set_localScale(Vector3 v) noexcept { localScale_ = v; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    void Translate(Vector3 delta) { set_position(position() + delta); }

    // Copies the local values only; Instantiate rebuilds the hierarchy.
    Transform(const Transform& o)
        : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

private:
    friend class GameObject;
    friend class SceneWorld;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
};

// A transform with the UI layout fields. The layout maths lives with the UI element model; here
// the fields are stored as set and rect() is the plain size of equal anchors.
class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin = {0.5f, 0.5f};
    Vector2 anchorMax = {0.5f, 0.5f};
    Vector2 anchoredPosition = Vector2::zero();
    Vector2 sizeDelta = {100.0f, 100.0f};
    Vector2 pivot = {0.5f, 0.5f};

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    RectTransform(const RectTransform&) = default;
};

}  // namespace platform
