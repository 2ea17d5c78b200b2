// The task window's resource slots (counts, looks, the remark a tap makes), the heroine's thought
// bubble (its wait, stay, renewal and tutorial silence) and the loot-box popup (its chances and
// its close timer over several shows).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/data/ResourceServices.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/SharedTypes.h"
#include "platform/harness/TestRuntime.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/config/LootBoxConfig.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world_ui/tasks/LootBoxInfoPopup.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskThinksPopup.h"

namespace {

using game::Resource;
using game::ResourceType;
using platform::GameObject;
using platform::Handle;

// Every resource's icon is a sprite named after it.
struct NamedIcons : game::IResourceIcons {
    // A resource's text joins its type and its amount, so ten coins give "Coin_10". Tests can
    // compare sprite names without any real art.
    platform::Sprite* GetIcon(const Resource& resource) override { return Keep(resource.ToString()); }
    platform::Sprite* GetLootBoxIcon(const std::string& id) override { return Keep("box_" + id); }
    // The caller gets a raw pointer, so the list has to hold a reference for as long as a slot may
    // show the sprite. Growing the list moves the references and not the sprites.
    platform::Sprite* Keep(const std::string& name) {
        kept.push_back(platform::Sprite::Named(name));
        return kept.back().get();
    }
    std::vector<platform::Ref<platform::Sprite>> kept;
};

// The flag can be changed between two calls, which lets one test go from a running tutorial to a
// finished one.
struct FakeTutorial : game::ITutorial {
    bool IsActive() override { return active; }
    bool active = false;
};

// The child gets a rect transform, which MakeSlot relies on when it casts the count's transform.
Handle<GameObject> Child(const Handle<GameObject>& parent, const std::string& name) {
    Handle<GameObject> child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

class TaskElements : public ::testing::Test {
protected:
    void SetUp() override {
        icons = platform::MakeRef<NamedIcons>();
        // The icon service is shared by the whole process, so each test installs its own instance
        // before it makes any slot.
        game::ResourceServices::Get().icons = icons;
        audio.Clear();

        // The bubble, off until it talks, with a stay of 0.5 s wait and 4 s up.
        Handle<GameObject> bubbleObject = GameObject::Create("Bubble", platform::TransformKind::Rect);
        bubbleObject->SetActive(false);
        bubble = bubbleObject->AddComponent<game::TaskThinksPopup>();
        bubble->_canvasGroup = bubbleObject->AddComponent<platform::CanvasGroup>();
        bubble->description = Child(bubbleObject, "Text")->AddComponent<platform::TextLabel>();

        Handle<GameObject> boxObject = GameObject::Create("LootBoxPopup", platform::TransformKind::Rect);
        // Kept off while its parts are attached, so the popup does not wake with its wrappers and
        // button still unset. Showing it is left to the popup itself.
        boxObject->SetActive(false);
        boxPopup = boxObject->AddComponent<game::LootBoxInfoPopup>();
        // Three places for a box of two items, so the tests can see that a place left over is
        // hidden.
        for (int i = 0; i < 3; ++i) {
            Handle<GameObject> item = Child(boxObject, "Item" + std::to_string(i));
            boxPopup->_wrappers.push_back({item->AddComponent<platform::Image>(),
                                           Child(item, "Chance")->AddComponent<platform::TextLabel>()});
        }
        boxPopup->closeButton = Child(boxObject, "Close")->AddComponent<platform::Button>();

        boxes = platform::MakeRef<game::LootBoxConfigData>();
        game::LootBox box;
        box.ID = "chest";
        box.Count = 1;
        // Both chances are exact in binary. 0.125 therefore gives precisely 12.5 percent, a true
        // halfway case for the rounding check.
        box.Items = {{Resource(ResourceType::Coin, 10), 0.125f, 1, 1}, {Resource(ResourceType::Gem, 2), 0.5f, 1, 1}};
        boxes->Boxes.Add("chest", box);

        slot = MakeSlot<game::ResourceElement>("Slot");
        required = MakeSlot<game::RequiredElement>("Required");
        // MakeSlot has already switched the slot on by now. These looks come into use when a test
        // calls Initialize, so setting them here is early enough.
        required->_checker = Child(required->gameObject(), "Tick")->AddComponent<platform::Image>();
        required->readyBackgroundSprite = platform::Sprite::Named("ready_bg");
        required->_textReadyMat = platform::MakeRef<platform::Material>();
        required->_textnotReadyMat = platform::MakeRef<platform::Material>();
        required->_mignonNotReadyColor = platform::Color(1.0f, 0.3f, 0.3f, 1.0f);
    }

    // Builds a slot of either kind with the object switched off, fills in the links, and switches
    // it on last so that the component wakes with its button and labels in place. No click handler
    // is attached here; taps reach the slot through the button because the slot sees to that
    // itself.
    template <class T>
    Handle<T> MakeSlot(const std::string& name) {
        Handle<GameObject> object = GameObject::Create(name, platform::TransformKind::Rect);
        object->SetActive(false);
        Handle<T> made = object->AddComponent<T>();
        made->button = object->AddComponent<platform::Button>();
        Handle<GameObject> count = Child(object, "Count");
        made->countElement = count->AddComponent<platform::TextLabel>();
        made->countElement->fontSize = 20.0f;
        // The cast holds because Child creates its objects with a rect transform.
        made->textRect = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(count->transform()));
        // The width of 7 is a placeholder that Initialize must replace with the text's width,
        // while the height of 30 must survive.
        made->textRect->sizeDelta = {7.0f, 30.0f};
        Handle<GameObject> iconObject = Child(object, "Icon");
        made->icon = iconObject->AddComponent<platform::Image>();
        made->imageLayout = iconObject->AddComponent<platform::LayoutElement>();
        // Slots end up with priority 0 or 1, so starting at 5 shows whether Initialize wrote the
        // value at all.
        made->imageLayout->priority = 5;
        made->background = Child(object, "Background")->AddComponent<platform::Image>();
        made->defaultIconSprite = platform::Sprite::Named("empty_icon");
        made->defaultBackgroundSprite = platform::Sprite::Named("plain_bg");
        // The slots share one bubble and one popup, so a remark or a popup left by one slot is
        // still there when another is tapped.
        made->SetPopup(bubble);
        made->SetLootBox(boxPopup, boxes);
        object->SetActive(true);
        return made;
    }

    // The text repeats its token, so the bubble's content tells which token the slot looked up.
    void Say(const std::string& token) { game::LocalizationHelper::DefaultTermTable().Set(token, "said " + token); }
    // Fixes the random number before the click, because the slot draws while it handles the click.
    // The number becomes the ending of the remark's token.
    void Tap(game::ResourceElement& element, int32_t r) {
        platform::EngineRandom::ForceInt(r);
        element.button->onClick.Invoke();
    }

    // Declared first, so it is built before the handles and references below and torn down after
    // them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    platform::Ref<NamedIcons> icons;
    platform::Ref<game::LootBoxConfigData> boxes;
    Handle<game::TaskThinksPopup> bubble;
    Handle<game::LootBoxInfoPopup> boxPopup;
    Handle<game::ResourceElement> slot;
    Handle<game::RequiredElement> required;
};

TEST_F(TaskElements, SlotShowsItsCountOnlyWhenItTellsSomething) {
    struct Case {
        const char* label;
        Resource resource;
        bool showLowCounter;
        bool countShown;
        const char* text;
        int32_t priority;
    };
    // The amount is cut to a whole number before it is judged. It shows from 2 upwards, or from 0
    // with the low counter on, and souls stay hidden in both cases. So 12.9 shows "12", while 1.9
    // becomes 1 and is hidden. The layout priority follows: 1 with a count, 0 without.
    const Case cases[] = {
        {"zero hidden", Resource(ResourceType::Coin, 0), false, false, "", 0},
        {"one hidden", Resource(ResourceType::Coin, 1), false, false, "", 0},
        {"two shown", Resource(ResourceType::Coin, 2), false, true, "2", 1},
        {"one shown with low counter", Resource(ResourceType::Coin, 1), true, true, "1", 1},
        {"zero shown with low counter", Resource(ResourceType::Gem, 0), true, true, "0", 1},
        {"souls never shown", Resource(ResourceType::Souls, 40), true, false, "", 0},
        {"truncated toward zero", Resource(ResourceType::Coin, 12.9), false, true, "12", 1},
        {"below two after truncation", Resource(ResourceType::Coin, 1.9), false, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The slot is reused, so everything Initialize should set is first put in the opposite
        // state. Without this, a result left by the previous case could pass for this one's.
        slot->countElement->set_text("");
        slot->showLowCounter = c.showLowCounter;
        slot->button->set_interactable(false);
        slot->gameObject()->SetActive(false);
        slot->Initialize(c.resource, false);
        EXPECT_EQ(slot->countElement->gameObject()->activeSelf(), c.countShown);
        EXPECT_EQ(slot->countElement->text(), c.text);
        EXPECT_EQ(slot->imageLayout->priority, c.priority);
        EXPECT_EQ(slot->icon->spriteName(), c.resource.ToString());
        EXPECT_EQ(slot->background->spriteName(), "plain_bg");
        EXPECT_TRUE(slot->button->interactable());
        EXPECT_TRUE(slot->gameObject()->activeSelf());
        EXPECT_FALSE(slot->IsDefault());
        if (c.countShown) {
            // The width is compared only when the count is visible, since a hidden count has no
            // text to fit.
            EXPECT_FLOAT_EQ(slot->textRect->sizeDelta.x, slot->countElement->preferredWidth()) << "as wide as the text";
            EXPECT_FLOAT_EQ(slot->textRect->sizeDelta.y, 30.0f) << "height kept";
        }
    }

    // Going back to the empty look must also drop the resource held since the last case, not just
    // swap the pictures.
    slot->SetDefaultIcon();
    EXPECT_TRUE(slot->IsDefault());
    EXPECT_FALSE(slot->resource.has_value());
    EXPECT_FALSE(slot->countElement->gameObject()->activeSelf());
    EXPECT_EQ(slot->icon->spriteName(), "empty_icon");
    EXPECT_EQ(slot->background->spriteName(), "plain_bg");
}

TEST_F(TaskElements, RequirementLooksMarkOnlyLackingMinionsInColour) {
    struct Case {
        const char* label;
        Resource resource;
        bool ready;
        const char* background;
        bool tick;
        bool readyMaterial;
        bool coloured;
    };
    // Readiness alone decides the background, the tick and the text material. The tint needs two
    // things at once: a minion and not ready. The free minion comes right after the lacking one,
    // so the tint has to be taken back to white on the same slot.
    const Case cases[] = {
        {"lacking minion", Resource(ResourceType::Mignon, "builder", 1), false, "plain_bg", false, false, true},
        {"free minion", Resource(ResourceType::Mignon, "builder", 1), true, "ready_bg", true, true, false},
        {"lacking coins", Resource(ResourceType::Coin, 300), false, "plain_bg", false, false, false},
        {"lacking item", Resource(ResourceType::MergeElement, "apple_3", 2), false, "plain_bg", false, false, false},
        {"held coins", Resource(ResourceType::Coin, 300), true, "ready_bg", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        required->Initialize(c.resource, c.ready);
        EXPECT_EQ(required->background->spriteName(), c.background);
        EXPECT_EQ(required->_checker->gameObject()->activeSelf(), c.tick);
        // The two materials are both blank, so this compares which object is assigned and not how
        // it looks.
        EXPECT_EQ(required->countElement->fontSharedMaterial,
                  c.readyMaterial ? required->_textReadyMat : required->_textnotReadyMat);
        EXPECT_EQ(required->background->color, c.coloured ? required->_mignonNotReadyColor : platform::Color::white());
    }
}

TEST_F(TaskElements, ATapMakesTheRemarkOfItsResourceTypeReadinessAndDraw) {
    struct Case {
        const char* label;
        Resource resource;
        bool ready;
        int32_t r;
        const char* token;
    };
    // The type picks the middle of the token and the draw picks its ending. Readiness matters for
    // minions, which are busy or not busy, and for merge items, whose held form has "_on_" in the
    // token. Coins use the same token ready or not, as this table and the loop after it show.
    const Case cases[] = {
        {"coin", Resource(ResourceType::Coin, 5), false, 1, "gui/gold_coins_description_1"},
        {"free minion", Resource(ResourceType::Mignon, "m", 1), true, 2, "gui/not_busy_minion_description_2"},
        {"busy minion", Resource(ResourceType::Mignon, "m", 1), false, 3, "gui/busy_minion_description_3"},
        {"gem", Resource(ResourceType::Gem, 5), true, 1, "gui/gem_item_description_1"},
        {"missing item", Resource(ResourceType::MergeElement, "apple_3", 2), false, 2, "gui/quest_item_description_2"},
        {"experience", Resource(ResourceType::Experience, 5), true, 3, "gui/exp_stars_description_3"},
        {"souls", Resource(ResourceType::Souls, 5), true, 2, "gui/soul_description_2"},
        {"decoration", Resource(ResourceType::DecorationObjectState, "bench", 1), true, 1,
         "gui/decor_reward_description_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Say(c.token);
        slot->Initialize(c.resource, c.ready);
        // Cleared after Initialize, so the single "click" expected below belongs to the tap.
        audio.Clear();
        Tap(*slot, c.r);
        EXPECT_EQ(bubble->description->text(), std::string("said ") + c.token);
        EXPECT_TRUE(bubble->IsEnabled());
        EXPECT_EQ(audio.Played(), std::vector<std::string>{"click"});
    }

    // The draw is made on every tap, over 1 to 3: one slot can say three things.
    for (int r = 1; r <= 3; ++r) Say("gui/gold_coins_description_" + std::to_string(r));
    slot->Initialize(Resource(ResourceType::Coin, 5), true);
    std::set<std::string> said;
    // OnClick is called directly because Tap would force the number. With even draws, the chance
    // that 60 of them miss one of the three remarks is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        slot->OnClick();
        said.insert(bubble->description->text());
    }
    EXPECT_EQ(said, (std::set<std::string>{"said gui/gold_coins_description_1", "said gui/gold_coins_description_2",
                                           "said gui/gold_coins_description_3"}));

    // A held item names itself through the item's own localised name.
    game::LocalizationHelper::DefaultTermTable().Set("gui/quest_item_description_on_3", "Take the %item_name%!");
    // The name is looked up under "merge/info_name_" plus the item's id and put in place of
    // %item_name%. The amount of 2 plays no part in the remark.
    game::LocalizationHelper::DefaultTermTable().Set("merge/info_name_apple_3", "ripe apple");
    slot->Initialize(Resource(ResourceType::MergeElement, "apple_3", 2), true);
    Tap(*slot, 3);
    EXPECT_EQ(bubble->description->text(), "Take the ripe apple!");

    // The empty slot talks about its designer key.
    Say("gui/minigame_description_2");
    // With the resource gone the slot falls back to its own key, yet the draw still chooses the
    // ending, here 2.
    slot->SetDefaultIcon();
    Tap(*slot, 2);
    EXPECT_EQ(bubble->description->text(), "said gui/minigame_description_2");

    // A slot with nothing in it, not even the default, stays silent.
    Handle<game::ResourceElement> blank = MakeSlot<game::ResourceElement>("Blank");
    // The bubble is shared and still holds the last remark, so it is emptied first; otherwise
    // silence could not be told from an old text.
    bubble->description->set_text("");
    audio.Clear();
    Tap(*blank, 1);
    EXPECT_EQ(bubble->description->text(), "");
    EXPECT_TRUE(audio.Played().empty());
}

TEST_F(TaskElements, ALootBoxSlotListsTheBoxChancesInsteadOfTalking) {
    Say("gui/gold_coins_description_1");
    slot->Initialize(Resource(ResourceType::Coin, 5), true);
    // Opens the bubble first, so that the loot-box tap has something to close.
    Tap(*slot, 1);
    ASSERT_TRUE(bubble->IsEnabled());

    // The resource's id, "chest", is the key into the box table given to the slot, and that entry
    // supplies the icons and chances.
    slot->Initialize(Resource(ResourceType::LootBox, "chest", 1), true);
    Tap(*slot, 1);
    EXPECT_FALSE(bubble->IsEnabled()) << "the bubble gives way to the popup";
    ASSERT_TRUE(boxPopup->IsShown());
    const auto& w = boxPopup->_wrappers;
    EXPECT_EQ(w[0].image->spriteName(), "Coin_10");
    EXPECT_EQ(w[0].prop->text(), "13%") << "12.5 rounds half away from zero";
    EXPECT_EQ(w[1].image->spriteName(), "Gem_2");
    EXPECT_EQ(w[1].prop->text(), "50%");
    EXPECT_TRUE(w[1].image->gameObject()->activeSelf());
    EXPECT_FALSE(w[2].image->gameObject()->activeSelf()) << "no third item";

    // The next slot tap closes it, and so does its button.
    Say("gui/gem_item_description_2");
    slot->Initialize(Resource(ResourceType::Gem, 5), true);
    // Any later tap on a slot must close the popup and drop its timer too, or the old timer would
    // still be running when the popup is next shown.
    Tap(*slot, 2);
    EXPECT_TRUE(boxPopup->IsHidden());
    EXPECT_FALSE(boxPopup->HasTimer());
    // Shown directly and without a slot tap, so the hiding that follows can come only from the
    // close button.
    boxPopup->Show(nullptr);
    boxPopup->closeButton->onClick.Invoke();
    EXPECT_TRUE(boxPopup->IsHidden());
    EXPECT_FALSE(boxPopup->HasTimer());

    // A box the table does not know shows nothing.
    slot->Initialize(Resource(ResourceType::LootBox, "unknown", 1), true);
    Tap(*slot, 1);
    EXPECT_TRUE(boxPopup->IsHidden());
    // Longer than the five-second close time, so a late show or a leftover timer would have acted
    // by now.
    runtime.StepSeconds(6.0);
    EXPECT_TRUE(boxPopup->IsHidden());
}

TEST_F(TaskElements, ThePopupClosesFiveSecondsAfterItsLatestShowOnly) {
    const game::LootBox* chest = boxes->Boxes.Find("chest");
    // Find gives a pointer that is null for an unknown id, so this must stop the test before the
    // pointer is used.
    ASSERT_NE(chest, nullptr);
    boxPopup->SetData(*chest);
    runtime.StepSeconds(3.0);
    boxPopup->SetData(*chest);  // shown again while up: the wait starts over
    // This is 5.5 s after the first show, whose own close was due at 5 s. The second show came at
    // 3 s, so the popup should last until 8 s.
    runtime.StepSeconds(2.5);
    EXPECT_TRUE(boxPopup->IsShown()) << "the first show's timer must not close the second show";
    // Now at 7.5 s, half a second before the renewed close; the next step goes to 8.5 s, just past
    // it.
    runtime.StepSeconds(2.0);
    EXPECT_TRUE(boxPopup->IsShown());
    runtime.StepSeconds(1.0);
    EXPECT_TRUE(boxPopup->IsHidden());
    EXPECT_FALSE(boxPopup->gameObject()->activeSelf());
    EXPECT_FALSE(boxPopup->HasTimer());
}

TEST_F(TaskElements, TheBubbleWaitsStaysAndRenewsItsStay) {
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    // The key needs no entry in the term table, because this test looks at the bubble's state and
    // not at its words.
    bubble->SetData("gui/any");
    EXPECT_TRUE(bubble->IsInitialized());
    EXPECT_TRUE(bubble->IsEnabled());
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bubble->_canvasGroup->alpha, 0.0f) << "invisible until its show animation plays";

    // Defaults: a 0.5 s wait and a 4 s stay. A new remark 3 s in keeps it up 4 s from then.
    runtime.StepSeconds(3.0);
    // Left alone, the bubble would close at 0.5 + 4 = 4.5 s. Renewed at 3 s it lasts until 7 s,
    // and the checks fall at 6.9 s and 7.1 s.
    bubble->SetData("gui/other");
    runtime.StepSeconds(3.9);
    EXPECT_TRUE(bubble->IsEnabled());
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(bubble->IsEnabled());

    // A second remark still in the first wait leaves the wait running.
    bubble->SetData("gui/any");
    runtime.StepSeconds(0.2);
    // Sent 0.2 s into the new wait. The close stays at 4.5 s, between the checks at 4.4 s and 4.6
    // s. Starting the wait over would move it to 4.7 s, and counting the stay from this remark
    // would move it to 4.2 s.
    bubble->SetData("gui/other");
    runtime.StepSeconds(4.2);
    EXPECT_TRUE(bubble->IsEnabled());
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(bubble->IsEnabled());

    bubble->SetData("gui/any");
    // No time is stepped before the checks, so the hiding has to be complete when the call
    // returns.
    bubble->HideInstant();
    EXPECT_FALSE(bubble->IsEnabled());
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(TaskElements, TheBubbleTakesItsTimesFromTheLocation) {
    Handle<GameObject> parametersObject = GameObject::Create("Parameters");
    // Off until the config is in place, so the component does not wake without one.
    parametersObject->SetActive(false);
    auto parameters = parametersObject->AddComponent<game::MetaParameters>();
    parameters->Config = platform::MakeRef<game::MetaConfig>();
    parameters->Config->hintShowDelay = 1.0f;
    parameters->Config->hintHideDelay = 2.0f;
    parametersObject->SetActive(true);

    bubble->SetData("gui/any");
    // The location's times add up to 1 + 2 = 3 s, so the checks fall at 2.9 s and 3.1 s. With the
    // defaults the bubble would still be up at 3.1 s.
    runtime.StepSeconds(2.9);
    EXPECT_TRUE(bubble->IsEnabled());
    runtime.StepSeconds(0.2);
    EXPECT_FALSE(bubble->IsEnabled());
}

TEST_F(TaskElements, ABubbleOrPopupDestroyedWhileTimedLeavesNothingBehind) {
    bubble->SetData("gui/any");
    boxPopup->SetData(*boxes->Boxes.Find("chest"));
    // Both timers are still pending here: the bubble closes at 4.5 s and the popup at 5 s. The 6 s
    // stepped after the destruction run past both, so a callback that outlived its object would
    // show up in the log.
    runtime.StepSeconds(1.0);
    platform::Object::Destroy(bubble->gameObject());
    platform::Object::Destroy(boxPopup->gameObject());
    runtime.StepSeconds(6.0);
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Exception, ""));
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Error, ""));
}

TEST_F(TaskElements, NoBubbleDuringATutorial) {
    FakeTutorial tutorial;
    tutorial.active = true;
    auto list = platform::MakeRef<platform::HashSet<game::ITutorial*>>();
    // The set holds a plain pointer to the local object, so changing its flag later is seen
    // without replacing the set.
    list->Add(&tutorial);
    game::Contexts::sharedInstance()->shared()->ReplaceTutorial(list);

    // The bubble starts off, so it is switched on first. Only then does finding it off prove that
    // SetData switched it off.
    bubble->gameObject()->SetActive(true);
    bubble->SetData("gui/any");
    EXPECT_FALSE(bubble->IsEnabled());
    EXPECT_FALSE(bubble->gameObject()->activeSelf());

    tutorial.active = false;
    // The same remark now gets through, so the tutorial's state is asked for on each call and a
    // refusal leaves no lasting mark on the bubble.
    bubble->SetData("gui/any");
    EXPECT_TRUE(bubble->IsEnabled());
}

}  // namespace
