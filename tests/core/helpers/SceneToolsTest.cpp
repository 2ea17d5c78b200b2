// The designer behaviours and tools: pyramid layout, frame-rate label, tutorial highlights,
// removing children, clipboard and build information.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/BuildInfo.h"
#include "core/helpers/SceneTools.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/json/Json.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"

using namespace game;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

namespace {

// Puts small scene behaviours and tools to work on real objects, then reads back positions, label
// text, sorting layers, child counts or logs. Each test creates its runtime before its first
// object, adds the component under test, and steps frames where the effect is not immediate. The
// Child record describes one entry of a pyramid row: whether it is active and whether it asks the
// layout to ignore it.
struct Child {
    bool active = true;
    bool ignored = false;
};

TEST(PyramidLayoutTest, ChildrenSpreadAroundTheCentreWithTheMiddleHighest) {
    // A child's place follows from its distance k to the middle of the row: x is k * 100 and y is
    // -|k| * 50. With four children k runs -1.5, -0.5, 0.5, 1.5, so the first lands at (-150,
    // -75). Inactive and ignored children are not counted, so three with one left out are placed
    // like two, at k -0.5 and 0.5.
    const struct {
        std::vector<Child> children;
        std::vector<Vector3> positions;  // of every child; left-out ones stay at (7, 7)
    } cases[] = {
        {{{}, {}, {}}, {{-100, -50, 0}, {0, 0, 0}, {100, -50, 0}}},
        {{{}, {}, {}, {}}, {{-150, -75, 0}, {-50, -25, 0}, {50, -25, 0}, {150, -75, 0}}},
        {{{}}, {{0, 0, 0}}},
        {{{}, {false}, {}}, {{-50, -25, 0}, {7, 7, 0}, {50, -25, 0}}},
        {{{}, {true, true}, {}}, {{-50, -25, 0}, {7, 7, 0}, {50, -25, 0}}},
    };
    platform::harness::TestRuntime runtime;
    for (const auto& c : cases) {
        auto parent = GameObject::Create("row", platform::TransformKind::Rect);
        std::vector<Handle<GameObject>> made;
        for (const Child& child : c.children) {
            auto go = GameObject::Create("item", platform::TransformKind::Rect);
            go->transform()->SetParent(parent->transform());
            // Set after the parent, because the position is relative to it. The value (7, 7) is
            // one the layout never produces here, so a child that was left out can be recognised.
            go->transform()->set_localPosition({7, 7, 0});
            if (child.ignored) go->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
            go->SetActive(child.active);
            made.push_back(go);
        }
        auto layout = parent->AddComponent<PyramidLayout>();
        layout->xOffset = 100;
        layout->yOffset = 50;
        // The offsets were assigned after the component was added, so a layout pass is run by hand
        // to apply them.
        layout->CalculateLayoutInputHorizontal();
        for (size_t i = 0; i < made.size(); ++i) {
            const Vector3 p = made[i]->transform()->localPosition();
            EXPECT_FLOAT_EQ(p.x, c.positions[i].x) << c.children.size() << " children, #" << i;
            EXPECT_FLOAT_EQ(p.y, c.positions[i].y) << c.children.size() << " children, #" << i;
        }
        EXPECT_FLOAT_EQ(layout->preferredWidth(), 0.0f) << "reports no size of its own";
    }
}

TEST(PyramidLayoutTest, EnablingLaysOutAndAnEmptyObjectDrivesNothing) {
    platform::harness::TestRuntime runtime;
    auto parent = GameObject::Create("row", platform::TransformKind::Rect);
    auto layout = parent->AddComponent<PyramidLayout>();
    EXPECT_TRUE(layout->drivenChildren().empty());
    for (int i = 0; i < 2; ++i)
        GameObject::Create("item", platform::TransformKind::Rect)->transform()->SetParent(parent->transform());
    // The children and the offset arrive after the layout was added; switching it off and on again
    // is what makes it pick them up. Two children at offset 10 sit at -5 and 5.
    layout->xOffset = 10;
    layout->set_enabled(false);
    layout->set_enabled(true);
    EXPECT_EQ(layout->drivenChildren().size(), 2u);
    EXPECT_FLOAT_EQ(parent->transform()->GetChild(0)->localPosition().x, -5.0f);
}

// Gives the runtime a fixed frame length of one over the rate, in seconds: a rate of 20 makes each
// frame 0.05 long.
platform::harness::HarnessConfig AtRate(float rate) {
    platform::harness::HarnessConfig config;
    config.runtime.frameDelta = 1.0 / static_cast<double>(rate);
    return config;
}

TEST(FPSDisplayRatesTest, WaitsForASecondThenColoursTheRate) {
    // The rate is shown rounded, but the milliseconds come from the unrounded value: 28.9 shows as
    // 29 with 1000 / 28.9 = 34.6. The cases sit close to the colour changes: 29.5 shows as 30 in
    // the top colour, 28.9 takes the middle one, and 14.9 shows as 15 yet takes the lowest.
    const struct {
        float rate;
        const char* text;
    } cases[] = {
        {60.0f, "<color=#3F9A43><b>FPS: 60</b> (16.7 ms)</color>"},
        {20.0f, "<color=#B97A27><b>FPS: 20</b> (50.0 ms)</color>"},
        {28.9f, "<color=#B97A27><b>FPS: 29</b> (34.6 ms)</color>"},
        {29.5f, "<color=#3F9A43><b>FPS: 30</b> (33.9 ms)</color>"},
        {14.9f, "<color=#D43131><b>FPS: 15</b> (67.1 ms)</color>"},
    };
    for (const auto& c : cases) {
        // The frame length is fixed when the runtime is built, so each rate needs a runtime of its
        // own.
        platform::harness::TestRuntime runtime(AtRate(c.rate));
        auto go = GameObject::Create("fps");
        auto label = go->AddComponent<platform::TextLabel>();
        auto display = go->AddComponent<FPSDisplay>();
        display->FPS = label;
        // Half a second is still within the first second, during which the label holds the waiting
        // text.
        runtime.StepSeconds(0.5);
        EXPECT_EQ(label->text(), FPSDisplay::wait) << c.rate;
        // Long enough for the smoothing to settle on the steady rate.
        runtime.StepSeconds(10.0);
        while (platform::Time::frameCount() % 3 != 0) runtime.Step();
        // Read at a frame number divisible by three, which the loop above steps to.
        EXPECT_EQ(label->text(), c.text) << c.rate;
    }
}

TEST(TutorialObjectTest, LiftsItsCanvasAndDoesNothingWithoutOne) {
    platform::harness::TestRuntime runtime;
    auto withCanvas = GameObject::Create("button", platform::TransformKind::Rect);
    auto canvas = withCanvas->AddComponent<platform::Canvas>();
    // Adding the component is enough to lift the canvas; no frame has to pass.
    auto highlight = withCanvas->AddComponent<TutorialObject>();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 200);
    EXPECT_EQ(canvas->sortingLayerName, "UI");
    highlight->SetOverride(false);
    EXPECT_FALSE(canvas->overrideSorting);

    auto bare = GameObject::Create("plain", platform::TransformKind::Rect);
    auto none = bare->AddComponent<TutorialObject>();
    // Must neither fail nor add a canvas to an object that has none.
    none->SetOverride(true);
    EXPECT_EQ(bare->GetComponent<platform::Canvas>(), nullptr);
}

TEST(TutorialSpriteObjectTest, ActiveRenderersGoToTheUiLayerAndBackWhenRemoved) {
    platform::harness::TestRuntime runtime;
    auto house = GameObject::Create("house");
    auto own = house->AddComponent<platform::SpriteRenderer>();
    auto roof = GameObject::Create("roof");
    roof->transform()->SetParent(house->transform());
    auto roofRenderer = roof->AddComponent<platform::SpriteRenderer>();
    auto hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(house->transform());
    auto hiddenRenderer = hidden->AddComponent<platform::SpriteRenderer>();
    // Switched off before Init runs, so its renderer is skipped both when the layer is raised and
    // when it is put back.
    hidden->SetActive(false);

    auto highlight = house->AddComponent<TutorialSpriteObject>();
    highlight->Init();
    EXPECT_EQ(own->sortingLayerName(), "UI");
    EXPECT_EQ(roofRenderer->sortingLayerName(), "UI");
    EXPECT_EQ(hiddenRenderer->sortingLayerName(), "Default");
    // Removes only the component; the house and its renderers stay. Removal assigns the fixed
    // layer MetaObjectsDynamic to the renderers that Init moved, not a layer remembered from
    // before.
    platform::Object::DestroyImmediate(Handle<platform::Object>(highlight.Get()));
    EXPECT_EQ(own->sortingLayerName(), "MetaObjectsDynamic");
    EXPECT_EQ(roofRenderer->sortingLayerName(), "MetaObjectsDynamic");
    EXPECT_EQ(hiddenRenderer->sortingLayerName(), "Default");

    auto never = roof->AddComponent<TutorialSpriteObject>();
    platform::Object::DestroyImmediate(Handle<platform::Object>(never.Get()));
    EXPECT_EQ(roofRenderer->sortingLayerName(), "MetaObjectsDynamic") << "without Init nothing changes";
}

TEST(TransformExtensionTest, DestroyChildsAtOnceOrAtTheEndOfTheFrame) {
    platform::harness::TestRuntime runtime;
    auto parent = GameObject::Create("list");
    // A parent without children is accepted and nothing happens.
    TransformExtension::DestroyChilds(*parent->transform());
    for (int i = 0; i < 3; ++i) GameObject::Create("row")->transform()->SetParent(parent->transform());
    TransformExtension::DestroyChilds(*parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 3) << "deferred while playing";
    runtime.Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);

    for (int i = 0; i < 2; ++i) GameObject::Create("row")->transform()->SetParent(parent->transform());
    // The extra argument asks for removal at once, so the count is 0 without a frame in between.
    TransformExtension::DestroyChilds(*parent->transform(), true);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(SceneToolsTest, ExitQuitsOutsideTheEditorAndTheClipboardTakesText) {
    platform::harness::TestRuntime runtime;
    // The request count is static and may already be above zero, so the test compares against its
    // starting value.
    const int before = platform::Application::QuitRequests();
    GameObject::Create("exit")->AddComponent<ApplicationExit>();
    runtime.Step();
    EXPECT_EQ(platform::Application::QuitRequests(), before + 1);
    platform::Application::set_isEditor(true);
    GameObject::Create("exit")->AddComponent<ApplicationExit>();
    runtime.Step();
    EXPECT_EQ(platform::Application::QuitRequests(), before + 1);
    // The editor flag is static too; left on, it would change how later tests behave.
    platform::Application::set_isEditor(false);

    TextExtension::CopyToClipboard("device-42");
    EXPECT_EQ(platform::Clipboard::text(), "device-42");
    // In this build the git helpers give empty text, for the branch name as well as for a direct
    // call.
    EXPECT_TRUE(GitHelper::GetBranchName().empty());
    EXPECT_TRUE(GitHelper::CallGit("status").empty());
}

TEST(SceneToolsTest, LoadSceneReplacesTheLoadedScenes) {
    platform::harness::TestRuntime runtime;
    // The function builds the scene's content when it is loaded, so the root's presence proves
    // that the load took place.
    platform::SceneManager::RegisterScene("Meta", [] { GameObject::Create("meta root"); });
    auto loader = GameObject::Create("loader");
    // The scene name is assigned after the component is added, which works because the load does
    // not need it before the next frame.
    loader->AddComponent<LoadScene>()->Scene = "Meta";
    runtime.StepFrames(2);
    EXPECT_TRUE(GameObject::Find("meta root"));
    EXPECT_FALSE(GameObject::Find("loader"));
}

TEST(DevHelperTest, AppVersionFromTheBuiltInResource) {
    platform::harness::TestRuntime runtime;
    // Without the resource the version is -1, and the same holds for text that cannot be parsed,
    // which also logs an error. Neither failure is remembered, or the 57 registered next could not
    // be read.
    EXPECT_EQ(DevHelper::GetAppVersion(), -1);
    platform::Resources::RegisterText("dev_version", "not json");
    EXPECT_EQ(DevHelper::GetAppVersion(), -1);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "dev_version"));
    platform::Resources::RegisterText("dev_version", R"({"ver": 57, "commit": "abc123"})");
    EXPECT_EQ(DevHelper::GetAppVersion(), 57);
    platform::Resources::RegisterText("dev_version", R"({"ver": 58})");
    EXPECT_EQ(DevHelper::GetAppVersion(), 57) << "kept once read";

    // Load reads the resource afresh and so sees 58, while GetAppVersion still holds 57. A commit
    // missing from the text becomes an empty string.
    const DevVerInfo info = DevVerInfo::Load();
    EXPECT_EQ(info.ver, 58);
    EXPECT_EQ(info.commit, "");
    DevVerInfo record;
    record.ver = 3;
    record.commit = "f00d";
    // The text is compared exactly, so the order of the fields and the absence of spaces are part
    // of the check.
    EXPECT_EQ(platform::JsonUtility::ToJson(record), R"({"ver":3,"commit":"f00d"})");
}

}  // namespace
