/*
 * Drives the scratch game alone, with no zone or window around it. Build makes an inactive root
 * with a cover, a brush and an empty marker list; tests add markers, then Open activates the root,
 * which creates the mask and collects the markers still to be uncovered. Stroke feeds mouse input
 * one frame at a time, and the tests read the stamps drawn on the mask, the markers left and
 * whether the game is complete.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "world/objects/MGScratch.h"
#include "world/objects/ScratchMask.h"

namespace {

using game::MGScratch;
using platform::GameObject;
using platform::Handle;
using platform::InputScript;
using platform::RectTransform;
using platform::Vector2;

// A 400 × 300 cover whose bottom-left corner is at screen (300, 650), on a 1080 × 1920 screen
// drawn for 720 × 1280 (scale 1.5), with no camera: world units are screen pixels. Markers lie
// 200 pixels apart along y = 700, farther apart than any stroke reaches.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override { Build(); }

    // Kept apart from SetUp so that a test can start over with a new zone in the middle of its
    // body.
    void Build() {
        root = GameObject::Create("Zone", platform::TransformKind::Rect);
        // Inactive until Open, so the game isn't enabled before its cover, brush and markers have
        // been set.
        root->SetActive(false);
        auto cover = GameObject::Create("Shadow", platform::TransformKind::Rect);
        cover->transform()->SetParent(root->transform());
        auto* rect = static_cast<RectTransform*>(cover->transform());
        rect->sizeDelta = {400.0f, 300.0f};
        // The centre of the cover: 500 ± 200 gives x from 300 to 700, and 800 ± 150 gives y from
        // 650 to 950.
        rect->anchoredPosition = {500.0f, 800.0f};
        game_ = root->AddComponent<MGScratch>();
        game_->shadow = cover->AddComponent<platform::Image>();
        // Wider than high, so that mixing up the two sides would show in the stamp's rectangle.
        game_->brush.texture = platform::Texture2D::Create(64, 32);
        game_->brush.referenceResolution = {720.0f, 1280.0f};
    }

    void AddMarkers(int count) {
        for (int i = 0; i < count; ++i) AddMarker(Marker(i));
    }
    // The spacing of 200 exceeds the brush's reach of 76 on either side, so a stroke uncovers
    // exactly the markers it visits.
    static Vector2 Marker(int i) { return {100.0f + 200.0f * static_cast<float>(i), 700.0f}; }
    void AddMarker(Vector2 at) {
        auto marker = GameObject::Create("Point", platform::TransformKind::Rect);
        marker->transform()->SetParent(root->transform());
        auto* rect = static_cast<RectTransform*>(marker->transform());
        rect->sizeDelta = {0.0f, 0.0f};
        rect->anchoredPosition = at;
        game_->points.push_back(Handle<RectTransform>(rect));
    }

    void Open() {
        root->SetActive(true);
        runtime.Step();
    }
    // Presses at the first point and drags through the others, one frame each.
    void Stroke(const std::vector<Vector2>& through) {
        // The press gets a frame of its own before the pointer moves, and the release gets one
        // too, so the next stroke is seen as a new press.
        InputScript::PressMouse(0, through.front());
        runtime.Step();
        for (size_t i = 1; i < through.size(); ++i) {
            InputScript::MoveMouse(through[i]);
            runtime.Step();
        }
        InputScript::ReleaseMouse(0);
        runtime.Step();
    }
    int SkipRequests() const {
        int count = 0;
        // Requests are never removed here, so the count keeps growing through a test, also across
        // reopenings.
        for (game::MetaDataEntity* e : game::Contexts::sharedInstance()->metaData()->GetGroup(game::MetaDataMatcher::TutorialSkip())->GetEntities())
            if (e->tutorialSkip()->id == "skip") ++count;
        return count;
    }
    // The mask exists only after Open, so this can't be called before it.
    size_t Stamps() const { return game_->renderTexture->Stamps().size(); }

    platform::harness::TestRuntime runtime;
    Handle<GameObject> root;
    Handle<MGScratch> game_;
};

TEST_F(Scratch, EnablingMakesAnOpaqueMaskForTheCoverAndPlacesTheBrushAndMarkers) {
    AddMarkers(3);
    Open();
    ASSERT_TRUE(game_->renderTexture);
    // A reference of its own, so the texture can still be asked about its state after the game has
    // been disabled.
    const platform::Ref<platform::RenderTexture>& mask = game_->renderTexture->Texture();
    EXPECT_TRUE(mask->IsCreated());
    EXPECT_EQ(mask->width(), 400);
    EXPECT_EQ(mask->height(), 300);
    EXPECT_EQ(mask->depth(), 32);
    EXPECT_EQ(mask->ClearCount(), 1);
    EXPECT_EQ(mask->GetPixel32(0, 0), platform::Color32(0, 0, 0, 255));
    EXPECT_EQ(game_->shadow->material->GetTexture("_MaskTex"), mask);

    EXPECT_EQ(game_->brush.rect, platform::Rect(300.0f, 650.0f, 400.0f, 300.0f));
    EXPECT_EQ(game_->brush.scaleCoeff, Vector2(1.5f, 1.5f));
    ASSERT_EQ(game_->winPoints.size(), 3u);
    EXPECT_EQ(game_->winPoints[2].first, Marker(2));
    EXPECT_EQ(game_->winPoints[2].second, game_->points[2]);

    root->SetActive(false);
    EXPECT_FALSE(mask->IsCreated()) << "the mask is released on disable";
}

TEST_F(Scratch, AStrokeStampsTheBrushMirroredIntoTheCover) {
    Open();
    Stroke({{400.0f, 700.0f}});
    ASSERT_EQ(Stamps(), 1u);
    const game::ScratchMask::Stamp& stamp = game_->renderTexture->Stamps()[0];
    EXPECT_EQ(stamp.matrix.left, 300.0f);
    EXPECT_EQ(stamp.matrix.right, 700.0f);
    // Bottom is the larger value: y runs downwards in the mask's matrix, which is why the stamp's
    // top is mirrored within the cover.
    EXPECT_EQ(stamp.matrix.bottom, 950.0f);
    EXPECT_EQ(stamp.matrix.top, 650.0f);
    // left 400 − 1.5·64/2; top 950 − (700 − 650) − 1.5·32/2.
    EXPECT_EQ(stamp.rect, platform::Rect(352.0f, 876.0f, 96.0f, 48.0f));
    EXPECT_EQ(stamp.texture, game_->brush.texture);
    // Drawing must put the active render target back, or whatever is drawn next would land in the
    // mask.
    EXPECT_EQ(platform::RenderTexture::active(), nullptr);
}

TEST_F(Scratch, ThreeQuartersOfTheMarkersUncoveredCompleteTheGame) {
    struct Case {
        int uncovered;
        bool complete;
    };
    // 5 of 8 is 0.625 and falls short; 6 of 8 is exactly 0.75, so the limit itself counts as
    // complete.
    for (const Case c : {Case{5, false}, Case{6, true}}) {
        Build();
        AddMarkers(8);
        Open();
        std::vector<Vector2> through;
        for (int i = 0; i < c.uncovered; ++i) through.push_back(Marker(i));
        Stroke(through);
        EXPECT_EQ(game_->winPoints.size(), static_cast<size_t>(8 - c.uncovered)) << c.uncovered;
        EXPECT_EQ(game_->IsCompleted(), c.complete) << c.uncovered;
        // Removed at once, so the finished zone doesn't react to the next case's strokes.
        platform::Object::DestroyImmediate(root);
    }
}

TEST_F(Scratch, AStillPointerDrawsOnceAndACompleteGameIgnoresThePointer) {
    AddMarkers(1);
    Open();
    // Far from the only marker, at (100, 700), so these strokes draw without completing the game.
    InputScript::PressMouse(0, {400.0f, 800.0f});
    runtime.StepFrames(5);
    EXPECT_EQ(Stamps(), 1u);
    InputScript::MoveMouse({410.0f, 800.0f});
    runtime.StepFrames(3);
    EXPECT_EQ(Stamps(), 2u);
    InputScript::ReleaseMouse(0);
    runtime.Step();
    InputScript::MoveMouse({420.0f, 800.0f});
    runtime.Step();
    EXPECT_EQ(Stamps(), 2u) << "a free pointer does not scratch";

    // Uncovering the single marker completes the game. The count is taken after the stroke, and
    // the next one must not add to it.
    Stroke({Marker(0), {450.0f, 800.0f}});
    EXPECT_TRUE(game_->IsCompleted());
    const size_t atWin = Stamps();
    Stroke({{500.0f, 800.0f}, {520.0f, 800.0f}});
    EXPECT_EQ(Stamps(), atWin);
}

TEST_F(Scratch, TheUncoveringRadiusIsHalfTheFillSizeInclusive) {
    // Default fill 152: a marker exactly 76 away is uncovered, one a pixel farther is not.
    AddMarker({500.0f, 700.0f});
    AddMarker({500.0f + 77.0f, 800.0f});
    Open();
    Stroke({{500.0f + 76.0f, 700.0f}});
    ASSERT_EQ(game_->winPoints.size(), 1u);
    EXPECT_EQ(game_->winPoints[0].first, Vector2(577.0f, 800.0f));

    MGScratch::Brush brush;
    EXPECT_EQ(brush.fillSize, 152.0f);
    brush.texture = platform::Texture2D::Create(64, 64);
    brush.scaleCoeff = {1.5f, 2.0f};
    // Without a positive fill size the brush's own width is used: 64 · 1.5 = 96, half of it 48.
    // The vertical scale of 2 would give 64, so the differing scales show which one counts.
    for (float fill : {0.0f, -3.0f}) {
        brush.fillSize = fill;
        EXPECT_EQ(brush.GetRadius(), 48.0f);
        EXPECT_EQ(brush.FillSize() * 0.5f, 48.0f) << fill;
    }
}

TEST_F(Scratch, ReopeningStartsAFreshCoverWithEveryMarker) {
    AddMarkers(8);
    Open();
    Stroke({Marker(0), Marker(1), Marker(2), Marker(3)});
    ASSERT_EQ(game_->winPoints.size(), 4u);
    // Holding on to the old mask keeps it alive, so the new one can't be given the same address
    // and the comparison below means something.
    const platform::Ref<game::ScratchMask> first = game_->renderTexture;

    root->SetActive(false);
    Open();
    EXPECT_NE(game_->renderTexture, first);
    EXPECT_EQ(Stamps(), 0u);
    EXPECT_EQ(game_->renderTexture->Texture()->ClearCount(), 1);
    EXPECT_EQ(game_->winPoints.size(), 8u);
    EXPECT_FALSE(game_->IsCompleted());
}

TEST_F(Scratch, OnlyTheFirstStrokeOfAnOpeningMovesTheTutorialOn) {
    AddMarkers(8);
    Open();
    Stroke({{400.0f, 800.0f}, {420.0f, 800.0f}});
    Stroke({{440.0f, 800.0f}});
    // Two strokes but one request; after the reopening the next stroke adds a second to the same
    // count.
    EXPECT_EQ(SkipRequests(), 1);
    root->SetActive(false);
    Open();
    Stroke({{460.0f, 800.0f}});
    EXPECT_EQ(SkipRequests(), 2);
}

TEST_F(Scratch, WithoutMarkersOnlySkipCompletes) {
    Open();
    Stroke({{400.0f, 800.0f}, {420.0f, 800.0f}, {440.0f, 800.0f}});
    // None of none must not pass as three quarters: an empty marker list never completes by
    // scratching.
    EXPECT_FALSE(game_->IsCompleted());
    // One stamp for each of the three pointer positions, so the cover can still be scratched.
    EXPECT_EQ(Stamps(), 3u);
    game_->Skip();
    EXPECT_TRUE(game_->IsCompleted());
}

}  // namespace
