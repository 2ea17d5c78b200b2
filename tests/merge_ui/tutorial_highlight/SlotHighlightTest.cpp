/*
 * Runs the slot highlight through showing, hiding, mask capture, autohide and killing on a 5 by 5
 * board, using templates built in code. Two builder functions make the slice and the highlight;
 * the fixture registers them by name, then adds a session, a game camera and a log capture. A test
 * obtains the highlight through CreateIfNeed and SharedInstance, calls Show or Hide, and steps the
 * runtime past the clip before reading the state. The instance is shared, so each loop over a case
 * table kills it and steps the runtime before the next case makes its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "board/engine/FieldScaler.h"
#include "board/engine/GameCamera.h"
#include "merge_ui/tutorial/HighlightMaskSlice.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::HighlightMaskSlice;
using game::SlotHighlight;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;
using platform::Vector3;
using Corner = game::FourSquaredMultislotSlicing::Corner;
using Quarters = std::array<std::string, 4>;  // TopRight, TopLeft, BottomLeft, BottomRight
using AnimState = SlotHighlight::AnimState;

// Length of both the show and the hide clip. Waits add 0.1 s, so a step of 0.6 s is past the end
// of either one.
constexpr float kClipSeconds = 0.5f;

// Gives tests a setter for the inherited started flag, so a level can be marked as running
// directly.
class StartedSession : public game::SessionAssistant {
public:
    void set_Started(bool started) { _isLevelStarted = started; }
};

// Each sprite's name is its family plus its index, which lets a test read back from the name which
// picture a quarter was given.
Handle<GameObject> BuildSlice() {
    auto root = GameObject::Create("HighlightSlice");
    auto slice = root->AddComponent<HighlightMaskSlice>();
    // For example, the stem "side_" with a count of 4 gives side_0 to side_3.
    auto pictures = [](const char* stem, int count) {
        std::vector<platform::Ref<platform::Sprite>> list;
        for (int i = 0; i < count; ++i) list.push_back(platform::Sprite::Named(stem + std::to_string(i)));
        return list;
    };
    slice->_sidePart = pictures("side_", 4);
    slice->_sidePartVerical = pictures("sideV_", 4);
    slice->_outerAnglePart = pictures("outer_", 4);
    slice->_innerAnglePart = pictures("inner_", 8);
    slice->_middlePart = pictures("middle_", 4);
    slice->_middlePartNoGradient = pictures("full_", 4);
    for (int c = 0; c < 4; ++c) {
        auto quarter = GameObject::Create("Quarter");
        quarter->transform()->SetParent(root->transform(), false);
        slice->_part.push_back(quarter->AddComponent<platform::SpriteRenderer>());
    }
    return root;
}

// The highlight with a disabled capture camera and a mask image whose parent is switched off.
Handle<GameObject> BuildHighlight() {
    auto root = GameObject::Create("SlotHighlight");
    auto highlight = root->AddComponent<SlotHighlight>();
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<game::ContentAnimator>();
    // The clips are registered under the names the highlight itself declares, and both have the
    // same length, so one wait covers a show or a hide.
    for (const char* clip : {SlotHighlight::ShowClip, SlotHighlight::HideClip})
        animator->Clips.push_back({clip, platform::AnimationClip::Make(std::string("Highlight_") + clip, kClipSeconds)});
    auto cam = GameObject::Create("CaptureCamera");
    cam->transform()->SetParent(root->transform(), false);
    highlight->_cam = cam->AddComponent<platform::Camera>();
    // Starts disabled so that finding it enabled after Show proves that Show switched it on.
    highlight->_cam->set_enabled(false);
    auto canvas = GameObject::Create("MaskCanvas");
    canvas->transform()->SetParent(root->transform(), false);
    canvas->AddComponent<platform::Canvas>();
    auto maskRoot = GameObject::Create("MaskRoot");
    maskRoot->transform()->SetParent(canvas->transform(), false);
    // The mask is shown and hidden through this parent, so tests read the parent's active flag and
    // not the image's own.
    maskRoot->SetActive(false);
    auto mask = GameObject::Create("Mask");
    mask->transform()->SetParent(maskRoot->transform(), false);
    highlight->_mask = mask->AddComponent<platform::Image>();
    // Looks the slice up by name, so "HighlightSlice" has to be registered before this builder
    // runs. SetUp registers it first.
    highlight->_maskPart = platform::Content::GetTemplate("HighlightSlice")->GetComponent<HighlightMaskSlice>();
    return root;
}

// Board scene with a controllable session, a game camera of known size and place, and a log
// capture. Errors left in the capture fail the test at tear-down.
class Highlight : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The capture test's expected texture size and sprite scale are worked out from these
        // numbers.
        platform::Screen::Set(540, 960);
        session = GameObject::Create("StartedSession")->AddComponent<StartedSession>();
        registry->SessionAssistant = session;
        auto camera = GameObject::Create("GameCamera");
        // An off-centre position and a distinct size let the capture test tell a camera copied
        // from this one from a camera left at its defaults.
        camera->transform()->set_position({2.0f, 3.0f, -10.0f});
        gameCamera = camera->AddComponent<platform::Camera>();
        gameCamera->orthographicSize = 5.4f;
        registry->GameCamera = camera->AddComponent<game::GameCamera>();
        // Registers the pair only if the slice name is not there yet, so repeated set-ups do not
        // register the same names twice.
        if (!platform::Content::Contains("HighlightSlice")) {
            platform::Content::RegisterTemplate("HighlightSlice", &BuildSlice);
            platform::Content::RegisterTemplate("SlotHighlight", &BuildHighlight);
        }
        UseTemplate(platform::Content::GetTemplate("SlotHighlight"));
        // The pool has to reread its contents after the set of templates changes; the
        // broken-template test does the same after dropping one.
        pool->RefreshContents();
        MakeGrid(5, 5);
        // Opened last, so messages logged by the set-up above are not counted.
        log.emplace();
    }
    // A sound template and script log nothing.
    void TearDown() override {
        // Checked and closed before the base class tears the scene down, so messages from that are
        // not counted either. A test that provokes errors on purpose has to clear the log before
        // it ends.
        EXPECT_EQ(log->Count(platform::LogType::Error) + log->Count(platform::LogType::Exception), 0) << log->Dump();
        log.reset();
        BoardScene::TearDown();
    }

    // Returns the existing highlight if there is one, and null if none could be made. The pointer
    // does not own it and must not be used once a kill has been stepped through.
    SlotHighlight* Make() {
        SlotHighlight::CreateIfNeed();
        return SlotHighlight::SharedInstance();
    }
    // Shows and plays the clip out.
    SlotHighlight* Shown(const std::optional<std::vector<Vector2Int>>& coords,
                         const std::optional<std::vector<Vector3>>& positions = std::nullopt) {
        SlotHighlight* highlight = Make();
        highlight->Show(coords, positions);
        StepFor(kClipSeconds + 0.1f);
        return highlight;
    }
    void StepFor(float seconds) { runtime->StepSeconds(seconds); }

    // A session whose level has started, with a moves count.
    game::LevelDesign& PlayingLevel(bool playing) {
        StartSession(playing);
        auto design = platform::MakeRef<game::LevelDesign>();
        // The session's Design keeps the level alive after the local reference goes, so the
        // returned reference is good only while the session holds this design.
        session->CurrentSession()->Design = design;
        // Set even when playing is false, so a case can have a started level on a board that is
        // not yet playing.
        session->set_Started(true);
        return *design;
    }

    // Lists the sprite names in Corner order. A quarter without a sprite reads "none", so it shows
    // up as a mismatch instead of a null access.
    static Quarters QuartersOf(const HighlightMaskSlice& slice) {
        Quarters shown;
        for (int c = 0; c < 4; ++c) {
            auto sprite = slice.QuarterSprite(static_cast<Corner>(c));
            shown[static_cast<size_t>(c)] = sprite ? sprite->name : "none";
        }
        return shown;
    }

    Handle<StartedSession> session;
    Handle<platform::Camera> gameCamera;
    // Optional so that the capture can begin and end at chosen points of SetUp and TearDown.
    std::optional<platform::LogCapture> log;
};

// The number in a picture's name is the quarter's index and the stem tells how it joins its
// neighbours. With slots (1,1) and (2,1), the first slot's right-hand quarters, 0 and 3, become
// side pieces, while 1 and 2 stay outer corners. The second slot mirrors this: 1 and 2 are sides,
// 0 and 3 are corners.
TEST_F(Highlight, SlicesJoinHighlightedNeighboursIntoOneHole) {
    // In the 2 by 2 block the quarter facing the middle takes the full picture: index 0 for (1,1),
    // 1 for (2,1), 3 for (1,2) and 2 for (2,2). The opposite quarter stays an outer corner, and
    // the other two take a side and a sideV piece.
    struct Case {
        const char* shape;
        std::vector<Vector2Int> coords;
        std::vector<Vector3> positions;
        std::vector<Quarters> slices;  // in the order of the slices placed
    } cases[] = {
        {"two side by side",
         {{1, 1}, {2, 1}},
         {},
         {{"side_0", "outer_1", "outer_2", "side_3"}, {"outer_0", "side_1", "side_2", "outer_3"}}},
        {"2 by 2",
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}},
         {},
         {{"full_0", "sideV_1", "outer_2", "side_3"},
          {"sideV_0", "full_1", "side_2", "outer_3"},
          {"side_0", "outer_1", "sideV_2", "full_3"},
          {"outer_0", "side_1", "full_2", "sideV_3"}}},
        // A free spot is a closed cell even on top of a highlighted neighbour's edge.
        {"free spot beside a slot",
         {{1, 1}},
         {{2.0f, 1.0f, 0.0f}},
         {{"outer_0", "outer_1", "outer_2", "outer_3"}, {"outer_0", "outer_1", "outer_2", "outer_3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        SlotHighlight* highlight = Make();
        highlight->Show(c.coords, c.positions);
        // Fatal on a mismatch, because the loop below indexes Parts by the expected count.
        ASSERT_EQ(highlight->Parts().size(), c.slices.size());
        for (size_t i = 0; i < c.slices.size(); ++i) EXPECT_EQ(QuartersOf(*highlight->Parts()[i]), c.slices[i]) << i;
        // Every case lists (1,1) first, so the first slice must sit there. Free spots are placed
        // after the slots, so the last slice belongs to the last position.
        EXPECT_EQ(highlight->Parts()[0]->transform()->position(), SlotAt(1, 1)->transform()->position());
        if (!c.positions.empty()) {
            EXPECT_EQ(highlight->Parts().back()->transform()->position(), c.positions.back());
        }
        highlight->HideAndKill();
        StepFor(kClipSeconds + 0.1f);
        // The hide clip plays before the kill, hence the wait. A survivor would be handed back by
        // the next Make and spoil the following case.
        ASSERT_EQ(SlotHighlight::SharedInstance(), nullptr);
    }
}

TEST_F(Highlight, WhichSlotsAreTaken) {
    // One of the 25 slots is switched off, which leaves 24 for a show without coordinates. In the
    // second case (9,9) lies outside the grid, so (0,0) and (3,0) remain.
    SlotAt(4, 4)->ChangeActive(false, false);
    struct Case {
        const char* name;
        std::optional<std::vector<Vector2Int>> coords;
        size_t slots;
    } cases[] = {
        {"no coordinates: every active slot", std::nullopt, 24},
        {"a coordinate off the field is skipped", std::vector<Vector2Int>{{0, 0}, {9, 9}, {3, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotHighlight* highlight = Make();
        highlight->Show(c.coords);
        EXPECT_EQ(highlight->HighlightedSlots().size(), c.slots);
        EXPECT_EQ(highlight->Parts().size(), c.slots);
        highlight->HideAndKill();
        StepFor(kClipSeconds + 0.1f);
    }
}

TEST_F(Highlight, ShowAndHideFollowTheirStates) {
    SlotHighlight* highlight = Make();
    int shows = 0, hides = 0;
    highlight->OnShow += [&] { ++shows; };
    highlight->OnHide += [&] { ++hides; };

    highlight->Show(std::vector<Vector2Int>{{1, 1}});
    // Show acts within the call: the state and the mask's parent change before any step of the
    // runtime.
    EXPECT_EQ(highlight->State(), AnimState::Showing);
    EXPECT_TRUE(highlight->_mask->transform()->parent()->gameObject()->activeSelf());
    // A hide while showing stops the show: no OnShow.
    highlight->Hide();
    EXPECT_EQ(highlight->State(), AnimState::Hiding);
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(highlight->State(), AnimState::Hidden);
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(highlight->Parts().empty());
    EXPECT_FALSE(highlight->_mask->transform()->parent()->gameObject()->activeSelf());

    // OnHide was one-shot; a shown highlight keeps its holes against a second show.
    highlight->Show(std::vector<Vector2Int>{{1, 1}, {2, 1}});
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(highlight->State(), AnimState::Showed);
    // The OnShow subscriber added at the start outlived the show that was cut short, and is heard
    // here for the first time.
    EXPECT_EQ(shows, 1);
    highlight->Show(std::vector<Vector2Int>{{3, 3}});
    // Still the two slots of the previous call, since a show in the Showed state is ignored.
    EXPECT_EQ(highlight->HighlightedSlots().size(), 2u);
    highlight->Hide();
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(hides, 1);

    // A show during a hide cuts it short and shows the new set.
    int hidesNow = 0;
    highlight->Show(std::vector<Vector2Int>{{1, 1}});
    StepFor(kClipSeconds + 0.1f);
    highlight->OnHide += [&] { ++hidesNow; };
    highlight->Hide();
    highlight->Show(std::vector<Vector2Int>{{3, 3}});
    EXPECT_EQ(highlight->State(), AnimState::Showing);
    // No step has run since Hide, so the old hole at (1,1) was removed by the Show call itself.
    ASSERT_EQ(highlight->Parts().size(), 1u);
    EXPECT_EQ(highlight->Parts()[0]->transform()->position(), SlotAt(3, 3)->transform()->position());
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(highlight->State(), AnimState::Showed);
    // An interrupted hide does not raise OnHide. The subscriber is therefore still attached when
    // Kill comes, which gives the check below something to prove.
    EXPECT_EQ(hidesNow, 0);

    // Killed: the subscribers are dropped unheard and the highlight is gone.
    highlight->Kill();
    // Far shorter than the 0.5 s clip, so the highlight can only be gone if Kill skips the hide
    // animation.
    StepFor(0.05f);
    EXPECT_EQ(hidesNow, 0);
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
}

TEST_F(Highlight, OneCaptureOfTheCaptureCameraMakesTheMaskPicture) {
    SlotHighlight* highlight = Make();
    highlight->Show(std::vector<Vector2Int>{{1, 1}});
    platform::Camera& cam = *highlight->_cam;
    EXPECT_TRUE(cam.enabled());
    EXPECT_FLOAT_EQ(cam.orthographicSize, 5.4f);
    EXPECT_EQ(cam.transform()->position(), (Vector3{2.0f, 3.0f, -10.0f}));
    ASSERT_TRUE(highlight->MaskTexture());
    EXPECT_EQ(highlight->MaskTexture()->width(), 540);
    EXPECT_EQ(highlight->MaskTexture()->height(), 960);
    EXPECT_EQ(highlight->MaskTexture()->depth(), 32);
    // A weak reference does not keep the texture alive, so its expiry later proves that the
    // highlight let go of it.
    std::weak_ptr<platform::RenderTexture> target = highlight->MaskTexture();
    // The game camera renders first in each frame; only the capture camera's render counts.
    highlight->UpdateCamSize(6.0f);

    // One frame is enough: the capture camera renders, the picture is taken, then the camera goes
    // off and the texture is released.
    runtime->Step();
    EXPECT_FALSE(cam.enabled());
    EXPECT_FALSE(highlight->MaskTexture());
    EXPECT_TRUE(target.expired());
    EXPECT_EQ(highlight->_mask->canvas()->worldCamera, gameCamera);
    EXPECT_FLOAT_EQ(highlight->_mask->canvas()->referencePixelsPerUnit, 1080.0f / 4.2f * 0.5f);
    auto sprite = highlight->_mask->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 540);
    EXPECT_EQ(sprite->texture->height(), 960);
    EXPECT_EQ(sprite->rect, (platform::Rect{0.0f, 0.0f, 540.0f, 960.0f}));
    EXPECT_EQ(sprite->pivot, (platform::Vector2{0.0f, 0.0f}));
    // 960 / 6 * 0.5 = 80. The size of 6 was set after Show, so the capture must use the size at
    // render time; the earlier 5.4 would give about 88.9.
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 960.0f / 6.0f * 0.5f);

    // Later renders of any camera leave the picture alone.
    runtime->StepFrames(3);
    EXPECT_EQ(highlight->_mask->sprite, sprite);
}

TEST_F(Highlight, PendingCapturesKeepOneLiveTextureAndEndWithTheKill) {
    // The event is static and may already have listeners, so later checks compare against this
    // starting count.
    const int listeners = platform::Camera::onPostRender().Count();
    SlotHighlight* highlight = Make();
    std::vector<std::weak_ptr<platform::RenderTexture>> made;
    // Counts textures that are both still referenced and still created; one that is held but
    // released does not count.
    auto live = [&] {
        int count = 0;
        for (const auto& texture : made)
            if (auto held = texture.lock(); held && held->IsCreated()) ++count;
        return count;
    };
    // Shows cut short by hides before any render: each new show drops the pending capture.
    for (int i = 0; i < 3; ++i) {
        highlight->Show(std::vector<Vector2Int>{{1, 1}});
        made.push_back(highlight->MaskTexture());
        EXPECT_EQ(live(), 1) << i;
        highlight->Hide();
    }
    // Hide leaves the capture pending, so one listener remains after three rounds: not three, and
    // not none.
    EXPECT_EQ(platform::Camera::onPostRender().Count(), listeners + 1);
    highlight->Kill();
    // Kill releases the texture and the listener in the call itself, before the runtime steps.
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(platform::Camera::onPostRender().Count(), listeners);
    runtime->Step();
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
}

TEST_F(Highlight, AutohideAtTheNextMove) {
    struct Case {
        const char* name;
        bool autohide;
        bool playing;
        AnimState afterMove;
    } cases[] = {
        {"hides at the move", true, true, AnimState::Hidden},
        {"stays while the board is preparing", true, false, AnimState::Showed},
        {"stays without autohide", false, true, AnimState::Showed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LevelDesign& level = PlayingLevel(c.playing);
        SlotHighlight* highlight = Make();
        highlight->autohide = c.autohide;
        int hides = 0;
        highlight->OnHide += [&] { ++hides; };
        highlight->Show(std::vector<Vector2Int>{{1, 1}});
        StepFor(kClipSeconds + 0.1f);
        ASSERT_EQ(highlight->State(), AnimState::Showed);
        // Idle time without a move, which shows that autohide waits for the move count to change
        // and does not run on a timer.
        StepFor(0.2f);
        EXPECT_EQ(highlight->State(), AnimState::Showed);

        level.movesCount -= 1;
        // Long enough both to notice the move and to play the hide clip to its end.
        StepFor(kClipSeconds + 0.1f);
        EXPECT_EQ(highlight->State(), c.afterMove);
        EXPECT_EQ(hides, c.afterMove == AnimState::Hidden ? 1 : 0);
        highlight->Kill();
        runtime->Step();
    }

    // A hidden highlight's autohide does not end the next show, which has none.
    game::LevelDesign& level = PlayingLevel(true);
    SlotHighlight* highlight = Shown(std::vector<Vector2Int>{{1, 1}});
    highlight->Hide();
    StepFor(kClipSeconds + 0.1f);
    // Changed only after the first show has been hidden. If that show's watch were still running,
    // the move below would hide the second one.
    highlight->autohide = false;
    highlight->Show(std::vector<Vector2Int>{{2, 2}});
    StepFor(kClipSeconds + 0.1f);
    level.movesCount -= 1;
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(highlight->State(), AnimState::Showed);
}

TEST_F(Highlight, OneSharedInstanceUnderTheFieldAtWorldScaleOne) {
    // At half scale the highlight needs a local scale of 1 / 0.5 = 2 in x and y to come out at one
    // in the world; z stays 1.
    folder->transform()->set_localScale({0.5f, 0.5f, 1.0f});
    SlotHighlight* first = Make();
    SlotHighlight::CreateIfNeed();
    EXPECT_EQ(SlotHighlight::SharedInstance(), first);
    EXPECT_EQ(first->transform()->parent(), folder->transform());
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero());

    game::FieldScaler::OnScaleChanged().Invoke({0.5f, 0.5f});
    EXPECT_EQ(first->transform()->lossyScale(), Vector3::one());
    EXPECT_EQ(first->transform()->localScale(), (Vector3{2.0f, 2.0f, 1.0f}));

    first->UpdateCamSize(6.0f);
    EXPECT_FLOAT_EQ(first->_cam->orthographicSize, 6.0f);

    // A highlight on an inactive object is killed at once.
    first->gameObject()->SetActive(false);
    first->HideAndKill();
    // A single step, with no time for a hide clip.
    runtime->Step();
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
    // A listener left behind would still be called for a highlight that no longer exists.
    EXPECT_EQ(game::FieldScaler::OnScaleChanged().Count(), 0);
    SlotHighlight::CreateIfNeed();
    EXPECT_NE(SlotHighlight::SharedInstance(), nullptr);
}

TEST_F(Highlight, BrokenTemplatesAreLoggedAndNeverHang) {
    // Without a slice template the show still ends, with the slots listed and no holes.
    SlotHighlight* highlight = Make();
    highlight->_maskPart = nullptr;
    highlight->Show(std::vector<Vector2Int>{{1, 1}}, std::vector<Vector3>{{0.0f, 0.0f, 0.0f}});
    StepFor(kClipSeconds + 0.1f);
    EXPECT_EQ(highlight->State(), AnimState::Showed);
    EXPECT_EQ(highlight->HighlightedSlots().size(), 1u);
    EXPECT_TRUE(highlight->Parts().empty());
    // Both the slot and the free position lack a slice, yet the error is logged once for the whole
    // show.
    EXPECT_EQ(log->CountContaining(platform::LogType::Error, "no slice template"), 1) << log->Dump();
    highlight->Kill();
    runtime->Step();

    // Without a highlight template there is nothing to show, and the caller is told by the log.
    DropTemplate("SlotHighlight");
    pool->RefreshContents();
    SlotHighlight::CreateIfNeed();
    EXPECT_EQ(SlotHighlight::SharedInstance(), nullptr);
    EXPECT_EQ(log->CountContaining(platform::LogType::Error, "no highlight template"), 1) << log->Dump();
    // The errors were expected, so they are removed before TearDown checks that none were logged.
    log->Clear();
}

}  // namespace
