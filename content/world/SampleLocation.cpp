#include "content/world/SampleLocation.h"

#include "content/world/SampleCharacterViews.h"
#include "content/world/SampleNavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/config/MetaLinks.h"
#include "world/Land.h"
#include "world/loops/WorldLoop.h"
#include "world/reactions/ReactionsManager.h"
#include "world/setup/InitializeMetaGame.h"

namespace game::samples {

namespace {

platform::Handle<platform::GameObject> Child(const char* name, platform::GameObject& parent,
                                             platform::Vector3 position = {}) {
    platform::Handle<platform::GameObject> child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->set_localPosition(position);
    return child;
}

}  // namespace

platform::Vector3 SampleLocationPoints::GetPoint(const std::string& name) {
    platform::Vector3 point{};
    points.TryGetValue(name, point);
    return point;
}

void SampleNavMeshSurface::Awake() { _instance = AddMansionNavMesh(); }

void SampleNavMeshSurface::OnDestroy() {
    if (_instance.valid()) platform::NavMesh::RemoveNavMeshData(_instance);
    _instance = {};
}

void BuildSampleLocation() {
    platform::Handle<platform::GameObject> landObject = platform::GameObject::Create("Land");
    // Off until the set-up hands the location over.
    platform::Handle<platform::GameObject> root = Child("MetaGame", *landObject);

    Child("Ground", *root);
    Child("NavMesh", *landObject)->AddComponent<SampleNavMeshSurface>();
    Child("Greenhouse", *root, {13.0f, 3.0f, 0.0f});
    Child("Fountain", *root, {11.0f, 1.0f, 0.0f});

    platform::Handle<platform::GameObject> cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->transform()->set_localPosition({7.0f, 2.0f, -10.0f});
    platform::Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();

    platform::Handle<MetaLinks> links = platform::GameObject::Create("MetaLinks")->AddComponent<MetaLinks>();

    platform::Handle<SampleLocationPoints> points = Child("Points", *landObject)->AddComponent<SampleLocationPoints>();
    points->points[MansionHallPoint] = MansionHallCentre;
    points->points[MansionGardenPoint] = MansionGardenCentre;
    points->points[MansionGreenhousePoint] = {13.0f, 2.5f, 0.0f};

    platform::Handle<Meta::World::InitializeMetaGame> setup = root->AddComponent<Meta::World::InitializeMetaGame>();
    setup->links = links;
    setup->points = platform::Handle<IPoints>(points.Get());
    setup->_mainCamera = camera;
    setup->reactions = platform::MakeRef<ReactionsManager>();

    // The location's systems: they run from its start, also while it waits under the start scene.
    platform::Handle<WorldLoop> loop = platform::GameObject::Create("WorldLoop")->AddComponent<WorldLoop>();
    loop->reactions = setup->reactions;

    platform::Handle<Meta::World::Land> land = landObject->AddComponent<Meta::World::Land>();
    land->cameraBounds = platform::Bounds({9.5f, 2.0f, 0.0f}, {19.0f, 4.0f, 0.0f});
    land->zeroChapterBounds = platform::Bounds(MansionHallCentre, {6.0f, 4.0f, 0.0f});
    land->Root = root;
}

void RegisterSampleLocation() {
    platform::SceneManager::RegisterScene(SampleLocationScene, [] { BuildSampleLocation(); });
    RegisterSampleCharacterTemplates();
}

}  // namespace game::samples
