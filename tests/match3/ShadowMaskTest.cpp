// The field's shadow mask: one instance per scene, parts listed while switched on, one bake at
// level ready from a copy of the board camera into a released texture read back into the mask's
// sprite, hidden under dialogues, and a board camera it cannot bake from.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/engine/GameCamera.h"
#include "match3/ShadowMask.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::Project;
using game::ShadowMask;
using game::ShadowMaskPart;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;

// Scene with a board camera of known view and a scaled parent for the mask. The tests drive the
// mask through the project's LevelReady and DialogueShow events and read the result from its
// camera, texture and sprite.
class ShadowMaskTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Gives the view its 720 / 1280 aspect and the baked texture its size.
        platform::Screen::Set(720, 1280);
        cameraObject = GameObject::Create("BoardCamera");
        cameraObject->transform()->set_position({1.5f, -2.0f, -10.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;  // a view 5.625 wide and 10 high around (1.5, -2)
        camera->depth = 3.0f;
        camera->clearFlags = platform::CameraClearFlags::SolidColor;
        auto gameCamera = cameraObject->AddComponent<game::GameCamera>();
        gameCamera->_controlSize = false;
        // The bake finds the board camera through the registry; emptying this entry is one of the
        // failing cases below.
        registry->GameCamera = gameCamera;
        // The mask lies under a scaled parent, as under a scaled board root.
        maskParent = GameObject::Create("FieldRoot");
        // The three factors differ so that the bake has to undo each axis by itself to reach world
        // scale 1.
        maskParent->transform()->set_localScale({2.0f, 4.0f, 0.5f});
    }

    // The parent is set without keeping the world pose, so the mask starts out with the parent's
    // scale. The component is added last, when the object already hangs in its place.
    Handle<ShadowMask> MakeMask(const char* name = "ShadowMask") {
        auto go = GameObject::Create(name);
        go->transform()->SetParent(maskParent->transform(), false);
        return go->AddComponent<ShadowMask>();
    }

    // A slot view with its sprite and part, at a world position.
    Handle<ShadowMaskPart> MakePart(const char* name, Vector3 at) {
        // The sprite is there before the part is added and validated. The part starts unlisted: a
        // test has to call Toggle(true) while a mask exists.
        auto go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto sprite = go->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = platform::Sprite::Named(name);
        auto part = go->AddComponent<ShadowMaskPart>();
        part->OnValidate();
        return part;
    }

    // Counts the sprite masks on the mask's own object, which shows a repeated bake that added a
    // second one.
    static int MaskCount(const Handle<ShadowMask>& mask) {
        return static_cast<int>(mask->gameObject()->GetComponents<platform::SpriteMask>().size());
    }

    // Names of what the bake camera drew in its latest render, in drawing order. It reads the
    // camera, not the list of parts, so it is meaningful only after a bake.
    std::vector<std::string> Drawn(const Handle<ShadowMask>& mask) const {
        std::vector<std::string> names;
        for (const auto& r : mask->RenderCamera()->LastDrawn()) names.push_back(r->gameObject()->name());
        return names;
    }

    Handle<GameObject> cameraObject;
    Handle<platform::Camera> camera;
    Handle<GameObject> maskParent;
};

TEST_F(ShadowMaskTest, TheBakeDrawsTheListedPartsFromACopyOfTheBoardCameraIntoTheMasksSprite) {
    auto mask = MakeMask();
    auto near = MakePart("near", {1.0f, -1.0f, 0.0f});
    auto far = MakePart("far", {2.5f, 1.5f, 0.0f});
    // The view spans x from -1.3125 to 4.3125 and y from -7 to 3, so x = 40 is far outside while
    // the two parts above are inside.
    auto outside = MakePart("outside", {40.0f, 0.0f, 0.0f});  // listed, out of the view
    // It stands at the very centre of the view, so only the layer filter can keep it out of the
    // picture.
    auto plain = GameObject::Create("plain");                 // a board sprite without a part
    plain->transform()->set_position({1.5f, -2.0f, 0.0f});
    plain->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("plain");
    near->Toggle(true);
    far->Toggle(true);
    outside->Toggle(true);

    // The bake runs inside this call: the results are read below without a frame in between, so
    // the parts have to be listed before it.
    Project::LevelReady().Invoke();

    ASSERT_TRUE(mask->IsBaked());
    // The mask stands at world scale 1 on the board camera's point of the plane.
    EXPECT_EQ(mask->transform()->lossyScale(), Vector3::one());
    EXPECT_EQ(mask->transform()->position(), Vector3(1.5f, -2.0f, 0.0f));

    auto camObj = mask->CameraObject();
    EXPECT_EQ(camObj->name(), "ShadowMaskCamera");
    EXPECT_EQ(camObj->transform()->parent(), cameraObject->transform());
    // With no offset from its parent the copy looks from exactly the board camera's position.
    EXPECT_EQ(camObj->transform()->localPosition(), Vector3::zero());
    auto rendCam = mask->RenderCamera();
    EXPECT_EQ(rendCam->gameObject(), camObj.Get());
    EXPECT_EQ(rendCam->orthographicSize, 5.0f);
    EXPECT_EQ(rendCam->depth, 3.0f);
    EXPECT_EQ(rendCam->clearFlags, platform::CameraClearFlags::SolidColor);
    // The camera sees this one layer, so listed parts have to be on it while the bake renders.
    EXPECT_EQ(rendCam->cullingMask, platform::LayerMask::GetMask({"Sorting"}));
    // An unknown layer name would give an empty mask on both sides of the comparison above, and it
    // would still pass.
    EXPECT_NE(rendCam->cullingMask, 0);
    // Alpha 0 leaves the pixels no part covers transparent.
    EXPECT_EQ(rendCam->backgroundColor, platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Disabled and still rendered once: the picture comes from an explicit render, and the frame
    // loop never repeats it.
    EXPECT_FALSE(rendCam->enabled());
    EXPECT_EQ(rendCam->RenderCount(), 1);

    // Only the listed parts in view were drawn, and every part is back on the default layer.
    EXPECT_EQ(Drawn(mask), (std::vector<std::string>{"near", "far"}));
    for (const auto& part : {near, far, outside}) EXPECT_EQ(part->gameObject()->layer(), 0);

    auto target = rendCam->targetTexture;
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 720);
    EXPECT_EQ(target->height(), 1280);
    EXPECT_EQ(target->depth(), 32);
    EXPECT_EQ(target->RenderCount(), 1);
    // The camera keeps its handle to the target, but the target's memory is released once the
    // pixels are read back.
    EXPECT_FALSE(target->IsCreated());
    // The read-back makes no lasting change to the active render target, which later drawing would
    // otherwise go to.
    EXPECT_FALSE(platform::RenderTexture::active());

    ASSERT_TRUE(mask->Mask());
    const auto sprite = mask->Mask()->sprite;
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 720);
    EXPECT_EQ(sprite->texture->height(), 1280);
    EXPECT_EQ(sprite->rect, platform::Rect(0.0f, 0.0f, 720.0f, 1280.0f));
    EXPECT_EQ(sprite->pivot, platform::Vector2(0.5f, 0.5f));
    // At 128 pixels per unit the sprite is 720 / 128 = 5.625 wide and 1280 / 128 = 10 high, the
    // camera's view exactly.
    EXPECT_EQ(sprite->pixelsPerUnit, 128.0f);  // 1280 / 5 * 0.5: the sprite covers the view
    const auto& m = *mask->Mask();
    // The mask is limited to sorting orders between 0 and 5 of the default sorting layer.
    EXPECT_TRUE(m.isCustomRangeActive);
    EXPECT_EQ(m.backSortingLayerID, platform::SortingLayer::NameToID("Default"));
    EXPECT_EQ(m.frontSortingLayerID, platform::SortingLayer::NameToID("Default"));
    EXPECT_EQ(m.backSortingOrder, 0);
    EXPECT_EQ(m.frontSortingOrder, 5);
}

TEST_F(ShadowMaskTest, PartsAreListedPerSwitchAndNothingChangesWithoutAMask) {
    auto part = MakePart("slot", {0.0f, 0.0f, 0.0f});
    auto other = MakePart("other", {0.0f, 0.0f, 0.0f});
    // No mask yet: no switch touches the part, not even its enabled state.
    part->Toggle(false);
    EXPECT_TRUE(part->enabled());
    // Disabled by hand first, so that a Toggle(true) that took effect without a mask would show.
    other->set_enabled(false);
    other->Toggle(true);
    EXPECT_FALSE(other->enabled());

    // A mask made later does not pick up switches that came before it.
    auto mask = MakeMask();
    EXPECT_TRUE(mask->Parts().empty());
    struct Step {
        Handle<ShadowMaskPart> part;
        bool on;
        std::vector<Handle<ShadowMaskPart>> listed;
    };
    // The steps build on each other, so their order matters. At the fourth the list is part,
    // other, part; removing the first match leaves other, part, where removing all matches would
    // leave only other.
    const Step steps[] = {
        {part, true, {part}},
        {other, true, {part, other}},
        {part, true, {part, other, part}},  // switched on twice: listed twice
        {part, false, {other, part}},       // off removes the first listing only
        {other, false, {part}},
        {other, false, {part}},             // off without a listing changes the list nothing
    };
    for (const Step& s : steps) {
        s.part->Toggle(s.on);
        // The enabled state follows the last switch, not the list: after the fourth step the part
        // is disabled and still listed once.
        EXPECT_EQ(s.part->enabled(), s.on) << s.part->name() << " " << s.on;
        EXPECT_EQ(mask->Parts(), s.listed) << s.part->name() << " " << s.on;
    }
}

TEST_F(ShadowMaskTest, OneBakePerLevelReadyUntilClearedAndTheMaskHiddenUnderDialogues) {
    auto mask = MakeMask();
    // The event can arrive before any bake, when there is no sprite mask to switch; it must pass
    // without harm and not stop the later bake.
    Project::DialogueShow().Invoke(true);  // nothing to hide yet
    auto first = MakePart("first", {1.0f, -1.0f, 0.0f});
    first->Toggle(true);
    Project::LevelReady().Invoke();
    auto camObj = mask->CameraObject();
    auto rendCam = mask->RenderCamera();

    // A second level ready without a clear keeps the first bake.
    auto late = MakePart("late", {1.0f, -1.0f, 0.0f});
    // Listed and at the same point as the first part, so only a skipped bake explains its absence
    // from the picture.
    late->Toggle(true);
    Project::LevelReady().Invoke();
    EXPECT_EQ(mask->CameraObject(), camObj);
    EXPECT_EQ(rendCam->RenderCount(), 1);
    EXPECT_EQ(MaskCount(mask), 1);
    EXPECT_EQ(Drawn(mask), std::vector<std::string>{"first"});

    // Each showing disables the sprite mask and each hiding enables it again, more than once in a
    // row. The bake itself is untouched.
    for (bool shown : {true, false, true, false}) {
        Project::DialogueShow().Invoke(shown);
        EXPECT_EQ(mask->Mask()->enabled(), !shown);
    }

    // Clear forgets the parts and the bake: the next level bakes with the parts listed after.
    mask->Clear();
    EXPECT_TRUE(mask->Parts().empty());
    EXPECT_FALSE(mask->IsBaked());
    auto next = MakePart("next", {2.0f, -3.0f, 0.0f});
    next->Toggle(true);
    Project::LevelReady().Invoke();
    // A frame has to pass before the old camera object and the old sprite mask are gone; the
    // handle and the counts below are read after it.
    StepFixed(1);
    EXPECT_FALSE(camObj);
    EXPECT_TRUE(mask->IsBaked());
    // The two earlier parts still stand in the view, but Clear took them off the list and nothing
    // switched them on again.
    EXPECT_EQ(Drawn(mask), std::vector<std::string>{"next"});
    EXPECT_EQ(MaskCount(mask), 1);
    // Only the new bake camera hangs under the board camera, so cameras do not pile up from level
    // to level.
    EXPECT_EQ(static_cast<int>(cameraObject->transform()->childCount()), 1);
}

TEST_F(ShadowMaskTest, ABakeWithoutPartsMakesAMaskOfAFullyTransparentPicture) {
    // A tiny screen keeps the picture at 6 * 4 = 24 pixels, few enough to check each one.
    platform::Screen::Set(6, 4);
    auto mask = MakeMask();
    Project::LevelReady().Invoke();
    ASSERT_TRUE(mask->Mask());
    EXPECT_TRUE(Drawn(mask).empty());
    const auto texture = mask->Mask()->sprite->texture;
    ASSERT_EQ(texture->GetPixels32().size(), 24u);
    for (const platform::Color32& c : texture->GetPixels32()) EXPECT_EQ(c.a, 0);
    // The sprite still covers the view's height: 4 pixels / 0.4 = 10 units.
    EXPECT_EQ(mask->Mask()->sprite->pixelsPerUnit, 0.4f);  // 4 / 5 * 0.5
}

TEST_F(ShadowMaskTest, ASecondMaskRemovesItselfAndTheInstanceLeavesCleanly) {
    // Counts are compared with these starting values, since other objects of the scene may listen
    // to the same events.
    const int readyBefore = Project::GetListenersCount("LevelReady");
    const int dialogueBefore = Project::GetListenersCount("DialogueShow");
    auto mask = MakeMask();
    auto copy = MakeMask("ShadowMask (copy)");
    auto copyObject = copy->gameObject();
    // The copy's removal shows only after a frame.
    StepFixed(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(copyObject);  // only the behaviour goes
    EXPECT_EQ(ShadowMask::Instance(), mask);
    // Exactly one more than before: the copy leaves no listener that would bake a second time.
    EXPECT_EQ(Project::GetListenersCount("LevelReady"), readyBefore + 1);

    auto part = MakePart("slot", {1.0f, -1.0f, 0.0f});
    part->Toggle(true);
    EXPECT_EQ(mask->Parts().size(), 1u);
    Project::LevelReady().Invoke();
    EXPECT_EQ(MaskCount(mask), 1);
    auto camObj = mask->CameraObject();

    // The bake camera is a child of the board camera, not of the mask, so it does not go with this
    // object by itself; the mask has to remove it along with its listeners.
    platform::Object::Destroy(platform::Handle<platform::Object>(mask->gameObject()));
    StepFixed(1);
    EXPECT_FALSE(ShadowMask::Instance());
    EXPECT_FALSE(camObj);
    EXPECT_EQ(Project::GetListenersCount("LevelReady"), readyBefore);
    EXPECT_EQ(Project::GetListenersCount("DialogueShow"), dialogueBefore);
    // With no mask left, parts switch nothing; a new mask becomes the instance.
    part->Toggle(false);
    EXPECT_TRUE(part->enabled());
    auto fresh = MakeMask("ShadowMask (next level)");
    EXPECT_EQ(ShadowMask::Instance(), fresh);
}

TEST_F(ShadowMaskTest, ABoardCameraItCannotBakeFromIsLoggedAndTheNextReadyBakesTheKeptParts) {
    // Spoil breaks one thing the bake needs from the board camera, and mend restores just that, so
    // the next case starts from a working camera.
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
    };
    // Kept aside because the first case empties the registry's entry and needs this handle to put
    // it back.
    auto gameCamera = registry->GameCamera;
    const Case cases[] = {
        {"no board camera", [&] { registry->GameCamera = {}; }, [&] { registry->GameCamera = gameCamera; }},
        {"zero-high viewport", [&] { camera->rect = {0.0f, 0.5f, 1.0f, 0.0f}; },
         [&] { camera->rect = {0.0f, 0.0f, 1.0f, 1.0f}; }},
        {"zero-wide viewport", [&] { camera->rect = {0.0f, 0.0f, 0.0f, 1.0f}; },
         [&] { camera->rect = {0.0f, 0.0f, 1.0f, 1.0f}; }},
        {"zero orthographic size", [&] { camera->orthographicSize = 0.0f; },
         [&] { camera->orthographicSize = 5.0f; }},
    };
    // Every round makes its own mask and part, so no state carries over from one failure to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = MakeMask();
        auto part = MakePart("slot", {1.0f, -1.0f, 0.0f});
        part->Toggle(true);
        c.spoil();
        // Capturing starts after the spoiling, so the count covers only what the failed bake logs.
        platform::LogCapture log;
        Project::LevelReady().Invoke();
        EXPECT_EQ(log.CountContaining(platform::LogType::Error, "no mask made"), 1) << log.Dump();
        EXPECT_FALSE(mask->IsBaked());
        EXPECT_FALSE(mask->Mask());
        EXPECT_EQ(MaskCount(mask), 0);
        // A failed bake leaves nothing half made in the scene: no camera object, no sprite mask.
        EXPECT_FALSE(GameObject::Find("ShadowMaskCamera"));
        // The part stays listed, which is why the next level ready can draw it without another
        // Toggle.
        EXPECT_EQ(mask->Parts().size(), 1u);

        c.mend();
        Project::LevelReady().Invoke();
        ASSERT_TRUE(mask->IsBaked());
        EXPECT_EQ(Drawn(mask), std::vector<std::string>{"slot"});
        // Pixels per unit come from a division by the orthographic size, so a leftover size of 0
        // would show here as infinity.
        EXPECT_TRUE(std::isfinite(mask->Mask()->sprite->pixelsPerUnit));

        // The mask must be gone before the next round, or the new one would count as a second and
        // remove itself.
        platform::Object::Destroy(platform::Handle<platform::Object>(mask->gameObject()));
        platform::Object::Destroy(platform::Handle<platform::Object>(part->gameObject()));
        StepFixed(1);
        ASSERT_FALSE(ShadowMask::Instance());
    }
}

}  // namespace
