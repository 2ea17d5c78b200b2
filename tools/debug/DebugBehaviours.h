#pragma once
// Testers' scene behaviours: a key that grants resources, mouse clicks that walk the heroine,
// and a scene-editing tool that turns a mesh's vertices into movable handles.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Mesh;
class MeshFilter;
class Transform;
}  // namespace platform

namespace game::debug {

// Key G released: one animated grant per resource, flying in from `_transform`.
class AddResourceDebug : public platform::Behaviour {
public:
    static constexpr const char* Place = "debug";
    AddResourceDebug() = default;
    AddResourceDebug(const AddResourceDebug& o) : Behaviour(o), _resources(o._resources), _transform(o._transform) {}

    std::vector<Resource> _resources;
    // The fly-ins start at the screen origin while unset.
    platform::Handle<platform::Transform> _transform;

    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

// Right click queues a point; left click walks the character along the queue (the clicked point
// alone when nothing was queued). The walk takes the points with it, so the next clicks start a
// new path.
class MoveCharacterDebug : public platform::Behaviour {
public:
    MoveCharacterDebug() = default;
    MoveCharacterDebug(const MoveCharacterDebug& o) : Behaviour(o), nameCharecters(o.nameCharecters) {}

    std::string nameCharecters = "Vexa";
    std::deque<platform::Vector3> queue1;

    void Update() override;
    // The mouse position as a world point of the main camera, z = 0.
    void AddPoint();
    // Without the character nothing moves and the queue stays; that is logged once.
    void MoveToPath();

private:
    bool missingLogged_ = false;
};

// Scene-editing tool: one handle per vertex, grouped by position, so moving a group moves every
// vertex that shared it. It does nothing while the game plays.
class PaintVertices : public platform::Behaviour {
public:
    PaintVertices() = default;
    PaintVertices(const PaintVertices& o)
        : Behaviour(o), DistThreshold(o.DistThreshold), ShowPoints(o.ShowPoints), HandlePrefix(o.HandlePrefix) {}

    float DistThreshold = 0.1f;
    bool ShowPoints = true;
    std::string HandlePrefix = "Handle_";
    bool DestroyMe = true;
    std::vector<platform::Handle<platform::Transform>> HandlesTr;
    platform::Ref<platform::Mesh> m_mesh;
    std::vector<platform::Vector3> m_verts;
    platform::Vector3 m_vertPos;
    std::vector<platform::Handle<platform::GameObject>> m_groups;
    platform::Handle<platform::MeshFilter> m_meshFilter;

    // The group index of each point: the first earlier group whose first point lies strictly
    // closer than `threshold`, else a new group.
    static std::vector<int32_t> GroupIndices(const std::vector<platform::Vector3>& points, float threshold);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Removes the old handles, copies the filter's mesh and makes the handles and groups.
    void BuildHandles();
    // DestroyMe: the groups and this tool go; otherwise the vertices follow their handles.
    void ApplyHandles();
};

}  // namespace game::debug
