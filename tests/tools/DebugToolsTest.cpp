// The testers' debug trees and behaviours: the merge item families over the sample board's
// content pool with templates of the test's own; the walkthrough's save copies and the prepared
// saves over folders of the test's own (the read-only root gets its own folder, apart from the
// persistent one); the resource key, click-to-walk over a character entity, the vertex handles
// over a mesh of the test's own, and the designer-only behaviours' defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BoardDemo.h"
#include "board/contents/ContentPool.h"
#include "core/Contexts.h"
#include "core/data/ResourceCollectTarget.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "merge/contents/MergeElements.h"
#include "merge/mode/MergeController.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/debug/DebugBehaviours.h"
#include "tools/debug/DebugTreeViews.h"
#include "world/objects/DesignerMarkers.h"

namespace {

namespace fs = std::filesystem;
using game::debug::DebugTreeItem;
using game::debug::DebugTreeView;
using platform::Handle;
using platform::LogType;
using platform::TreeNodeRef;
using platform::Vector3;

// Takes each name from the node's DebugTreeItem, in list order. The item is used without a check,
// so the nodes passed in must carry one.
std::vector<std::string> Names(const platform::TreeNodeList& list) {
    std::vector<std::string> names;
    for (const TreeNodeRef& node : list) names.push_back(DebugTreeView::ItemOf(node)->name);
    return names;
}

// For child lists, which may be absent. The marker text keeps a node with no list apart from one
// whose list is empty, a difference the tests rely on.
std::vector<std::string> Names(const platform::Ref<platform::TreeNodeList>& list) {
    return list ? Names(*list) : std::vector<std::string>{"<no child list>"};
}

// Creation times a second apart at most are told apart by every file system here.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// Makes the parent folders first, as opening a stream does not create them. The temporary stream
// closes at the end of its statement, so the file is complete before a following Pause begins.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// ---- merge items ----

class MergeTree : public ::testing::Test {
protected:
    // A template of the board's pool: `grades` layers, each with an icon named "<name>#<grade>".
    game::SimpleElement* AddTemplate(const std::string& name, int grades) {
        Handle<platform::GameObject> object = platform::GameObject::Create(name);
        Handle<game::SimpleElement> element = object->AddComponent<game::SimpleElement>();
        // A layer and its icon are stored at the same index, and grade i + 1 sits at index i. With
        // `grades` 0 the template has no layers at all but still enters the pool.
        for (int i = 0; i < grades; ++i) {
            Handle<platform::GameObject> layer = platform::GameObject::Create(name + "_layer");
            layer->transform()->SetParent(object->transform());
            Handle<platform::SpriteRenderer> icon = layer->AddComponent<platform::SpriteRenderer>();
            icon->sprite = platform::Sprite::Named(name + "#" + std::to_string(i + 1));
            element->_layers.push_back(layer);
            element->_icons.push_back(icon);
        }
        // Nothing here checks for a name already in the pool, so a test can add two templates with
        // the same one.
        board.pool->Items.push_back({Handle<game::ALiveContent>(element.Get()), name});
        return element.Get();
    }
    // The view is only created here. It fills its list when it starts, so a test has to step the
    // runtime before reading the nodes.
    Handle<game::debug::MergeElementsTreeView> MakeView() {
        return platform::GameObject::Create("MergeItemsTree")->AddComponent<game::debug::MergeElementsTreeView>();
    }

    // Members are built in the order of declaration and destroyed in reverse. The runtime has to
    // stand first, because the board creates its objects in it and must be gone before it ends.
    platform::harness::TestRuntime t;
    vexa::BoardDemo board = vexa::BoardDemo::Build();
};

TEST_F(MergeTree, EveryFamilyHasOneChildPerGradeWithItsIcon) {
    // The second "X" has 1 grade against the first one's 3. The three children expected below show
    // that the first template decides and that the grades are not added together.
    AddTemplate("X", 3);
    AddTemplate("Zero", 0);
    AddTemplate("X", 1);  // a second template of one name changes nothing

    // Before the merge board is set up there is nothing to list.
    Handle<game::debug::MergeElementsTreeView> early = MakeView();
    t.Step();
    EXPECT_EQ(early->Nodes()->Count(), 0);

    // Creating the controller sets up the merge board. The ASSERT confirms that the core data
    // provider is there before another view is made.
    platform::GameObject::Create("MergeController")->AddComponent<game::MergeController>();
    ASSERT_TRUE(game::Contexts::sharedInstance()->playerData()->hasCoreDataProvider());
    // A new view is needed because the early one has already started and filled itself with
    // nothing.
    Handle<game::debug::MergeElementsTreeView> view = MakeView();
    t.Step();
    const TreeNodeRef x = view->FindRoot("X");
    ASSERT_TRUE(x);
    // Grades are numbered from 1 and appended to the family's name, so the first layer of "X"
    // becomes "X1".
    EXPECT_EQ(Names(x->Nodes()), (std::vector<std::string>{"X1", "X2", "X3"}));
    for (int i = 0; i < 3; ++i) {
        const DebugTreeItem* grade = DebugTreeView::ItemOf((*x->Nodes())[i]);
        ASSERT_TRUE(grade->icon);
        EXPECT_EQ(grade->icon->name, "X#" + std::to_string(i + 1));
    }
    // The family itself has no icon and starts collapsed, while still being visible in the tree.
    EXPECT_FALSE(DebugTreeView::ItemOf(x)->icon);
    EXPECT_FALSE(x->IsExpanded());
    EXPECT_TRUE(x->IsVisible());

    const TreeNodeRef zero = view->FindRoot("Zero");
    ASSERT_TRUE(zero);
    // A family without grades has a child list that is empty, not absent. The prepared saves
    // further down have no list at all.
    ASSERT_TRUE(zero->Nodes());
    EXPECT_EQ(zero->Nodes()->Count(), 0);

    // A copy of the names, so that the refill below can be compared with the state before it.
    std::vector<std::string> roots = Names(*view->Nodes());
    EXPECT_EQ(std::count(roots.begin(), roots.end(), "X"), 1);
    // "X" and "Zero" make two, so more than two means that families of the sample board are there
    // too.
    EXPECT_GT(roots.size(), 2u) << "the sample board's own families are listed too";

    // A fill starts from an empty list.
    view->GetAllElements();
    EXPECT_EQ(Names(*view->Nodes()), roots);
}

// ---- save folders ----

class SavesTrees : public ::testing::Test {
protected:
    // Points the two file roots at separate folders. The read-only root becomes a neighbour of the
    // persistent one, with "_content" added to its name, so nothing created in one can turn up in
    // a listing of the other.
    void SetUp() override {
        persistent = fs::path(platform::FileRoots::PersistentDataPath()) / "Saves";
        content = fs::path(platform::FileRoots::PersistentDataPath()).parent_path() /
                  (fs::path(platform::FileRoots::PersistentDataPath()).filename().string() + "_content");
        fs::create_directories(content);
        platform::FileRoots::SetStreamingAssetsPath(content.string());
    }
    void TearDown() override {
        // With an error code, remove_all does not throw for a file system error, so a failed
        // clean-up cannot end the test.
        std::error_code ignored;
        fs::remove_all(content, ignored);
    }
    template <class View>
    Handle<View> Start() {
        // The kit initialises the control when it starts; asking again fills nothing twice.
        Handle<View> view = platform::GameObject::Create("Tree")->AddComponent<View>();
        t.Step();
        view->Init();
        return view;
    }

    platform::harness::TestRuntime t;
    fs::path persistent;
    fs::path content;
};

TEST_F(SavesTrees, CopiesListByChapterOldestFirstOnceTheWaitIsOver) {
    // Name order and creation order differ on purpose.
    fs::create_directories(persistent / "ch1" / "q2");
    // Each entry needs a creation time of its own. Without the pauses two of them could share one,
    // and their order in the list would be left open.
    Pause();
    fs::create_directories(persistent / "ch1" / "q1");
    Pause();
    // This chapter holds files directly instead of quest folders, and these files then become its
    // children.
    Touch(persistent / "Intro" / "Characters.json");  // a title without "/": the copy's files
    Pause();
    Touch(persistent / "Intro" / "Activities.json");
    Pause();
    fs::create_directories(persistent / "ch0" / "q5");
    Pause();
    Touch(persistent / "stray.json");  // not a chapter

    Handle<game::debug::QuestsTreeView> view = Start<game::debug::QuestsTreeView>();
    // The two steps enclose the wait: the list is still empty after 0.9 seconds and filled after
    // 1.1.
    t.StepSeconds(0.9);
    EXPECT_EQ(view->Nodes()->Count(), 0) << "nothing before the wait is over";
    t.StepSeconds(0.2);
    // Sorted by name this would be Intro, ch0, ch1, as capitals come first. The loose file
    // "stray.json" is missing because only folders count as chapters.
    ASSERT_EQ(Names(*view->Nodes()), (std::vector<std::string>{"ch1", "Intro", "ch0"}));
    // The same order holds one level down: q2 was created before q1, and Characters.json before
    // Activities.json.
    EXPECT_EQ(Names(view->FindRoot("ch1")->Nodes()), (std::vector<std::string>{"q2", "q1"}));
    EXPECT_EQ(Names(view->FindRoot("Intro")->Nodes()),
              (std::vector<std::string>{"Characters.json", "Activities.json"}));
    EXPECT_EQ(Names(view->FindRoot("ch0")->Nodes()), (std::vector<std::string>{"q5"}));
    EXPECT_FALSE(view->FindRoot("ch0")->IsExpanded());

    // Listed once: later copies show only at the next fill.
    fs::create_directories(persistent / "ch2" / "q1");
    // Two more seconds are longer than the first wait, so a view that looked at the folder
    // repeatedly would have found "ch2" by now.
    t.StepSeconds(2.0);
    EXPECT_FALSE(view->FindRoot("ch2"));
    view->FillActiveSaves();
    EXPECT_TRUE(view->FindRoot("ch2"));
}

TEST_F(SavesTrees, PreparedSavesGiveOneRootPerNameAndSkipFiles) {
    const fs::path saves = content / "Saves";
    fs::create_directories(saves / "Start");
    // Where a backslash is an ordinary character in file names, this makes a single folder called
    // "old\Start" and not a nested one. Its entry name is "Start", so it has to merge with the
    // folder above.
    fs::create_directories(saves / "old\\Start");  // read as "old/Start": the same name
    fs::create_directories(saves / "Chapter2");
    Touch(saves / "readme.txt");

    Handle<game::debug::SavesTreeView> view = Start<game::debug::SavesTreeView>();
    // This view waits less than the one for the copies: nothing after 0.1 seconds, filled after
    // 0.25.
    t.StepSeconds(0.1);
    EXPECT_EQ(view->Nodes()->Count(), 0);
    t.StepSeconds(0.15);
    // "Start" was created first and is listed second, so unlike the save copies these roots do not
    // follow the time of creation.
    EXPECT_EQ(Names(*view->Nodes()), (std::vector<std::string>{"Chapter2", "Start"}));
    EXPECT_FALSE(view->FindRoot("Start")->Nodes());
    EXPECT_FALSE(DebugTreeView::ItemOf(view->FindRoot("Start"))->icon);
}

TEST_F(SavesTrees, MissingFoldersListAsEmpty) {
    // SetUp creates neither "Saves" folder, so both views look for one that does not exist.
    Handle<game::debug::QuestsTreeView> copies = Start<game::debug::QuestsTreeView>();
    Handle<game::debug::SavesTreeView> prepared = Start<game::debug::SavesTreeView>();
    // Longer than either view's wait, so both have tried to list their folder before the checks.
    t.StepSeconds(1.5);
    EXPECT_EQ(copies->Nodes()->Count(), 0);
    EXPECT_EQ(prepared->Nodes()->Count(), 0);
    // A missing folder is an ordinary state for these views, so neither an error nor an exception
    // may reach the log.
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
    EXPECT_EQ(t.log().Count(LogType::Exception), 0) << t.log().Dump();
}

TEST(DebugTreeEntryName, BackslashesReadAsSlashes) {
    // The name is what follows the last separator of either kind. "/data/Saves/ch0\q1" mixes them
    // and gives "q1", not "ch0\q1"; a path without separators is returned whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/data/Saves/ch0", "ch0"},
        {"/data/Saves/ch0\\q1", "q1"},
        {"C:\\game\\Saves\\ch3", "ch3"},
        {"plain", "plain"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(game::debug::EntryName(path), name) << path;
}

// ---- behaviours ----

class DebugBehaviours : public ::testing::Test {
protected:
    // Press and release need a frame each. Set within the same frame, the component might see only
    // the final state of the key.
    void Release(platform::KeyCode key) {
        platform::InputScript::PressKey(key);
        t.Step();
        platform::InputScript::ReleaseKey(key);
        t.Step();
    }
    void Click(int button, platform::Vector2 at) {
        // The position is given with the press only, so it has to hold until the button is
        // released a frame later.
        platform::InputScript::PressMouse(button, at);
        t.Step();
        platform::InputScript::ReleaseMouse(button);
        t.Step();
    }
    std::vector<game::PlayerDataEntity*> Grants() {
        // Asks for the entities that carry the animation component at this moment. A grant that
        // has been used up in the meantime no longer appears.
        return game::Contexts::sharedInstance()->playerData()->GetGroup(
                   game::PlayerDataMatcher::CollectResourceAnimation())
            ->GetEntities();
    }

    platform::harness::TestRuntime t;
};

TEST_F(DebugBehaviours, KeyGGrantsEachResourceOnceOnRelease) {
    // This component has neither resources nor a transform, so a release must pass without a
    // grant. It lives on through the test and must add nothing to the two grants below either.
    platform::GameObject::Create("Cheats")->AddComponent<game::debug::AddResourceDebug>();
    Release(platform::KeyCode::G);
    EXPECT_TRUE(Grants().empty());

    Handle<platform::GameObject> from = platform::GameObject::Create("From");
    // Placed away from the origin, so that a grant which ignored the transform would show a
    // different position.
    from->transform()->set_position({3.0f, 0.0f, 0.0f});
    Handle<game::debug::AddResourceDebug> cheat =
        platform::GameObject::Create("Cheats")->AddComponent<game::debug::AddResourceDebug>();
    cheat->_resources = {game::Resource(game::ResourceType::Coin, 50), game::Resource(game::ResourceType::Energy, 5)};
    cheat->_transform = from->transform();
    const game::ResourceCollectTarget start =
        game::ResourceCollectTargetExtensions::GetResourceCollectTargetData(*from->transform());

    platform::InputScript::PressKey(platform::KeyCode::G);
    // Three frames with the key down, to show that neither the press nor the holding sets off a
    // grant.
    t.StepFrames(3);
    EXPECT_TRUE(Grants().empty()) << "holding the key grants nothing";
    platform::InputScript::ReleaseKey(platform::KeyCode::G);
    t.Step();
    std::vector<game::PlayerDataEntity*> grants = Grants();
    ASSERT_EQ(grants.size(), 2u);
    // The amounts are collected and sorted because the order of entities in the group is not part
    // of what is tested. Everything else is the same for both grants and is checked in the loop.
    std::vector<double> amounts;
    for (game::PlayerDataEntity* grant : grants) {
        const auto& animation = *grant->collectResourceAnimation();
        amounts.push_back(animation.resource.value);
        EXPECT_EQ(animation.reason.Category, game::ResourceInfoCategory::Rewards);
        EXPECT_EQ(animation.reason.PlaceIdentifier, "debug");
        EXPECT_EQ(animation.fromComponent.Position, start.Position);
    }
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<double>{5.0, 50.0}));
    t.StepFrames(2);
    // At most two, not exactly two: grants may be consumed while the frames run, and only an
    // increase would mean that one release had counted again.
    EXPECT_LE(Grants().size(), 2u) << "one release grants once";
}

TEST_F(DebugBehaviours, ClicksQueueWaypointsAndALeftClickWalksThem) {
    // Fixes the screen size first, because the clicks are in pixels and turning them into world
    // points depends on it.
    platform::Screen::Set(1000, 1000);
    Handle<platform::GameObject> cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
    Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();
    // Computes the expected waypoint as the mover should: through the camera, then flattened to z
    // = 0. The camera stands at z = -10, so the raw point would not lie on the plane where the
    // character walks.
    auto world = [&](platform::Vector2 p) {
        Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
        w.z = 0.0f;
        return w;
    };

    Handle<game::debug::MoveCharacterDebug> mover =
        platform::GameObject::Create("Walker")->AddComponent<game::debug::MoveCharacterDebug>();
    EXPECT_EQ(mover->nameCharecters, "Vexa");

    // Without the heroine: nothing moves, and that is said once.
    Click(0, {100.0f, 100.0f});
    Click(0, {100.0f, 100.0f});
    // Two clicks but one warning, so the mover has to remember that it has already spoken.
    EXPECT_EQ(t.log().CountContaining(LogType::Warning, "no character 'Vexa'"), 1);

    game::Contexts& contexts = *game::Contexts::sharedInstance();
    // The context is initialised before the entity is created. The name then has to equal the
    // mover's nameCharecters, as that is how it finds the entity.
    contexts.character()->Init();
    game::CharacterEntity* vexa = contexts.character()->CreateEntity();
    vexa->AddName("Vexa");
    // Emptied by hand so that no point from the two clicks made without a character can lead the
    // path of the first case.
    mover->queue1.clear();

    struct Step {
        int button;
        platform::Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> clicks;
        std::vector<platform::Vector2> path;
    };
    // Button 0 is left and 1 is right. In the second case the two right clicks fill the queue, and
    // the left click at (100, 100) only starts the walk, so the path has two points and not three.
    const Case cases[] = {
        {"a left click alone walks to its point", {{0, {700.0f, 500.0f}}}, {{700.0f, 500.0f}}},
        {"right clicks queue, the left click walks them without its own point",
         {{1, {600.0f, 500.0f}}, {1, {600.0f, 800.0f}}, {0, {100.0f, 100.0f}}},
         {{600.0f, 500.0f}, {600.0f, 800.0f}}},
    };
    // Both cases use the same character, so the second path has to replace the first one's targets
    // and not extend them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.clicks) Click(s.button, s.at);
        ASSERT_TRUE(vexa->hasPosition());
        // Copied into a vector so that the targets can be compared with the expected points in one
        // step, order included.
        std::vector<Vector3> walked(vexa->position()->targets.begin(), vexa->position()->targets.end());
        std::vector<Vector3> expected;
        for (platform::Vector2 p : c.path) expected.push_back(world(p));
        EXPECT_EQ(walked, expected);
        EXPECT_EQ(vexa->navigationAction()->action, game::NavigationAction::Move);
        EXPECT_TRUE(mover->queue1.empty()) << "the next clicks start a new path";
    }
}

class VertexHandles : public ::testing::Test {
protected:
    // Builds an object with a mesh and then adds the tool to it. The offset of 10 makes local and
    // world coordinates differ, so mixing them up would show. The tool switches itself off while
    // the application is playing, so the tests call BuildHandles and ApplyHandles themselves.
    Handle<game::debug::PaintVertices> Tool(const std::vector<Vector3>& vertices) {
        object = platform::GameObject::Create("Rock");
        object->transform()->set_position({10.0f, 0.0f, 0.0f});
        shared = platform::MakeRef<platform::Mesh>();
        shared->set_vertices(vertices);
        object->AddComponent<platform::MeshFilter>()->sharedMesh = shared;
        Handle<game::debug::PaintVertices> tool = object->AddComponent<game::debug::PaintVertices>();
        tool->DestroyMe = false;
        return tool;
    }
    // Direct children only, in sibling order. Handles that sit below a group are not listed.
    std::vector<std::string> ChildNames(platform::Transform* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->childCount(); ++i) names.push_back(parent->GetChild(i)->gameObject()->name());
        return names;
    }

    platform::harness::TestRuntime t;
    Handle<platform::GameObject> object;
    platform::Ref<platform::Mesh> shared;
};

TEST_F(VertexHandles, OnlyStrictlyCloserVerticesShareAGroup) {
    // The same constant serves as the threshold and as a coordinate, so the first case has a
    // distance equal to the threshold with no rounding between them.
    const float d = 0.1f;
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        std::vector<int32_t> groups;
    };
    // Groups are numbered in the order in which their first vertex appears. In the third case
    // point 2 lies 0.05 from point 0 and joins group 0, and point 3 lies 0.05 from point 1 and
    // joins group 1. No points give no groups.
    const Case cases[] = {
        {"exactly the threshold apart", {{0, 0, 0}, {d, 0, 0}}, {0, 1}},
        {"closer", {{0, 0, 0}, {0.09f, 0, 0}}, {0, 0}},
        {"the first close group wins", {{0, 0, 0}, {1, 0, 0}, {0.05f, 0, 0}, {1, 0.05f, 0}}, {0, 1, 0, 1}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::debug::PaintVertices::GroupIndices(c.points, d), c.groups) << c.name;
}

TEST_F(VertexHandles, HandlesFollowGroupsAndMoveTheirVertices) {
    // 0.25 is exact in binary, so "exactly apart" survives the move to world space.
    Handle<game::debug::PaintVertices> tool = Tool({{0, 0, 0}, {0.25f, 0, 0}, {0.125f, 0, 0}, {0, 1, 0}});
    // Vertex 1 is exactly 0.25 from vertex 0 and gets a group of its own. Vertex 2 is 0.125 from
    // both and goes to the earlier one. Vertex 3 is far from all, so four vertices make three
    // groups.
    tool->DistThreshold = 0.25f;
    // The triangle leaves out vertex 2, which gives the normals below a vertex that belongs to no
    // face.
    shared->set_triangles({0, 1, 3});
    tool->BuildHandles();

    EXPECT_EQ(ChildNames(object->transform()), (std::vector<std::string>{"Handle_0", "Handle_1", "Handle_2"}));
    // There is one handle per vertex, not per group, in the order of the mesh's vertices. Each
    // hangs below its group's object, so moving the group takes it along.
    ASSERT_EQ(tool->HandlesTr.size(), 4u);
    EXPECT_EQ(tool->HandlesTr[2]->gameObject()->name(), "Handle_0");
    EXPECT_EQ(tool->HandlesTr[2]->parent(), tool->m_groups[0]->transform());
    // Handles stand in world space: the object's 10 plus the vertex's local 0.25.
    EXPECT_EQ(tool->HandlesTr[1]->position(), (Vector3{10.25f, 0, 0}));
    EXPECT_NE(object->GetComponent<platform::MeshFilter>()->sharedMesh, shared) << "the tool edits its own copy";

    // Moving a group moves every vertex under it; the template's mesh stays.
    tool->m_groups[0]->transform()->set_position({10.0f, 2.0f, 0.0f});
    tool->ApplyHandles();
    // The group rises by 2 in world space, and the result is turned back into local coordinates,
    // so x is 0 again and not 10. Vertex 2 keeps its distance of 0.125 from the group; vertex 1 is
    // in another group and stays put.
    EXPECT_EQ(tool->m_mesh->vertices()[0], (Vector3{0, 2, 0}));
    EXPECT_EQ(tool->m_mesh->vertices()[2], (Vector3{0.125f, 2, 0}));
    EXPECT_EQ(tool->m_mesh->vertices()[1], (Vector3{0.25f, 0, 0}));
    // The highest vertex was number 3 at y = 1. A maximum of 2 shows that the bounds are computed
    // afresh after the move.
    EXPECT_EQ(tool->m_mesh->bounds().max().y, 2.0f);
    ASSERT_EQ(tool->m_mesh->normals().size(), 4u);
    // Vertex 0 has moved above vertex 3, which turns the triangle over. Its edges are now (0.25,
    // -2, 0) and (0, -1, 0), with a cross product of z = -0.25. Before the move it was +0.25, so
    // normals left as they were would point the other way.
    EXPECT_EQ(tool->m_mesh->normals()[0], (Vector3{0, 0, -1}));
    EXPECT_EQ(tool->m_mesh->normals()[2], Vector3::zero()) << "in no triangle";
    EXPECT_EQ(shared->vertices()[0], Vector3::zero());

    // Building again replaces the handles; other children stay.
    Handle<platform::GameObject> keep = platform::GameObject::Create("Decal");
    // A child whose name does not begin with the handle prefix, standing for anything else that
    // hangs on the object.
    keep->transform()->SetParent(object->transform());
    tool->HandlePrefix = "Handle_";
    tool->BuildHandles();
    // Decal comes first because the old handles are gone and the new ones are added behind it.
    EXPECT_EQ(ChildNames(object->transform()),
              (std::vector<std::string>{"Decal", "Handle_0", "Handle_1", "Handle_2"}));
    // The list is rebuilt along with the handles. Had it only been added to, it would now hold 8
    // entries, half of them for removed objects.
    EXPECT_EQ(tool->HandlesTr.size(), 4u);

    // DestroyMe takes the handles and the tool away.
    tool->DestroyMe = true;
    // With the flag set, applying also removes the component itself, at once and without a frame
    // in between. `tool` must not be used after this call.
    tool->ApplyHandles();
    EXPECT_EQ(ChildNames(object->transform()), (std::vector<std::string>{"Decal"}));
    EXPECT_FALSE(object->GetComponent<game::debug::PaintVertices>());
}

TEST_F(VertexHandles, WhilePlayingTheToolSaysSoAndSwitchesOff) {
    ASSERT_TRUE(platform::Application::isPlaying());
    Handle<game::debug::PaintVertices> tool = Tool({{0, 0, 0}});
    // Both lines are written while Tool adds the component, before the test has run a single
    // frame.
    EXPECT_TRUE(t.log().Contains(LogType::Log, "Awake True"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "DO NOT USE ME IN PLAY MODE!"));
    EXPECT_FALSE(tool->enabled());
    EXPECT_FALSE(tool->ShowPoints);
    EXPECT_FALSE(tool->DestroyMe);
    // Two frames give a tool that was still active the chance to build handles or swap in its own
    // mesh copy, which the next two checks would notice.
    t.StepFrames(2);
    EXPECT_EQ(object->transform()->childCount(), 0);
    EXPECT_EQ(object->GetComponent<platform::MeshFilter>()->sharedMesh, shared);
}

TEST(DesignerMarkers, Defaults) {
    // Comes first because the objects and components below are created inside it.
    platform::harness::TestRuntime t;
    Handle<platform::GameObject> object = platform::GameObject::Create("Markers");
    EXPECT_EQ(object->AddComponent<game::DumbChildsMover>()->offset, Vector3::zero());
    EXPECT_FALSE(object->AddComponent<game::DuplicateSpriteFinder>()->actualSprite);
    EXPECT_EQ(object->AddComponent<game::GameObjectPathHelper>()->uniqueName, "");
    Handle<game::IdleObjectsDisabler> idle = object->AddComponent<game::IdleObjectsDisabler>();
    EXPECT_EQ(idle->objectsType, game::IdleObjectsType::None);
    EXPECT_TRUE(idle->_objectsWrappers.empty());
    EXPECT_TRUE(object->AddComponent<game::OrderLayerSetter>()->layer.empty());
    // Ties each name to its number, so inserting or reordering an enumerator fails here instead of
    // silently changing what a stored number means.
    const std::pair<game::IdleObjectsType, int32_t> values[] = {
        {game::IdleObjectsType::Throne, 1},       {game::IdleObjectsType::Cabinet, 2},
        {game::IdleObjectsType::Hall, 3},         {game::IdleObjectsType::Library, 4},
        {game::IdleObjectsType::GardenCenter, 5}, {game::IdleObjectsType::GardenBottom, 6},
        {game::IdleObjectsType::GardenLeft, 7},   {game::IdleObjectsType::GardenRight, 8},
    };
    for (const auto& [type, value] : values) EXPECT_EQ(static_cast<int32_t>(type), value);
    EXPECT_EQ(platform::EnumInfo<game::IdleObjectsType>::ToString(game::IdleObjectsType::GardenRight), "GardenRight");
}

}  // namespace
