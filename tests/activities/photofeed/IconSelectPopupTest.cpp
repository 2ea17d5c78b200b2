// The avatar icon's hint popup on the real popup base: the text each action type gives (the
// level one above the stored count, types outside the table empty), its place at the top of the
// tapped icon, and the hide countdown that each show restarts without replaying the show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/StatisticAction.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "testkit/audio/AudioRecorder.h"
#include "world_ui_audio/TAudio.h"
#include "activities/photofeed/IconSelectPopup.h"

namespace {

using game::ActionParams;
using game::ActionType;
using game::IconSelectPopup;
using platform::GameObject;
using platform::Handle;

// Builds the popup by hand under a Home object, with its label, its two clips and an audio
// recorder, so a test can call Show and Hide directly and move time forward with the runtime.
class IconSelectPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp writes these terms again before each test, so the test that removes gui/tools_used
        // does not leave later ones without it.
        game::InMemoryTermTable& terms = game::LocalizationHelper::DefaultTermTable();
        terms.Set("gui/quest_completed", "Complete");
        // The quest's own name picks this key: the parameter "mill" leads to title_mill, and the
        // result joins both terms as "Complete The mill".
        terms.Set("quests_title/title_mill", "The mill");
        // The %xx% mark is where the number goes. Terms without it, such as the one for a finished
        // collection, show the same text whatever the count.
        terms.Set("gui/level_reached", "Reach level %xx%");
        terms.Set("gui/tools_used", "Use %xx% tools");
        terms.Set("gui/chests_opened", "Open %xx% chests");
        terms.Set("gui/event_finished", "Win %xx% events");
        terms.Set("gui/coins_collected", "Collect %xx% coins");
        terms.Set("gui/card_parts_opened", "Open %xx% card parts");
        terms.Set("gui/cards_completed", "Complete a collection");
        terms.Set("gui/order_completed", "Finish %xx% orders");
        terms.Set("gui/rating_completed", "Complete a rating");

        // Home is the popup's resting parent. SetPosition moves the popup under an icon, and a
        // finished hide must bring it back here.
        home = GameObject::Create("Home", platform::TransformKind::Rect);
        Handle<GameObject> object = GameObject::Create("Popup", platform::TransformKind::Rect);
        object->transform()->SetParent(home->transform());
        anim = object->AddComponent<platform::Animation>();
        // The clips must run only when the popup asks for them, not as soon as the component
        // exists.
        anim->playAutomatically = false;
        // Both clips last half a second, so the one-second steps after a hide in the tests below
        // outlast the animation.
        anim->AddClip(platform::AnimationClip::Make("PopupShow", 0.5f), "PopupShow");
        anim->AddClip(platform::AnimationClip::Make("PopupHide", 0.5f), "PopupHide");
        popup = object->AddComponent<IconSelectPopup>();
        popup->parentRoot = home->transform();
        popup->anim = anim;
        popup->text = GameObject::Create("Text", platform::TransformKind::Rect)->AddComponent<platform::TextLabel>();
        // The cast gives a rect only because the object was created with TransformKind::Rect; with
        // another kind the handle would be null.
        popup->_rect = Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(object->transform()));
        // Show and hide get different sounds, so the recorded list tells both how often each ran
        // and in what order.
        popup->barkShowAudios = {game::TAudio::click};
        popup->barkHideAudios = {game::TAudio::click_close};
        audio.Install();
    }

    // Declared first, so the runtime is built before the recorder and the handles and destroyed
    // after them.
    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    Handle<GameObject> home;
    Handle<platform::Animation> anim;
    Handle<IconSelectPopup> popup;
};

// One popup goes through all the cases with no hide and no time step between them, so from the
// second case on Show meets a popup that is already up and must still replace its text.
TEST_F(IconSelectPopupTest, EachActionTypeGivesItsTextAndOthersNone) {
    struct Case {
        ActionType type;
        ActionParams data;
        std::string text;
    };
    // FinishEvent and FinishEventWithPrize are told apart: with the same count of 2, the first
    // gives no text and the second "Win 2 events".
    const Case cases[] = {
        {ActionType::CompleteQuest, ActionParams(1, "mill"), "Complete The mill"},
        // The condition stores the level before the one that unlocks.
        {ActionType::LevelUp, ActionParams(9), "Reach level 10"},
        {ActionType::ToolsUse, ActionParams(3), "Use 3 tools"},
        {ActionType::OpenChest, ActionParams(4), "Open 4 chests"},
        {ActionType::FinishEventWithPrize, ActionParams(2), "Win 2 events"},
        {ActionType::CollectCoinsOnBoard, ActionParams(500), "Collect 500 coins"},
        {ActionType::CollectionCardOpen, ActionParams(6), "Open 6 card parts"},
        {ActionType::CompleteCollection, ActionParams(1), "Complete a collection"},
        {ActionType::CompleteOrder, ActionParams(7), "Finish 7 orders"},
        {ActionType::CompleteRating, ActionParams(1), "Complete a rating"},
        {ActionType::FinishEvent, ActionParams(2), ""},
        {ActionType::DecorationOpened, ActionParams(1), ""},
        {ActionType::None, ActionParams(), ""},
    };
    for (const Case& c : cases) {
        // Without this, a Show that left the label alone could pass the cases that expect an empty
        // text.
        popup->text->set_text("stale");
        popup->Show(c.type, c.data);
        EXPECT_EQ(popup->Text(), c.text) << platform::ToString(c.type);
    }
    // A count text without a translation stays empty rather than borrowing a stock phrase.
    game::LocalizationHelper::DefaultTermTable().Remove("gui/tools_used");
    // The same call gave "Use 3 tools" in the table, so the removed term alone makes the
    // difference.
    popup->Show(ActionType::ToolsUse, ActionParams(3));
    EXPECT_EQ(popup->Text(), "");
}

// The offset follows the icon's height and ignores its width: a 64 by 80 icon puts the popup at
// (0, 80), a 64 by 120 one at (0, 120). The second pass also moves the popup straight from one
// icon to another.
TEST_F(IconSelectPopupTest, ThePopupSitsAtTheTopOfTheTappedIcon) {
    for (float height : {80.0f, 120.0f}) {
        Handle<GameObject> icon = GameObject::Create("Icon", platform::TransformKind::Rect);
        auto rect = Handle<platform::RectTransform>(dynamic_cast<platform::RectTransform*>(icon->transform()));
        rect->sizeDelta = {64.0f, height};
        popup->SetPosition(*rect);
        EXPECT_EQ(popup->transform()->parent(), icon->transform());
        EXPECT_EQ(popup->_rect->anchoredPosition, (platform::Vector2{0.0f, height}));
    }
}

// The countdown lasts two seconds. With taps at 0 and 1.5 s, it would end at 2.0 s if the second
// tap were ignored, and ends at 3.5 s because that tap restarts it.
TEST_F(IconSelectPopupTest, ASecondTapRestartsTheCountdownWithoutReplayingTheShow) {
    popup->Show(ActionType::LevelUp, ActionParams(4));
    // Longer than the half-second show clip, so the second tap meets a popup that is fully open.
    t.StepSeconds(1.5);
    popup->Show(ActionType::ToolsUse, ActionParams(3));
    EXPECT_EQ(popup->Text(), "Use 3 tools");
    // Now at 3.4 s, a tenth of a second before the restarted countdown ends.
    t.StepSeconds(1.9);
    EXPECT_TRUE(popup->IsShowing()) << "the first tap's countdown would have ended 1.4 s ago";
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click"})) << "one show, not two";
    // Now at 3.6 s. IsShowing is already false and the closing sound has played, though the
    // half-second hide clip began only at 3.5 s.
    t.StepSeconds(0.2);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(popup->HasTimer());
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close"}));
    // The return to Home is checked only after the hide clip has had time to end.
    t.StepSeconds(1.0);
    EXPECT_EQ(popup->transform()->parent(), home->transform());

    // Shown again after the hide: the show plays anew, with a fresh countdown.
    popup->Show(ActionType::ToolsUse, ActionParams(3));
    EXPECT_TRUE(popup->IsShowing());
    t.StepSeconds(2.1);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close", "click", "click_close"}));
}

// Covers the three ways a countdown can be cut short: an instant hide, an animated hide and the
// destruction of the object.
TEST_F(IconSelectPopupTest, HidingOrDestroyingStopsTheCountdown) {
    popup->Show(ActionType::LevelUp, ActionParams(4));
    // The instant hide is not silent: the first click_close in the list at the end comes from
    // here, the second from Hide.
    popup->HideInstant();
    EXPECT_FALSE(popup->HasTimer());
    popup->Show(ActionType::LevelUp, ActionParams(4));
    popup->Hide();
    EXPECT_FALSE(popup->HasTimer());
    t.StepSeconds(1.0);

    popup->Show(ActionType::LevelUp, ActionParams(4));
    t.StepSeconds(1.0);
    EXPECT_TRUE(popup->HasTimer());
    // About one second of the countdown is left here. The three seconds that follow would let it
    // fire, which would show as an error in the log or a third click_close.
    GameObject::Destroy(popup->gameObject());
    t.StepSeconds(3.0);
    EXPECT_FALSE(t.log().Contains(platform::LogType::Error, "")) << t.log().Dump();
    EXPECT_EQ(audio.Played(), std::vector<std::string>({"click", "click_close", "click", "click_close", "click"}))
        << "the destroyed popup's countdown never fires";
}

}  // namespace
