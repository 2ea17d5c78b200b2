/*
 * Checks cameras and what depends on them: coordinate conversion, the choice of main camera,
 * renderer visibility, render order, pixel output, layers, copied settings and 2D lights. Each
 * test builds its scene from game objects and either calls a camera directly or steps the Runtime,
 * whose frame renders the active cameras. The fixture first sets a screen of 1000 by 2000, and the
 * expected view widths rest on that shape. Rendered pixels are read back through the active render
 * texture, or from the screen when none is active, and the PNG output is taken apart byte by byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Light2D.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // An aspect of 0.5 makes each view half as wide as it is high, so a camera of size 5 sees 10
    // units in height and 5 in width.
    void SetUp() override { Screen::Set(1000, 2000); }
    // The tag is what lets Camera::main() find the camera. The size is half the height of the
    // view.
    Handle<Camera> MakeCamera(Vector3 at, float size) {
        auto go = GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        go->transform()->set_position(at);
        auto c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    Runtime rt;
};

TEST_F(CameraTest, OrthographicWorldScreenViewportRoundTrips) {
    auto cam = MakeCamera({10.0f, 20.0f, -10.0f}, 5.0f);  // 5 x 10 units visible (aspect 0.5)
    struct Case {
        Vector3 world;
        Vector3 screen;
        Vector3 viewport;
    };
    // The last row traced: the view starts at x 7.5 and y 15, so 11 lies 3.5 / 5 = 0.7 across and
    // 19 lies 4 / 10 = 0.4 up, which is pixel 700, 800. The z of a screen or viewport point is the
    // distance from the camera, so world z -5 seen from -10 gives 5.
    const Case cases[] = {
        {{10.0f, 20.0f, 0.0f}, {500.0f, 1000.0f, 10.0f}, {0.5f, 0.5f, 10.0f}},
        {{7.5f, 15.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f}},
        {{12.5f, 25.0f, -5.0f}, {1000.0f, 2000.0f, 5.0f}, {1.0f, 1.0f, 5.0f}},
        {{11.0f, 19.0f, 0.0f}, {700.0f, 800.0f, 10.0f}, {0.7f, 0.4f, 10.0f}},
    };
    // Each row is checked in both directions; going back to the world works because z carries the
    // distance.
    for (const Case& c : cases) {
        EXPECT_EQ(cam->WorldToScreenPoint(c.world), c.screen);
        EXPECT_EQ(cam->WorldToViewportPoint(c.world), c.viewport);
        EXPECT_EQ(cam->ScreenToWorldPoint(c.screen), c.world);
        EXPECT_EQ(cam->ViewportToWorldPoint(c.viewport), c.world);
    }
    const Ray r = cam->ScreenPointToRay({500.0f, 1000.0f, 0.0f});
    EXPECT_EQ(r.direction(), Vector3::forward());
    // The ray starts 0.3 in front of the camera, at z -9.7, and not at the camera itself.
    EXPECT_EQ(r.origin(), Vector3(10.0f, 20.0f, -10.0f + 0.3f));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    // This camera is created first but has no MainCamera tag, so it must be passed over.
    auto plain = GameObject::Create("ui")->AddComponent<Camera>();
    auto first = MakeCamera({}, 5.0f);
    auto second = MakeCamera({}, 5.0f);
    EXPECT_EQ(Camera::main(), first);
    first->set_enabled(false);
    // Disabling the first camera hands the role to the next tagged one without a frame in between;
    // with none left the result is an empty handle.
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_FALSE(Camera::main());
    (void)plain;
}

TEST_F(CameraTest, VisibilityFollowsTheView) {
    MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    auto go = GameObject::Create("sprite");
    auto r = go->AddComponent<SpriteRenderer>();
    // A hundred pixels make one unit, so the sprite reaches 0.5 to each side. The view ends at x
    // 2.5: centred at 2.9 its left edge is at 2.4 and inside, centred at 3.1 it is at 2.6 and
    // outside.
    r->sprite = Sprite::Named("apple", {100.0f, 100.0f});
    EXPECT_TRUE(r->isVisible());
    go->transform()->set_position({2.9f, 0.0f, 0.0f});  // half a unit wide: its left edge is at 2.4
    EXPECT_TRUE(r->isVisible());
    go->transform()->set_position({3.1f, 0.0f, 0.0f});
    EXPECT_FALSE(r->isVisible());
    go->transform()->set_position({0.0f, 0.0f, 0.0f});
    // The sprite is back in the middle of the view, so its being disabled is the sole reason it is
    // not visible.
    r->set_enabled(false);
    EXPECT_FALSE(r->isVisible());
}

// Only cameras that are there now count: enabled, on an active object, not destroyed; one that
// starts out on an inactive object counts once the object is switched on.
TEST_F(CameraTest, VisibilityCountsTheCamerasThereAreNow) {
    auto go = GameObject::Create("sprite");
    auto r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Named("apple", {100.0f, 100.0f});
    // With no camera in the scene, nothing counts as visible.
    EXPECT_FALSE(r->isVisible());
    auto cam = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    EXPECT_TRUE(r->isVisible());
    cam->set_enabled(false);
    EXPECT_FALSE(r->isVisible());
    cam->set_enabled(true);
    cam->gameObject()->SetActive(false);
    EXPECT_FALSE(r->isVisible());
    cam->gameObject()->SetActive(true);
    EXPECT_TRUE(r->isVisible());
    // Destruction takes effect at once, so the check below needs no frame in between.
    Object::DestroyImmediate(Handle<Object>(cam->gameObject()));
    EXPECT_FALSE(r->isVisible());

    auto late = GameObject::Create("late camera");
    late->SetActive(false);
    // The camera is added while its object is inactive, so it first counts when the object is
    // switched on.
    late->AddComponent<Camera>()->transform()->set_position({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(r->isVisible());
    late->SetActive(true);
    EXPECT_TRUE(r->isVisible());
}

TEST_F(CameraTest, RenderFillsTheTargetAndTheScreenCaptureIsAValidPng) {
    auto cam = MakeCamera({}, 5.0f);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    auto target = RenderTexture::Create(4, 2);
    auto off = GameObject::Create("offscreen")->AddComponent<Camera>();
    off->targetTexture = target;
    off->clearFlags = CameraClearFlags::SolidColor;
    off->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    int post = 0;
    Camera::onPostRender() += [&](Camera&) { ++post; };
    rt.Step();
    // Two cameras render in the frame, one to the screen and one to the texture, and the callback
    // hears both.
    EXPECT_EQ(post, 2);
    EXPECT_EQ(target->RenderCount(), 1);
    // A camera with a target takes its pixel size from the target, not from the 1000 pixel wide
    // screen.
    EXPECT_EQ(off->pixelWidth(), 4);

    auto tex = Texture2D::Create(4, 2);
    // ReadPixels copies from the active render texture; with nullptr it reads the screen, which
    // the first camera filled with red.
    RenderTexture::set_active(target);
    tex->ReadPixels(Rect{0, 0, 4, 2}, 0, 0);
    EXPECT_EQ(tex->GetPixel32(3, 1), Color32(0, 0, 255, 255));
    RenderTexture::set_active(nullptr);
    tex->ReadPixels(Rect{0, 0, 4, 2}, 0, 0);
    EXPECT_EQ(tex->GetPixel32(0, 0), Color32(255, 0, 0, 255));

    // Blits and clears land in the target and are counted.
    auto copy = RenderTexture::Create(2, 1);
    Graphics::Blit(*target, *copy);
    EXPECT_EQ(copy->GetPixel32(1, 0), Color32(0, 0, 255, 255));
    // GL::Clear works on the active texture, so the copy must be made active first. That adds to
    // its clear count and leaves the blit count at 1.
    RenderTexture::set_active(copy);
    GL::Clear(true, true, Color(0.0f, 1.0f, 0.0f, 1.0f));
    RenderTexture::set_active(nullptr);
    EXPECT_EQ(copy->GetPixel32(0, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(copy->BlitCount(), 1);
    EXPECT_EQ(copy->ClearCount(), 1);

    // Texture rows count from the bottom and PNG rows from the top, so y 1 of two rows becomes the
    // first scan line.
    tex->SetPixel32(0, 1, Color32(1, 2, 3, 4));  // top-left in the file
    const std::vector<uint8_t> png = tex->EncodeToPNG();
    const std::vector<uint8_t> sig = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(sig.begin(), sig.end(), png.begin()));
    // Walk the chunks: lengths, CRCs, and the stored deflate stream's raw scan lines.
    size_t pos = 8;
    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    // A chunk is at least 12 bytes long: four each for length, type and CRC. With less than that
    // left, there is no further chunk to read.
    while (pos + 12 <= png.size()) {
        // PNG numbers are big-endian. The bytes are widened to uint32_t first, since shifting a
        // promoted int left by 24 could run into its sign bit.
        const uint32_t len = (uint32_t{png[pos]} << 24) | (uint32_t{png[pos + 1]} << 16) | (uint32_t{png[pos + 2]} << 8) | png[pos + 3];
        const std::string type(png.begin() + static_cast<long>(pos + 4), png.begin() + static_cast<long>(pos + 8));
        // The CRC covers the type and the data but not the length field, hence the start at pos +
        // 4 and the four extra bytes.
        const std::span<const uint8_t> body(png.data() + pos + 4, len + 4);
        const size_t c = pos + 8 + len;
        const uint32_t crc = (uint32_t{png[c]} << 24) | (uint32_t{png[c + 1]} << 16) | (uint32_t{png[c + 2]} << 8) | png[c + 3];
        EXPECT_EQ(crc, Png::Crc32(body)) << type;
        // Assigning instead of appending is enough because the list of types below allows a single
        // IDAT chunk.
        if (type == "IDAT") idat.assign(png.begin() + static_cast<long>(pos + 8), png.begin() + static_cast<long>(pos + 8 + len));
        types.push_back(type);
        pos = c + 4;
    }
    // The walk must end exactly at the last byte, so nothing trails the IEND chunk.
    EXPECT_EQ(pos, png.size());
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Two bytes of zlib header, five of stored block header, two rows of a filter byte plus 4
    // pixels of 4 bytes, and a four-byte checksum: 2 + 5 + 34 + 4 = 45. It is an ASSERT because
    // the fixed offsets below depend on it.
    ASSERT_EQ(idat.size(), 2u + 5u + 2u * (1u + 16u) + 4u);
    EXPECT_EQ(idat[0], 0x78);
    // The zlib format requires its first two bytes, read as one big-endian number, to be a
    // multiple of 31.
    EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);
    // Skipping the 2 + 5 header bytes and the four checksum bytes leaves the plain scan lines.
    const std::vector<uint8_t> raw(idat.begin() + 7, idat.end() - 4);
    EXPECT_EQ(raw[0], 0);  // filter byte
    EXPECT_EQ(std::vector<uint8_t>(raw.begin() + 1, raw.begin() + 5), (std::vector<uint8_t>{1, 2, 3, 4}));
    const uint32_t adler = Png::Adler32(raw);
    // The checksum is stored big-endian, so the last byte is its lowest one.
    EXPECT_EQ(idat[idat.size() - 1], static_cast<uint8_t>(adler));
    // Well-known check values tie both checksums to their standards; the comparisons above use the
    // library's own functions and could not show an error shared with the encoder.
    EXPECT_EQ(Png::Adler32(std::vector<uint8_t>{'W', 'i', 'k', 'i', 'p', 'e', 'd', 'i', 'a'}), 0x11E60398u);
    EXPECT_EQ(Png::Crc32(std::vector<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

// The frame's render pass goes by object and component order, whatever order the cameras woke
// in, skips inactive objects and disabled cameras, and leaves out one that an earlier camera's
// render destroyed.
TEST_F(CameraTest, FrameRendersGoInObjectOrderAndSkipWhatAnEarlierRenderRemoved) {
    auto first = GameObject::Create("first");
    auto second = GameObject::Create("second");
    auto third = GameObject::Create("third");
    auto late = second->AddComponent<Camera>();  // wakes first, on the second object
    auto early = first->AddComponent<Camera>();
    auto alsoFirst = first->AddComponent<Camera>();
    auto hidden = third->AddComponent<Camera>();
    third->SetActive(false);
    std::vector<Camera*> order;
    Handle<GameObject> doomed;
    // In the first frame doomed is empty and nothing is destroyed. In the second, the object
    // holding late goes away after alsoFirst has rendered, while the pass is still under way.
    Camera::onPostRender() += [&](Camera& c) {
        order.push_back(&c);
        if (&c == alsoFirst.Get() && doomed) Object::DestroyImmediate(doomed);
    };
    rt.Step();
    EXPECT_EQ(order, (std::vector<Camera*>{early.Get(), alsoFirst.Get(), late.Get()}));

    order.clear();
    early->set_enabled(false);
    third->SetActive(true);
    doomed = second;
    rt.Step();
    // early is disabled and late was destroyed before its turn, while hidden renders now that its
    // object is active.
    EXPECT_EQ(order, (std::vector<Camera*>{alsoFirst.Get(), hidden.Get()}));
}

TEST_F(CameraTest, ScreenshotWrittenAtTheRenderPhase) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("present_capture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The relative file name given below is resolved against this path.
    FileRoots::SetPersistentDataPath(dir.string());
    Screen::Set(8, 8);
    ScreenCapture::CaptureScreenshot("shot.png");  // outside a frame: at once
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
    // The pixel data is stored uncompressed, so the file size depends on the dimensions and not on
    // what is in the picture.
    EXPECT_EQ(std::filesystem::file_size(dir / "shot.png"), Texture2D::Create(8, 8)->EncodeToPNG().size());
    std::filesystem::remove_all(dir);
}

TEST_F(CameraTest, LayerAndSortingTables) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Board"), -1);
    LayerMask::SetLayerName(8, "Board");
    // A name without a layer adds no bit: 256 for Board and 32 for UI remain.
    EXPECT_EQ(LayerMask::GetMask({"Board", "UI", "Nope"}), (1 << 8) | (1 << 5));
    SortingLayer::SetLayers({"Background", "Default", "Chips", "UI"});
    // The value is the position in the list, counted from 0. The id is something else: Default
    // stands at position 1 but has id 0.
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Chips"), 2);
    auto r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    r->set_sortingLayerName("Chips");
    EXPECT_EQ(SortingLayer::IDToName(r->sortingLayerID()), "Chips");
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
}

TEST_F(CameraTest, CopyTakesTheSettingsAndARenderKeepsWhatItDrew) {
    auto board = MakeCamera({3.0f, 4.0f, -10.0f}, 2.0f);  // a view 2 wide and 4 high
    board->depth = 2.0f;
    board->cullingMask = 1 << 9;
    board->clearFlags = CameraClearFlags::SolidColor;
    board->backgroundColor = Color(0.5f, 0.25f, 1.0f, 1.0f);
    board->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    // An aspect set by hand replaces the one taken from the screen, and CopyFrom carries it over.
    board->set_aspect(2.0f);
    auto copy = GameObject::Create("copy")->AddComponent<Camera>();
    copy->CopyFrom(*board);
    EXPECT_EQ(copy->orthographicSize, 2.0f);
    EXPECT_EQ(copy->depth, 2.0f);
    EXPECT_EQ(copy->cullingMask, 1 << 9);
    EXPECT_EQ(copy->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(copy->backgroundColor, board->backgroundColor);
    EXPECT_EQ(copy->rect, board->rect);
    EXPECT_EQ(copy->aspect(), 2.0f);
    EXPECT_EQ(copy->transform()->position(), Vector3::zero());  // the transform is not a setting

    LayerMask::SetLayerName(9, "Sorting");
    // Back to 0.5, so that the view spans x 2 to 4 and y 2 to 6 for the sprites below; an aspect
    // of 2 would widen it to 8 units.
    board->set_aspect(0.5f);
    // The renderer is returned so that a caller can disable it or reach its object.
    const auto sprite = [&](const char* name, Vector3 at, int32_t layer) {
        auto go = GameObject::Create(name);
        go->transform()->set_position(at);
        go->set_layer(layer);
        auto r = go->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Named(name);
        return r;
    };
    sprite("drawn", {3.0f, 4.0f, 0.0f}, 9);
    sprite("edge", {3.9f, 5.5f, 0.0f}, 9);  // overlaps the view's corner
    // Each sprite from here on fails for one reason: a layer outside the mask, a place beyond x 4,
    // a disabled renderer, an inactive object.
    sprite("culled", {3.0f, 4.0f, 0.0f}, 0);
    sprite("outside", {9.0f, 4.0f, 0.0f}, 9);
    sprite("disabled", {3.0f, 4.0f, 0.0f}, 9)->set_enabled(false);
    sprite("inactive", {3.0f, 4.0f, 0.0f}, 9)->gameObject()->SetActive(false);
    auto maskObject = GameObject::Create("mask");
    maskObject->set_layer(9);
    maskObject->AddComponent<SpriteMask>()->sprite = Sprite::Named("mask");
    board->Render();
    std::vector<std::string> drawn;
    for (const auto& r : board->LastDrawn()) drawn.push_back(r->gameObject()->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"drawn", "edge"}));
    // An empty mask lets no layer through, and the new render replaces the earlier list instead of
    // adding to it.
    board->cullingMask = 0;
    board->Render();
    EXPECT_TRUE(board->LastDrawn().empty());
}

TEST_F(CameraTest, GlobalLightPerSortingLayerAndItsTweens) {
    auto sun = GameObject::Create("sun")->AddComponent<Light2D>();
    sun->lightType = Light2D::LightType::Global;
    // A global light serves just the sorting layers it lists, which is why UI has none below.
    sun->targetSortingLayers = {"Default", "Chips"};
    auto lamp = GameObject::Create("lamp")->AddComponent<Light2D>();
    EXPECT_EQ(Light2D::GlobalFor("Chips"), sun);
    EXPECT_FALSE(Light2D::GlobalFor("UI"));
    EXPECT_EQ(Light2D::All().size(), 2u);
    DOIntensity(*sun, 0.25f, 0.2f);
    DOColor(*lamp, Color(1, 0, 0, 1), 0.2f);
    // Ten frames of 0.02 s cover the 0.2 s tweens, which must land exactly on their end values.
    rt.StepFrames(10);
    EXPECT_EQ(sun->intensity, 0.25f);
    EXPECT_EQ(lamp->color, Color(1, 0, 0, 1));
    // A disabled light no longer answers for its layers.
    sun->set_enabled(false);
    EXPECT_FALSE(Light2D::GlobalFor("Chips"));
}

}  // namespace
}  // namespace platform
