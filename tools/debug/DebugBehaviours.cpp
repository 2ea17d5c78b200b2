/*
 * Holds three independent scene helpers for debugging. One adds resources on a key press, one
 * turns mouse clicks into a walk for a named character, and both do nothing useful until the
 * shared contexts exist. The third works outside play mode: OnEnable copies the mesh and builds
 * one child handle per vertex, and Update writes the handle positions back into that copy. Its
 * vertex and handle lists are matched by index, so they must be filled together and in the same
 * order.
 */
#include "tools/debug/DebugBehaviours.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/resources/ContextsResources.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/MovementBuilder.h"

namespace game::debug {

using platform::Handle;
using platform::Vector3;

// ---- AddResourceDebug ----

void AddResourceDebug::Update() {
    // Reacts to the release of the key, so holding G down adds the resources once.
    if (!platform::Input::GetKeyUp(platform::KeyCode::G)) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    for (const Resource& resource : _resources) {
        // Without a transform the animation gets the empty target as its start, and the resource
        // is added all the same.
        const ResourceCollectTarget from = _transform
                                               ? ResourceCollectTargetExtensions::GetResourceCollectTargetData(*_transform)
                                               : ResourceCollectTarget::Empty();
        ContextsResources::AddAnimatedResource(*contexts, resource, ResourceInfoChange::Create(ResourceInfoCategory::Rewards, Place), from,
                            nullptr);
    }
}

void AddResourceDebug::OnRemap(platform::ObjectRemap& remap) { remap.Remap(_transform); }

// ---- MoveCharacterDebug ----

void MoveCharacterDebug::Update() {
    // The right button is handled first, so when both are released in one frame its point is
    // already part of the path. A left click adds its own position only when no points are
    // waiting: two right clicks and a left one walk two points.
    if (platform::Input::GetMouseButtonUp(1)) AddPoint();
    if (platform::Input::GetMouseButtonUp(0)) {
        if (queue1.empty()) AddPoint();
        MoveToPath();
    }
}

void MoveCharacterDebug::AddPoint() {
    const Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) {
        platform::Debug::LogWarning("MoveCharacterDebug: no main camera to place the point");
        return;
    }
    Vector3 point = camera->ScreenToWorldPoint(platform::Input::mousePosition());
    // Keeps the path in the z = 0 plane, whatever depth the conversion gives.
    point.z = 0.0f;
    queue1.push_back(point);
}

void MoveCharacterDebug::MoveToPath() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    CharacterContext* characters = contexts ? contexts->character() : nullptr;
    CharacterEntity* character =
        characters && characters->cacheInited() ? characters->ById(nameCharecters) : nullptr;
    // The points stay queued on this way out, so a later click can still walk them once the
    // character exists.
    if (!character) {
        // Warns once per run of failures; finding the character re-arms the warning.
        if (!missingLogged_)
            platform::Debug::LogWarning("MoveCharacterDebug: no character '" + nameCharecters + "' to move");
        missingLogged_ = true;
        return;
    }
    missingLogged_ = false;
    // Still possible after a left click, when AddPoint found no camera.
    if (queue1.empty()) return;
    // The walk carries its own copy of the points; emptying ours now is what the walk's end
    // would leave, and the next clicks start a new path at once.
    std::deque<Vector3> path;
    path.swap(queue1);
    CharacterNavigationExtensions::CreateMovement(character, std::move(path))->Move();
}

// ---- PaintVertices ----

std::vector<int32_t> PaintVertices::GroupIndices(const std::vector<Vector3>& points, float threshold) {
    std::vector<int32_t> indices;
    std::vector<Vector3> groups;
    indices.reserve(points.size());
    // Each point joins the first group whose founding point is closer than the threshold; later
    // members do not widen a group. With threshold 0.1, points at x = 0, 0.05, 0.12 and 0 give 0,
    // 0, 1, 0: the third is near the second but too far from the founder.
    for (const Vector3& point : points) {
        int32_t found = -1;
        for (size_t g = 0; g < groups.size(); ++g)
            if (Vector3::Distance(groups[g], point) < threshold) {
                found = static_cast<int32_t>(g);
                break;
            }
        if (found < 0) {
            groups.push_back(point);
            // A new group takes the next free index, which is how BuildHandles recognises the
            // first vertex of a group.
            found = static_cast<int32_t>(groups.size()) - 1;
        }
        indices.push_back(found);
    }
    return indices;
}

void PaintVertices::Awake() {
    const bool playing = platform::Application::isPlaying();
    platform::Debug::Log(std::string("Awake ") + (playing ? "True" : "False"));
    if (playing) {
        platform::Debug::Log("DO NOT USE ME IN PLAY MODE!");
        set_enabled(false);
        ShowPoints = false;
    }
    // A flag left set would make the next ApplyHandles remove the component.
    DestroyMe = false;
}

void PaintVertices::OnEnable() {
    if (!platform::Application::isPlaying()) BuildHandles();
}

void PaintVertices::Update() {
    if (!platform::Application::isPlaying()) ApplyHandles();
}

void PaintVertices::BuildHandles() {
    platform::Transform* self = transform();
    // Runs backwards because destroying a child at once shifts the indices of those after it.
    // Handles nested under a group go with their parent, and children without the prefix are kept.
    for (int i = self->childCount() - 1; i >= 0; --i) {
        platform::GameObject* child = self->GetChild(i)->gameObject();
        if (child->name().starts_with(HandlePrefix)) platform::Object::DestroyImmediate(Handle<platform::Object>(child));
    }
    m_groups.clear();
    HandlesTr.clear();
    m_verts.clear();

    m_meshFilter = GetComponent<platform::MeshFilter>();
    if (!m_meshFilter) {
        platform::Debug::LogError("PaintVertices: the object has no mesh filter");
        // With no mesh and empty lists, ApplyHandles has nothing to write.
        m_mesh = nullptr;
        return;
    }
    // Works on a copy, so moving handles leaves the shared mesh unchanged for other objects that
    // use it.
    m_mesh = m_meshFilter->sharedMesh ? platform::MakeRef<platform::Mesh>(*m_meshFilter->sharedMesh)
                                      : platform::MakeRef<platform::Mesh>();
    m_meshFilter->set_mesh(m_mesh);
    m_verts = m_mesh->vertices();

    std::vector<Vector3> world;
    world.reserve(m_verts.size());
    // Grouping in world space makes DistThreshold a world distance that takes the object's scale
    // into account.
    for (const Vector3& vertex : m_verts) world.push_back(self->TransformPoint(vertex));
    const std::vector<int32_t> groupOf = GroupIndices(world, DistThreshold);
    for (size_t i = 0; i < world.size(); ++i) {
        m_vertPos = world[i];
        const int32_t index = groupOf[i];
        const Handle<platform::GameObject> handle = platform::GameObject::Create();
        handle->transform()->SetParent(self);
        handle->transform()->set_position(m_vertPos);
        // The first handle of a group becomes the parent of the later ones, so dragging it moves
        // all vertices that share the spot. For the indices 0, 0, 1 the second handle goes under
        // the first, and the third starts group 1.
        if (static_cast<size_t>(index) == m_groups.size())
            m_groups.push_back(handle);
        else
            handle->transform()->SetParent(m_groups[static_cast<size_t>(index)]->transform());
        handle->set_name(HandlePrefix + std::to_string(index));
        HandlesTr.emplace_back(handle->transform());
    }
}

void PaintVertices::ApplyHandles() {
    if (DestroyMe) {
        for (const Handle<platform::GameObject>& group : m_groups)
            if (group) platform::Object::DestroyImmediate(Handle<platform::Object>(group.Get()));
        m_groups.clear();
        HandlesTr.clear();
        platform::Object::DestroyImmediate(Handle<platform::Object>(this));
        // The component has just been destroyed, so none of its members may be touched after this.
        return;
    }
    if (!m_mesh) return;
    platform::Transform* self = transform();
    // A vertex whose handle was deleted keeps its last position.
    for (size_t i = 0; i < m_verts.size() && i < HandlesTr.size(); ++i)
        if (HandlesTr[i]) m_verts[i] = self->InverseTransformPoint(HandlesTr[i]->position());
    m_mesh->set_vertices(m_verts);
    // Bounds and normals are derived from the vertices, so both follow the new positions.
    m_mesh->RecalculateBounds();
    m_mesh->RecalculateNormals();
}

}  // namespace game::debug
