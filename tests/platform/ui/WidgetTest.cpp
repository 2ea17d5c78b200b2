/*
 * Exercises the interactive widgets and the tweens mostly through their setters, without pointer
 * input. Listeners append to local logs or counters, so a test can tell a change that notifies
 * from one that is silent. Where time matters, for the typewriter and the fades, frames are
 * stepped at 0.02 seconds each. Several tests let listeners or later calls destroy objects and
 * then ask the handles what is left.
 */
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/render/StandIns.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"

namespace platform::uitest {
namespace {

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ValueChangesNotifyUnlessSilent) {
    auto slider = Element("s", canvasObject->transform(), {0, 0}, {100, 20}, false)->AddComponent<Slider>();
    auto toggle = Element("t", canvasObject->transform(), {0, 0}, {20, 20}, false)->AddComponent<Toggle>();
    auto dropdown = Element("d", canvasObject->transform(), {0, 0}, {20, 20}, false)->AddComponent<Dropdown>();
    std::vector<std::string> log;
    slider->onValueChanged.AddListener([&](float v) { log.push_back("slider " + std::to_string(static_cast<int>(v))); });
    toggle->onValueChanged.AddListener([&](bool v) { log.push_back(v ? "on" : "off"); });
    dropdown->onValueChanged.AddListener([&](int32_t v) { log.push_back("option " + std::to_string(v)); });
    // The range and the rounding are set first because set_value applies both: 3.6 becomes 4, and
    // 99 is later cut to 10.
    slider->set_maxValue(10.0f);
    slider->set_wholeNumbers(true);
    slider->set_value(3.6f);
    // The silent setter still stores the value, which is why setting 7 again counts as no change.
    slider->SetValueWithoutNotify(7.0f);
    slider->set_value(7.0f);  // unchanged: silent
    slider->set_value(99.0f);
    toggle->set_isOn(false);
    toggle->SetIsOnWithoutNotify(true);
    dropdown->AddOptions({"a", "b", "c"});
    dropdown->set_value(2);
    dropdown->SetValueWithoutNotify(0);
    // With three options the index 5 is cut to 2. The dropdown was silently put back to 0 before,
    // so this is a real change and "option 2" is logged a second time.
    dropdown->set_value(5);
    EXPECT_EQ(log, (std::vector<std::string>{"slider 4", "slider 10", "off", "option 2", "option 2"}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    auto group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Handle<Toggle>> ts;
    for (int i = 0; i < 3; ++i) {
        auto t = Element("t" + std::to_string(i), canvasObject->transform(), {0, 0}, {10, 10}, false)->AddComponent<Toggle>();
        // The state is set before joining, so the group starts with exactly one toggle on.
        t->SetIsOnWithoutNotify(i == 0);
        t->set_group(group.Get());
        ts.push_back(t);
    }
    // Switching one member on makes the group switch the other one off.
    ts[2]->set_isOn(true);
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[2]->isOn());
    ts[2]->set_isOn(false);  // the last one on stays on
    EXPECT_TRUE(ts[2]->isOn());
    // Only with this flag may the group end up with no toggle on.
    group->allowSwitchOff = true;
    ts[2]->set_isOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

// A toggle's listener that destroys toggles of its group, the one being switched included, or
// adds many to it while the group switches: the switch goes on over what is left.
TEST_F(WidgetTest, ToggleListenersMayChangeTheirGroupWhileItSwitches) {
    struct Case {
        const char* name;
        // Chooses what starts the switch: set_isOn on a member, or set_group on a toggle that is
        // already on.
        bool joinInsteadOfSet;
    };
    for (const Case& c : {Case{"switched on", false}, Case{"joining while on", true}}) {
        SCOPED_TRACE(c.name);
        auto group = canvasObject->AddComponent<ToggleGroup>();
        std::vector<Handle<Toggle>> ts;
        for (int i = 0; i < 3; ++i) {
            auto t = Element("t" + std::to_string(i), canvasObject->transform(), {0, 0}, {10, 10}, false)->AddComponent<Toggle>();
            t->SetIsOnWithoutNotify(i == 0);
            // In the joining case the third toggle stays outside the group for now, as its joining
            // is the step under test.
            if (!c.joinInsteadOfSet || i < 2) t->set_group(group.Get());
            ts.push_back(t);
        }
        // The first one, switched off, destroys the second and the third and brings in others.
        ts[0]->onValueChanged.AddListener([&](bool on) {
            if (on) return;
            Object::DestroyImmediate(ts[1]->gameObject());
            // In the joining case this destroys the very toggle whose set_group call is still
            // running.
            if (c.joinInsteadOfSet) Object::DestroyImmediate(ts[2]->gameObject());
            for (int i = 0; i < 16; ++i) {
                auto more = Element("more", canvasObject->transform(), {0, 0}, {10, 10}, false)->AddComponent<Toggle>();
                // The newcomers are off before they join, so they do not start a switch of their
                // own.
                more->SetIsOnWithoutNotify(false);
                more->set_group(group.Get());
            }
        });
        if (c.joinInsteadOfSet) {
            ts[2]->SetIsOnWithoutNotify(true);
            ts[2]->set_group(group.Get());
            // The joining toggle was destroyed by the listener during the call above, so its
            // handle is empty.
            EXPECT_FALSE(ts[2]);
        } else {
            ts[2]->set_isOn(true);
            // An assertion that ends the test, as the next line reads through the handle.
            ASSERT_TRUE(ts[2]);
            EXPECT_TRUE(ts[2]->isOn());
        }
        EXPECT_FALSE(ts[0]->isOn());
        EXPECT_FALSE(ts[1]);
        // Three members less one destroyed plus 16 newcomers make 18. When joining, the third is
        // destroyed as well, which leaves 17.
        EXPECT_EQ(group->Toggles().size(), c.joinInsteadOfSet ? 17u : 18u);
        // Loops over a copy, because a destroyed toggle leaves the group and so changes the list
        // it came from.
        for (Toggle* t : std::vector<Toggle*>(group->Toggles())) Object::DestroyImmediate(t->gameObject());
        Object::DestroyImmediate(group);
    }
}

TEST_F(WidgetTest, InputFieldValidatesEachCharacterAndEndsTheEdit) {
    auto field = Element("f", canvasObject->transform(), {0, 0}, {200, 40}, false)->AddComponent<InputField>();
    field->characterLimit = 5;
    // Returning 0 drops the character. Dropped letters do not count towards the limit, so
    // "1a2b345678" fills the five places with 1 to 5 and the remaining digits are refused.
    field->onValidateInput = [](const std::string&, int32_t, char16_t c) -> char16_t {
        return (c >= u'0' && c <= u'9') ? c : 0;
    };
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    field->TypeText("1a2b345678");
    EXPECT_EQ(field->text(), "12345");
    // One notification for each accepted character, with the text so far; refused characters cause
    // none.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "123", "1234", "12345"}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->keyboardStatus(), KeyboardStatus::Visible);
    // Ends the edit, which reports the final text once.
    field->KeyboardDone();
    EXPECT_EQ(ends, std::vector<std::string>{"12345"});
    EXPECT_EQ(field->keyboardStatus(), KeyboardStatus::Done);
    field->readOnly = true;
    field->TypeText("9");
    EXPECT_EQ(field->text(), "12345");
}

TEST_F(WidgetTest, TypewriterRevealsAndStopCompletes) {
    auto go = Element("speech", canvasObject->transform(), {0, 0}, {200, 40}, false);
    go->AddComponent<TextLabel>();
    auto tw = go->AddComponent<Typewriter>();
    tw->charactersPerSecond = 50.0f;  // one per frame
    std::vector<int32_t> shown;
    int completed = 0;
    tw->characterShown() += [&](int32_t i) { shown.push_back(i); };
    tw->completed() += [&] { ++completed; };
    tw->Play("<i>Hello</i>");
    rt.StepFrames(3);
    // Indices count visible characters, so the tags are skipped and three frames show 0, 1 and 2.
    // The label's limit is a count and therefore stands at 3.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(go->GetComponent<TextLabel>()->maxVisibleCharacters, 3);
    EXPECT_TRUE(tw->isPlaying());
    // Stopping does not cut the text short: the two remaining characters are still reported,
    // completed fires, and the label's limit goes back to -1, which shows everything.
    tw->Stop();
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw->isPlaying());
    EXPECT_EQ(go->GetComponent<TextLabel>()->maxVisibleCharacters, -1);
    tw->Play("Hi");
    // Two characters need fewer than five frames, so this run completes by itself.
    rt.StepFrames(5);
    EXPECT_EQ(completed, 2);
}

TEST_F(WidgetTest, ScrollRectNormalisedPositions) {
    auto view = Element("view", canvasObject->transform(), {0, 0}, {200, 300}, false);
    auto content = Element("content", view->transform(), {0, 0}, {200, 900}, false);
    RectTransform& c = Rt(content);
    // The content is pinned to the top edge of the view with its pivot there too, so
    // anchoredPosition.y is the distance scrolled down.
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 1};
    c.sizeDelta = {0, 900};
    auto scroll = view->AddComponent<ScrollRect>();
    scroll->content = Handle<RectTransform>(&c);
    scroll->horizontal = false;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    scroll->set_verticalNormalizedPosition(0.0f);
    // The content is 900 high in a view of 300, so 600 can be scrolled. The offset is (1 -
    // position) x 600, giving 0 at the top, 300 halfway and 600 at the bottom.
    EXPECT_NEAR(c.anchoredPosition.y, 600.0f, 1e-3f);
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(c.anchoredPosition.y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(WidgetTest, FadeTweensDieWithTheirGraphic) {
    auto go = Element("img", canvasObject->transform(), {0, 0}, {20, 20});
    auto img = go->GetComponent<Image>();
    auto group = go->AddComponent<CanvasGroup>();
    auto fade = DOFade(*img, 0.0f, 0.2f);
    DOFade(*group, 0.5f, 0.2f)->SetEase(Ease::Linear);
    DOFillAmount(*img, 0.25f, 0.2f);
    // Ten frames of 0.02 seconds cover the 0.2 second tweens. A finished tween sets its exact end
    // value, so the checks need no tolerance.
    rt.StepFrames(10);
    EXPECT_EQ(img->color.a, 0.0f);
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(img->fillAmount(), 0.25f);
    auto again = DOFade(*img, 1.0f, 1.0f);
    // Destroys the image component only, not its object, while the one second fade has hardly
    // begun. The tween must then end by itself and not write to the lost image.
    Object::Destroy(Handle<Object>(img.Get()));
    rt.StepFrames(2);
    EXPECT_FALSE(again->IsActive());
}

}  // namespace
}  // namespace platform::uitest
