// The bark view: its display times counted in UTF-16 units, a second bark while one is open,
// the hide warning, sounds only on screen, the bubble's sizes and sides, its placement (clamp,
// flips, arrow) and its way off the HUD, the conversation's start and end, the close button's
// skip event, and the "Bark" command reaching it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/contexts/InputContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "tests/services/analytics/AnalyticsRecorder.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/ObjectView.h"
#include "ui/hud/HUD.h"
#include "world/reactions/SequencerCommandBark.h"
#include "world/reactions/MainBarkUI.h"
#include "testkit/audio/AudioRecorder.h"

namespace {

using game::MainBarkUI;
using platform::GameObject;
using platform::Handle;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;
using platform::dialogue::ConversationController;
using platform::dialogue::DialogueManager;

// Ann says one line with a two-second sequence.
constexpr const char* kDatabase = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
             {"id": 2, "fields": {"Name": "Ann", "IsPlayer": false}}],
  "variables": [{"id": 1, "fields": {"Name": "Pet", "Initial Value": "Rex"}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "Talk"}, "actor": 2, "conversant": 1, "entries": [
      {"id": 0, "actor": 2, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 7}]},
      {"id": 7, "actor": 2, "conversant": 1, "fields": {"Dialogue Text": "Hi"}, "sequence": "Delay(2)"}]}
  ]})json";

// Screen projections round in float: a thousandth of a unit is the same place.
#define EXPECT_AT(actual, expected)                        \
    do {                                                   \
        const auto a_ = (actual);                          \
        const auto e_ = (expected);                        \
        EXPECT_NEAR(a_.x, e_.x, 1e-3f) << #actual << " x"; \
        EXPECT_NEAR(a_.y, e_.y, 1e-3f) << #actual << " y"; \
    } while (false)

// Narrows the object's transform to a RectTransform with an unchecked cast, so it may only be
// given objects created with TransformKind::Rect.
Handle<RectTransform> Rect(Handle<GameObject> go) { return Handle<RectTransform>(static_cast<RectTransform*>(go->transform())); }

// A child rectangle anchored and pivoted at its parent's bottom-left corner.
Handle<RectTransform> Child(const std::string& name, Handle<GameObject> parent, Vector2 size) {
    // The object must be created with a rectangle transform, because Rect() casts it without
    // checking.
    Handle<GameObject> go = GameObject::Create(name, platform::TransformKind::Rect);
    go->transform()->SetParent(parent->transform(), false);
    Handle<RectTransform> rect = Rect(go);
    // With both anchors on one point the rectangle does not stretch with its parent: sizeDelta is
    // then its whole size, and anchoredPosition is the offset of its bottom-left corner from the
    // parent's. The expected positions in the tests count on this.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::zero();
    rect->sizeDelta = size;
    return rect;
}

// A 1080 by 1920 screen seen through a camera mapping one world unit to one pixel with the world
// origin at the screen centre. The bark: a 200 by 100 bubble with its arrow on an overlay canvas
// of scale 1, whose bottom-left corner sits at its anchored position; it follows "Ann".
class Bark : public ::testing::Test {
protected:
    // Builds the scene in the order the view needs: database and camera first, then the view with
    // its fields filled in, then the terms. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(kDatabase)) << runtime.log().Dump();
        camera = testsupport::InstallPixelCamera(root);
        controller = GameObject::Create("Dialogue Manager")->AddComponent<ConversationController>();
        // Automatic mode lets the conversation move on by itself when the line's sequence ends, so
        // tests that wait for its end only step the clock.
        controller->set_automaticMode(true);

        ann = GameObject::Create("Ann");
        Handle<GameObject> owner = GameObject::Create("AnnBark");
        // A component added under an inactive object does not wake yet. The owner stays inactive
        // until all fields below are set, so the view wakes with its canvas, label, arrow and
        // close button in place.
        owner->SetActive(false);
        bark = owner->AddComponent<MainBarkUI>();
        Handle<GameObject> canvasObject = GameObject::Create("BarkCanvas", platform::TransformKind::Rect);
        canvasObject->transform()->SetParent(owner->transform(), false);
        bark->canvas = canvasObject->AddComponent<platform::Canvas>();
        bark->rectTransform = Child("Root", canvasObject, {200.0f, 100.0f});
        bark->bubble = Child("Bubble", bark->rectTransform->gameObject(), {200.0f, 100.0f});
        layout = bark->bubble->gameObject()->AddComponent<platform::LayoutElement>();
        bark->text = Child("Text", bark->bubble->gameObject(), {200.0f, 100.0f});
        bark->barkText = bark->text->gameObject()->AddComponent<platform::TextLabel>();
        bark->arrowRect = Child("Arrow", bark->rectTransform->gameObject(), {20.0f, 20.0f});
        bark->arrowRect->anchoredPosition = {30.0f, -15.0f};
        bark->closeButton = GameObject::Create("Close");
        bark->closeButton->AddComponent<platform::Button>();
        bark->closeButton->SetActive(false);
        bark->barkShowAudios = {game::TAudio::meta_line_appear_1};
        bark->barkHideAudios = {game::TAudio::meta_line_disappear_1};
        // The canvas is switched off on its own before the owner is switched on, so waking the
        // view does not show a bubble.
        canvasObject->SetActive(false);
        owner->SetActive(true);

        // The two lengths sit on either side of a step in the display time: 55 units stay 4 s, 56
        // units stay 5 s.
        terms().Set("bark/55", std::string(55, 'a'));
        terms().Set("bark/56", std::string(56, 'a'));
        // Whatever the setup played is dropped, because the tests compare the recorder's whole
        // list.
        audio.Clear();
        runtime.Step();
    }

    static game::InMemoryTermTable& terms() { return game::LocalizationHelper::DefaultTermTable(); }

    // Seconds from the bark's start until its hide begins, by stepping.
    double SecondsUntilHiding() {
        // The time is counted in 0.02 s steps, so the answer can be about one step late, which is
        // why callers allow 0.03. A bark that never hides stops the loop at 20 s and fails the
        // caller's comparison instead of hanging the run. If the hide has already begun the result
        // is 0.
        double t = 0.0;
        while (!bark->isHiding() && t < 20.0) {
            runtime.StepSeconds(0.02);
            t += 0.02;
        }
        return t;
    }

    // Adds one element to the HUD and appends it to the list ClampByHUD walks, so the order of
    // calls is the order of pushing. The HUD and its canvas are made on the first call and reused
    // while the hud handle is set.
    Handle<RectTransform> HudElement(Vector2 at, Vector2 size) {
        if (!hud) {
            hud = GameObject::Create("HUD")->AddComponent<game::HUD>();
            root.gameUI()->ReplaceHUD(hud);
            Handle<GameObject> canvasObject = GameObject::Create("HudCanvas", platform::TransformKind::Rect);
            hudCanvas = canvasObject->AddComponent<platform::Canvas>();
        }
        Handle<RectTransform> element = Child("Element", hudCanvas->gameObject(), size);
        element->anchoredPosition = at;
        hud->elements.push_back(element);
        return element;
    }

    // Lays the canvases out, as the UI does every frame.
    void Layout() {
        bark->canvas->UpdateRootTransform();
        platform::RectLayout::SyncLayout(*bark->canvas->transform());
        // Tests that never call HudElement have no HUD canvas, so its handle may be empty here.
        if (hudCanvas) {
            hudCanvas->UpdateRootTransform();
            platform::RectLayout::SyncLayout(*hudCanvas->transform());
        }
    }

    // Members are built in the order declared and destroyed in reverse. The runtime comes first so
    // that the recorder, the contexts reference and the handles below start after it and go before
    // it.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    game::Contexts& root = *game::Contexts::sharedInstance();
    Handle<platform::Camera> camera;
    Handle<ConversationController> controller;
    Handle<GameObject> ann;
    Handle<MainBarkUI> bark;
    Handle<platform::LayoutElement> layout;
    Handle<game::HUD> hud;
    Handle<platform::Canvas> hudCanvas;
};

// The two extra texts tell the ways of counting apart. 55 accents are 110 bytes but 55 units, so
// they stay 4 s. 28 smiles are 112 bytes and 28 code points but 56 units, so they stay 5 s.
TEST_F(Bark, ShortAndLongTextsStayTheirTimesCountedInUtf16Units) {
    const std::string e = "\xC3\xA9";              // é: two bytes, one unit
    const std::string smile = "\xF0\x9F\x98\x80";  // one code point, four bytes, two units
    std::string accents55, smiles56;
    for (int i = 0; i < 55; ++i) accents55 += e;
    for (int i = 0; i < 28; ++i) smiles56 += smile;
    terms().Set("bark/accents", accents55);
    terms().Set("bark/smiles", smiles56);
    ASSERT_EQ(platform::utf16::Length(accents55), 55);
    ASSERT_EQ(platform::utf16::Length(smiles56), 56);
    struct Case {
        const char* token;
        float seconds;  // display time; the hide starts animTime (1 s) later
    } cases[] = {{"bark/55", 4.0f}, {"bark/56", 5.0f}, {"bark/accents", 4.0f}, {"bark/smiles", 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // All cases share one view, so each must leave it closed: a Bark on an open view would
        // only swap the text and keep the old timer.
        bark->Bark(std::string(c.token));
        EXPECT_TRUE(bark->isPlaying());
        EXPECT_TRUE(bark->barkOpened());
        EXPECT_EQ(bark->shownDuration(), c.seconds);
        EXPECT_NEAR(SecondsUntilHiding(), c.seconds + 1.0, 0.03);
        // The hide animation takes 1 s; the extra 0.02 carries the clock past its end.
        runtime.StepSeconds(1.02);
        EXPECT_FALSE(bark->isPlaying()) << "the hide animation ends the bark";
        EXPECT_FALSE(bark->barkOpened());
    }
}

// The first bark at 0 s sets the hide for 1 s of showing plus 3 s of display, so for 4 s. The
// second arrives at 2 s and asks for 10 s, yet the hide still comes 2 s later. Its own end
// callback runs inside the Bark call, while the first bark's callback waits until the hide is
// done.
TEST_F(Bark, ASecondBarkWhileOpenRunsItsEndAtOnceChangesTheTextAndKeepsTheFirstTimer) {
    terms().Set("bark/first", "First");
    terms().Set("bark/second", "Second");
    bark->anim = bark->gameObject()->AddComponent<platform::Animation>();
    // The view plays its clips by these names, so they have to match exactly. Each lasts 1 s, the
    // same as the show and hide times counted in the tests.
    bark->anim->AddClip(platform::AnimationClip::Make("BarkShowAnim", 1.0f), "BarkShowAnim");
    bark->anim->AddClip(platform::AnimationClip::Make("BarkHideAnim", 1.0f), "BarkHideAnim");
    std::vector<std::string> ended;
    bark->Bark("bark/first", 3.0f, [&] { ended.push_back("first"); });
    EXPECT_TRUE(bark->anim->IsPlaying("BarkShowAnim"));
    runtime.StepSeconds(2.0);
    // The true asks for the left side, which would turn the bubble's x scale to -1. On an open
    // bark this is ignored along with the 10 s.
    bark->Bark("bark/second", 10.0f, true, [&] { ended.push_back("second"); });
    EXPECT_EQ(ended, std::vector<std::string>{"second"});
    EXPECT_EQ(bark->barkText->text(), "Second");
    EXPECT_EQ(bark->bubble->localScale().x, 1.0f) << "the side stays too";
    EXPECT_NEAR(SecondsUntilHiding(), 2.0, 0.03) << "hidden 3 + 1 s after the first bark";
    EXPECT_TRUE(bark->anim->IsPlaying("BarkHideAnim"));
    EXPECT_TRUE(bark->isPlaying()) << "until the hide animation has run";
    runtime.StepSeconds(1.02);
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"})) << "the first end runs once, at the hide";
    // One sound of each kind: the second bark neither plays the show sound again nor brings a hide
    // sound of its own.
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"meta_line_appear_1", "meta_line_disappear_1"}));
}

// Hide takes effect only while a bark is open and not yet hiding. The warning prints both flags,
// so the two refused calls can be told apart: nothing open gives False and False, a hide already
// running gives True and True.
TEST_F(Bark, HidingWhatIsNotOpenOrAlreadyHidingWarnsAndChangesNothing) {
    bark->Hide();
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "Bark Hide error: hideCor  - False, barkOpened - False"));
    bark->Bark(std::string("bark/55"));
    // Half a second is still within the 1 s show time, so this also covers a hide asked for before
    // the bubble has fully appeared.
    runtime.StepSeconds(0.5);
    bark->Hide();
    EXPECT_TRUE(bark->isHiding());
    bark->Hide();
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "Bark Hide error: hideCor  - True, barkOpened - True"));
    // Timed from the first accepted Hide. If the refused one restarted the animation, the bark
    // would not be judged by that call alone; the single hide sound below shows that it played
    // nothing either.
    runtime.StepSeconds(1.02);
    EXPECT_FALSE(bark->isPlaying());
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"meta_line_appear_1", "meta_line_disappear_1"}));
}

TEST_F(Bark, SoundsPlayOnlyWhileTheBubbleIsOnScreen) {
    bark->rectTransform->anchoredPosition = {3000.0f, 500.0f};
    // Bark and InstantHide decide about their sounds within the call, with no frame in between, so
    // the new position has to be laid out beforehand. At x 3000 the 200 wide bubble lies wholly
    // beyond the 1080 wide screen.
    Layout();
    bark->Bark(std::string("bark/55"));
    bark->InstantHide();
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_FALSE(bark->isPlaying());

    bark->rectTransform->anchoredPosition = {500.0f, 500.0f};
    Layout();
    bark->Bark(std::string("bark/55"));
    bark->InstantHide();
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"meta_line_appear_1", "meta_line_disappear_1"}));
}

// SetText looks the token up as a term and then fills in the tags, so [var=Pet] becomes the
// database's initial value Rex. The three-dots token gets a smaller minimum size, 100 by 40, than
// the ordinary text's 150 by 80.
TEST_F(Bark, TheTextIsLocalisedWithItsTagsAndSizesTheBubble) {
    terms().Set("gui/cs_three_dots", "...");
    terms().Set("bark/pet", "Good [var=Pet]!");
    struct Case {
        const char* token;
        const char* shown;
        Vector2 minSize;
    } cases[] = {{"gui/cs_three_dots", "...", {100.0f, 40.0f}}, {"bark/pet", "Good Rex!", {150.0f, 80.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        bark->SetText(c.token);
        EXPECT_EQ(bark->barkText->text(), c.shown);
        EXPECT_EQ(layout->minWidthValue, c.minSize.x);
        EXPECT_EQ(layout->minHeightValue, c.minSize.y);
    }
    // The text is a child of the bubble, so its own x scale of -1 cancels the bubble's: -1 times
    // -1 is 1, and the letters still read the right way round.
    bark->SetSide(true);
    EXPECT_EQ(bark->bubble->localScale(), (Vector3{-1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(bark->text->localScale(), (Vector3{-1.0f, 1.0f, 1.0f}));
    bark->SetSide(false);
    EXPECT_EQ(bark->bubble->localScale(), Vector3::one());
}

TEST_F(Bark, TheCanvasTakesTheLocationCameraAndTheBubbleFollowsItsCharacter) {
    EXPECT_EQ(bark->canvas->worldCamera, camera);
    bark->rootObject = ann->transform();
    // The camera adds half the screen to a world position: -340 + 540 = 200 and 40 + 960 = 1000.
    // With a canvas scale of 1, those pixels are the bubble's anchored position too.
    ann->transform()->set_position({-340.0f, 40.0f, 0.0f});
    bark->Bark(std::string("bark/55"));
    runtime.StepSeconds(0.1);
    EXPECT_AT(bark->rectTransform->anchoredPosition, (Vector2{200.0f, 1000.0f}));
    ann->transform()->set_position({2000.0f, 40.0f, 0.0f});
    runtime.StepSeconds(0.1);
    EXPECT_AT(bark->rectTransform->anchoredPosition, (Vector2{2540.0f, 1000.0f}));  // without keepInView: at P
}

// Each row moves the character and checks clamp, flip and arrow together. At height 1700 the
// bubble flips because that is above the reference 1600, yet it is not clamped, since the upper
// bound is 1770. At x 900 the bubble stops at 780 and the arrow takes the missing 120, giving 30 +
// 120 = 150. At x 1050 the gap is 270, so the arrow is held at 220 and mirrored.
TEST_F(Bark, KeptInViewTheBubbleIsClampedAndFlipsNearTheTopAndTheRightEdge) {
    auto scaler = bark->canvas->gameObject()->AddComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1600.0f};
    bark->_canvasScaler = scaler;
    bark->keepInView = true;
    bark->bordersShiftLeftBottom = {10.0f, 20.0f};
    bark->bordersShiftRightUp = {100.0f, 50.0f};
    bark->arrowMaxDelta = 20.0f;
    bark->rootObject = ann->transform();
    // x in [10, 1080 - 300 = 780], y in [20, 1920 - 150 = 1770]; arrow limit 200 + 20 = 220.
    struct Case {
        const char* label;
        Vector2 p;  // the character on screen
        Vector2 anchored;
        float bubbleY;
        float arrowScaleX;
        float arrowX;  // 30 + the offset clamped to [0, 220]
    } cases[] = {
        {"inside", {400.0f, 900.0f}, {400.0f, 900.0f}, 1.0f, 1.0f, 30.0f},
        {"above the reference height", {400.0f, 1700.0f}, {400.0f, 1700.0f}, -1.0f, 1.0f, 30.0f},
        {"near the right edge", {900.0f, 900.0f}, {780.0f, 900.0f}, 1.0f, 1.0f, 150.0f},
        {"past the arrow's reach", {1050.0f, 900.0f}, {780.0f, 900.0f}, 1.0f, -1.0f, 250.0f},
        {"left of the margin", {-50.0f, 5.0f}, {10.0f, 20.0f}, 1.0f, 1.0f, 30.0f},
        {"off the top", {400.0f, 2500.0f}, {400.0f, 1770.0f}, -1.0f, 1.0f, 30.0f},
    };
    // One long bark serves all the rows. With the usual 4 s the result would hang on how many rows
    // there are.
    bark->Bark(std::string("bark/55"), 100.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Turns the screen point back into a world point by taking off half the 1080 by 1920
        // screen, the reverse of what the camera does.
        ann->transform()->set_position({c.p.x - 540.0f, c.p.y - 960.0f, 0.0f});
        runtime.StepSeconds(0.04);
        EXPECT_AT(bark->rectTransform->anchoredPosition, c.anchored);
        EXPECT_AT(bark->nextPositionFixed, c.anchored);
        EXPECT_EQ(bark->bubble->localScale().y, c.bubbleY);
        // The text turns over together with the bubble so that the two y flips cancel and the line
        // stays upright.
        EXPECT_EQ(bark->text->localScale().y, c.bubbleY);
        EXPECT_EQ(bark->arrowRect->localScale().x, c.arrowScaleX);
        EXPECT_AT(bark->arrowRect->anchoredPosition, (Vector2{c.arrowX, -15.0f}));
    }
}

// The margins leave no room: the lower bound is 700 and the upper 1080 - 200 - 500 = 380. The
// character stands at screen x 540, between the two, and the lower bound wins.
TEST_F(Bark, AClampLeavesTheBubbleAtTheLowerBoundWhenTheScreenIsTooSmall) {
    bark->keepInView = true;
    bark->bordersShiftLeftBottom = {700.0f, 0.0f};
    bark->bordersShiftRightUp = {500.0f, 0.0f};  // upper bound 1080 - 700 = 380, below 700
    bark->rootObject = ann->transform();
    ann->transform()->set_position({0.0f, 0.0f, 0.0f});
    bark->Bark(std::string("bark/55"), 100.0f);
    runtime.StepSeconds(0.04);
    EXPECT_NEAR(bark->rectTransform->anchoredPosition.x, 700.0f, 1e-3f);
}

// In the first row the element covers x 100 to 250 and the bubble x 180 to 380, so the bubble
// moves to the element's right edge, 250. In the second the element starts at 300 and the bubble
// goes to 300 - 200 = 100. In the last the bubble ends at 400, short of 600, and stays.
TEST_F(Bark, HudElementsPushAnOverlappingBubbleAwayFromTheirSide) {
    struct Case {
        const char* label;
        Vector2 element;  // bottom-left, 150 by 300
        Vector2 barkAt;
        Vector2 expected;
    } cases[] = {
        {"left edge at 100: to its right", {100.0f, 500.0f}, {180.0f, 600.0f}, {250.0f, 600.0f}},
        {"left edge at 300: to its left", {300.0f, 500.0f}, {200.0f, 600.0f}, {100.0f, 600.0f}},
        {"bottom strip: pushed up onto it", {0.0f, 0.0f}, {40.0f, 100.0f}, {40.0f, 200.0f}},
        {"apart: left alone", {600.0f, 500.0f}, {200.0f, 600.0f}, {200.0f, 600.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptying both handles makes HudElement build a new HUD and put it in place of the old
        // one, so elements from earlier rows no longer push.
        hud = {};
        hudCanvas = {};
        Handle<RectTransform> element = HudElement(c.element, {150.0f, 300.0f});
        // The strip's size is picked by the start of the label, so renaming that row would change
        // what it tests.
        if (std::string(c.label).rfind("bottom", 0) == 0) element->sizeDelta = {1080.0f, 200.0f};
        bark->rectTransform->anchoredPosition = c.barkAt;
        Layout();
        bark->ClampByHUD();
        EXPECT_EQ(bark->rectTransform->anchoredPosition, c.expected);
    }
}

// The bubble first spans x 180 to 380 and does not touch the second element at 420. Pushed to 250
// it spans up to 450 and does, so it goes to 420 - 200 = 220. There it overlaps the first element
// again, but the list is walked only once.
TEST_F(Bark, HudElementsAreTakenInListOrderEachFromWhereTheLastLeftTheBubble) {
    HudElement({100.0f, 500.0f}, {150.0f, 300.0f});  // pushes it right to x 250
    HudElement({420.0f, 0.0f}, {300.0f, 1920.0f});   // now overlapping: pushed left of 420
    bark->rectTransform->anchoredPosition = {180.0f, 600.0f};
    Layout();
    bark->ClampByHUD();
    EXPECT_EQ(bark->rectTransform->anchoredPosition, (Vector2{220.0f, 600.0f}));
}

TEST_F(Bark, TheThreeDotsBarkStaysUntilTheConversationEnds) {
    terms().Set("gui/cs_three_dots", "...");
    // The conversation has to run before the bark: a conversation's start closes an open bark, and
    // the close button is shown only if one is active when Bark is called.
    ASSERT_TRUE(controller->StartConversation("Talk", ann));
    bark->Bark("gui/cs_three_dots", 999.0f);
    EXPECT_TRUE(bark->closeButton->activeSelf()) << "closable during a conversation";
    // The line's sequence lasts 2 s. At 1.5 s the conversation is still running; the further 1 s
    // below takes the clock past its end, long before the bark's own 999 s.
    runtime.StepSeconds(1.5);
    EXPECT_TRUE(bark->isPlaying());
    EXPECT_TRUE(controller->isConversationActive());
    runtime.StepSeconds(1.0);
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_FALSE(bark->isPlaying()) << "hidden at once by the conversation's end";
    EXPECT_FALSE(bark->closeButton->activeSelf());

    bark->Bark(std::string("bark/55"));
    EXPECT_FALSE(bark->closeButton->activeSelf()) << "no close button outside conversations";
    ASSERT_TRUE(controller->StartConversation("Talk", ann));
    EXPECT_FALSE(bark->isPlaying()) << "and by a conversation's start";
}

// Two views are destroyed with work pending, one that never woke and one in the middle of its
// hide. A conversation is then started and run to its end, since both events reach live views. A
// callback into a destroyed view would show up as an error in the log.
TEST_F(Bark, ABarkGoneMidWayLeavesNothingBehindThatCallsIt) {
    // One barked under an inactive parent never woke, so it has no destroy hook.
    Handle<GameObject> sleeping = GameObject::Create("Sleeping");
    sleeping->SetActive(false);
    Handle<MainBarkUI> asleep = sleeping->AddComponent<MainBarkUI>();
    asleep->Bark(std::string("bark/55"));
    platform::Object::Destroy(Handle<platform::Object>(sleeping.Get()));
    bark->Bark(std::string("bark/55"));
    // The hide begins at 1 + 4 = 5 s and takes 1 s, so 5.1 s is inside it.
    runtime.StepSeconds(5.1);
    ASSERT_TRUE(bark->isHiding());
    platform::Object::Destroy(Handle<platform::Object>(bark->gameObject()));
    // Runs past the moment the destroyed view's hide would have ended.
    runtime.StepSeconds(1.5);
    ASSERT_TRUE(controller->StartConversation("Talk", ann));
    runtime.StepSeconds(3.0);
    EXPECT_FALSE(controller->isConversationActive());
    EXPECT_EQ(runtime.log().Count(platform::LogType::Error), 0) << runtime.log().Dump();
}

TEST_F(Bark, TheCloseButtonHidesTheBarkAndSendsTheSkipEventDuringAConversation) {
    analytics_test::AnalyticsRecorder analytics;
    bark->Bark(std::string("bark/55"));
    bark->OnCloseByButton();
    EXPECT_TRUE(bark->isHiding());
    EXPECT_TRUE(analytics.Named("skip_action").empty()) << "no event outside conversations";
    // Lets the hide finish, otherwise the next steps would act on a bark that is still open.
    runtime.StepSeconds(1.02);

    ASSERT_TRUE(controller->StartConversation("Talk", ann));
    bark->Bark(std::string("bark/55"));
    ASSERT_TRUE(bark->closeButton->activeSelf());
    // The fixture attaches no listener to this button, so the press reaches the view only through
    // the handler the view added itself.
    bark->closeButton->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(bark->closeButton->activeSelf()) << "the hide takes the button away";
    runtime.StepSeconds(1.02);
    EXPECT_FALSE(bark->isPlaying());
    const std::vector<analytics_test::AnalyticsRecorder::Sent> sent = analytics.Named("skip_action");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters, (std::vector<std::pair<std::string, std::string>>{
                                      {"skip_type", "bark"}, {"conversation", "Talk"}, {"entry", "7"}, {"bark", "True"}}));
    // The bark's own hide was due 1 + 4 = 5 s after it opened. Had that timer survived the button,
    // it would call Hide on a closed bark within these 6 s and log the warning.
    runtime.StepSeconds(6.0);
    EXPECT_EQ(runtime.log().Count(platform::LogType::Warning), 0) << "no timed hide was left behind";
}

TEST_F(Bark, TheDialogueSystemsBarksReachTheView) {
    // A barked line is used as the term's key, so the text is registered under itself.
    terms().Set("Nice day", "Nice day");
    // The controller is given Ann, not the view, and finds the view among the objects below her.
    bark->transform()->SetParent(ann->transform(), false);
    EXPECT_TRUE(controller->BarkString("Nice day", ann));
    EXPECT_TRUE(bark->isPlaying());
    EXPECT_EQ(bark->barkText->text(), "Nice day");
}

// The "Bark" command of sequences and reactions.
class BarkCommand : public Bark {
protected:
    void SetUp() override {
        Bark::SetUp();
        game::SequencerCommandBark::Register();
        // The event is static and the handler captures this fixture, so TearDown has to clear it;
        // otherwise a later test's bark would call into a destroyed object.
        game::SequencerCommandBark::Barked() += [this](const std::string& who, const std::string& line) {
            said.push_back(who + ": " + line);
        };
    }
    void TearDown() override { game::SequencerCommandBark::Barked().Clear(); }
    std::vector<std::string> said;
};

// The text may hold commas: "Well, well, well" comes out whole. After it come an optional time and
// an optional left flag. An empty time or NaN falls back to the time for the text's length, 4 s
// for "Hi".
TEST_F(BarkCommand, BarksOnTheSubjectsViewAndEndsWhenTheBubbleHasGone) {
    terms().Set("Well, well, well", "Well, well, well");
    terms().Set("Hi", "Hi");
    struct Case {
        const char* sequence;
        const char* text;
        float seconds;
        bool left;
    } cases[] = {
        {"Bark(AnnBark, Well, well, well)", "Well, well, well", 4.0f, false},
        {"Bark(AnnBark, Hi, 2)", "Hi", 2.0f, false},
        {"Bark(AnnBark, Hi, , true)", "Hi", 4.0f, true},
        {"Bark(AnnBark, Hi, 1.5, false)", "Hi", 1.5f, false},
        {"Bark(AnnBark, Hi, NaN)", "Hi", 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        int finished = 0;
        Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play(c.sequence);
        ASSERT_TRUE(sequencer);
        // Attached before the first step, so that the end of the sequence cannot be missed.
        sequencer->FinishedSequenceHandler() += [&finished] { ++finished; };
        runtime.Step();
        EXPECT_EQ(bark->barkText->text(), c.text);
        EXPECT_EQ(bark->shownDuration(), c.seconds);
        EXPECT_EQ(bark->bubble->localScale().x, c.left ? -1.0f : 1.0f);
        // For a 4 s bark the bubble is gone at 1 + 4 + 1 = 6 s. This stops at 5.9 s, and the next
        // 0.2 s cross the end. The sequence thus lasts as long as the bubble, not just the display
        // time.
        runtime.StepSeconds(c.seconds + 1.0 + 0.9);
        EXPECT_EQ(finished, 0) << "the bubble is still hiding";
        runtime.StepSeconds(0.2);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(bark->isPlaying());
    }
    EXPECT_EQ(said.front(), "AnnBark: Well, well, well") << "the printed record stays";
}

// No scene object is called Heroine, so the command has to go from the character entity of that
// name to its view, and from there down to the bark view placed below Ann.
TEST_F(BarkCommand, ACharacterIdFindsTheBarkBelowTheCharactersView) {
    root.character()->Init();
    Handle<game::ObjectView> view = ann->AddComponent<game::ObjectView>();
    bark->transform()->SetParent(ann->transform(), false);
    game::CharacterEntity* character = root.character()->CreateEntity();
    character->AddName("Heroine");
    character->AddView(view);
    terms().Set("Hi", "Hi");
    platform::dialogue::Sequencer::Play("Bark(Heroine, Hi)");
    runtime.Step();
    EXPECT_TRUE(bark->isPlaying());
    EXPECT_EQ(bark->barkText->text(), "Hi");
    EXPECT_EQ(runtime.log().Count(platform::LogType::Warning), 0) << runtime.log().Dump();
}

// A subject that cannot be found and one without a bark view give different warnings, but both
// hold the sequence for about 2 s, so that later steps keep their pace. The line is reported
// through Barked in both cases.
TEST_F(BarkCommand, ASubjectWithoutABarkViewIsLoggedAndHoldsTheSequenceABubblesTime) {
    GameObject::Create("Stone");
    struct Case {
        const char* sequence;
        const char* warning;
    } cases[] = {{"Bark(Nobody, Hi)", game::SequencerCommandBark::TargetNotFound},
                 {"Bark(Stone, Hi)", game::SequencerCommandBark::BarkNotFound}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        int finished = 0;
        Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play(c.sequence);
        sequencer->FinishedSequenceHandler() += [&finished] { ++finished; };
        runtime.Step();
        EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, c.warning));
        runtime.StepSeconds(1.8);
        EXPECT_EQ(finished, 0);
        runtime.StepSeconds(0.3);
        EXPECT_EQ(finished, 1);
    }
    // The fixture's own view is in the scene the whole time and must not be used as a substitute.
    EXPECT_FALSE(bark->isPlaying());
    EXPECT_EQ(said, (std::vector<std::string>{"Nobody: Hi", "Stone: Hi"}));
}

}  // namespace
