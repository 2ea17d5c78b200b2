/*
 * Builds the settings panels of the tutorial actions, one object per panel, and returns the
 * handles of their components together. Each builder has Panel make the object with its layout and
 * component, then adds the controls as children and stores their handles in the component's
 * fields. The children are stacked, so the order of calls in a builder is the order of the rows.
 * Nothing is kept between calls: calling again makes another set under the parent given.
 */
#include "tools/editor/SampleActionPanels.h"

#include <string>
#include <utility>

#include "content/ui/SampleParts.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DialogueActionSettings.h"

namespace game::editor::samples {

namespace {

using game::samples::parts::Child;
using game::samples::parts::InputIn;
using game::samples::parts::Label;
using game::samples::parts::RectOf;
using game::samples::parts::ToggleIn;
using Object = platform::Handle<platform::GameObject>;

// Each switch is set to the action's default.
platform::Handle<platform::Toggle> Switch(const Object& panel, std::string name, std::string caption, bool isOn) {
    return ToggleIn(panel, std::move(name), std::move(caption), isOn);
}

// InputIn returns the input component, so the size is set through the object that carries it.
platform::Handle<platform::InputField> TextInput(const Object& panel, std::string name) {
    auto input = InputIn(panel, std::move(name));
    RectOf(Object(input->gameObject()))->sizeDelta = {200.0f, 30.0f};
    return input;
}

// The dropdown comes back with a caption label but no options; only its look is made here.
platform::Handle<platform::Dropdown> Choice(const Object& panel, std::string name) {
    auto object = Child(panel, std::move(name));
    RectOf(object)->sizeDelta = {200.0f, 30.0f};
    object->AddComponent<platform::Image>();
    auto dropdown = object->AddComponent<platform::Dropdown>();
    dropdown->captionText = Label(object, "Label");
    return dropdown;
}

// Sets the two ends only and picks no starting value, so a caller that needs one has to set it.
platform::Handle<platform::Slider> Range(const Object& panel, std::string name, float min, float max) {
    auto object = Child(panel, std::move(name));
    RectOf(object)->sizeDelta = {200.0f, 20.0f};
    auto slider = object->AddComponent<platform::Slider>();
    slider->set_minValue(min);
    slider->set_maxValue(max);
    return slider;
}

// A panel object laid out top to bottom, hidden until the tutorial editor copies it.
template <class T>
platform::Handle<T> Panel(const Object& parent, std::string name, Object& object) {
    // The object goes out through the parameter because the builders hang their controls on it,
    // while the returned handle is the settings component.
    object = Child(parent, std::move(name));
    // Hidden before T is added, so the component and every control after it join an object that is
    // already inactive.
    object->SetActive(false);
    // The width of 260 leaves 60 to spare beside the inputs, dropdowns and sliders, which are 200
    // wide.
    RectOf(object)->sizeDelta = {260.0f, 0.0f};
    object->AddComponent<platform::VerticalLayoutGroup>();
    return object->AddComponent<T>();
}

// Text inputs have no caption of their own, so a label is made just before each; the switches
// carry theirs. Moving an input means moving its label too.
platform::Handle<DialogActionSettings> BuildDialog(const Object& parent) {
    Object object;
    auto panel = Panel<DialogActionSettings>(parent, "DialogActionSettings", object);
    Label(object, "TextCaption")->SetText("Text token");
    panel->_localizationLey = TextInput(object, "LocalizationKey");
    Label(object, "StepCaption")->SetText("Step id");
    panel->_stepId = TextInput(object, "StepId");
    panel->_isFocused = Switch(object, "Focused", "Focused", true);
    panel->_isWaitSwap = Switch(object, "WaitSwap", "Wait swap", false);
    panel->_isWaitBoosterAction = Switch(object, "WaitBoosterAction", "Wait booster action", false);
    panel->_isTargetsShow = Switch(object, "TargetsShow", "Show targets", false);
    panel->_isMovesShow = Switch(object, "MovesShow", "Show moves", false);
    panel->_isCharacterUIShow = Switch(object, "CharacterUIShow", "Show character", false);
    panel->_isDisactiveBlack = Switch(object, "DisactiveBlack", "Hide black on end", true);
    panel->_isAnyActionToClose = Switch(object, "AnyActionToClose", "Any action closes", false);
    panel->_alignMode = Choice(object, "AlignMode");
    // Unlike the captions above, this label is kept in a field and left without text here.
    panel->_deltaYTitle = Label(object, "DeltaYTitle");
    // The bubble's shift is a few slots either way.
    panel->_deltaY = Range(object, "DeltaY", -10.0f, 10.0f);
    panel->_boosterType = Choice(object, "BoosterType");
    Label(object, "ClickStepsCaption")->SetText("Booster click steps");
    panel->_boosterClickSteps = TextInput(object, "BoosterClickSteps");
    // Judges one typed character at a time: digits pass at any index, a minus only at index 0
    // while the text holds none, and anything else becomes 0. With "12" in the field, a minus at
    // index 0 passes; with "-12" a second one gives 0.
    panel->_boosterClickSteps->onValidateInput = [](const std::string& text, int32_t index,
                                                    char16_t c) -> char16_t {
        if (c >= u'0' && c <= u'9') return c;
        return c == u'-' && index == 0 && text.find('-') == std::string::npos ? c : char16_t(0);
    };
    return panel;
}

platform::Handle<HelperActionSettings> BuildHelper(const Object& parent) {
    Object object;
    auto panel = Panel<HelperActionSettings>(parent, "HelperActionSettings", object);
    // The icon is a sprite found by name and stored in the component, not a control on the panel.
    panel->_slotIcon = platform::Sprite::Named("TutorialFinger");
    panel->_isAutohide = Switch(object, "Autohide", "Autohide", true);
    panel->_loopingMode = Choice(object, "LoopingMode");
    Label(object, "DelayCaption")->SetText("Delay");
    // Up to a few seconds before the finger shows.
    panel->_delaySlider = Range(object, "Delay", 0.0f, 5.0f);
    // Made after the slider, so the value's label sits below it.
    panel->_delaySliderValue = Label(object, "DelayValue");
    return panel;
}

platform::Handle<HighlightSlotsSettings> BuildHighlight(const Object& parent) {
    Object object;
    auto panel = Panel<HighlightSlotsSettings>(parent, "HighlightSlotsSettings", object);
    panel->_autohide = Switch(object, "Autohide", "Autohide", true);
    return panel;
}

platform::Handle<LimitInteractionSettings> BuildLimit(const Object& parent) {
    Object object;
    auto panel = Panel<LimitInteractionSettings>(parent, "LimitInteractionSettings", object);
    panel->_slotIcon = platform::Sprite::Named("TutorialAllowedSlot");
    panel->_disable = Switch(object, "Disable", "Disable", false);
    return panel;
}

}  // namespace

SampleActionPanelTemplates BuildSampleActionPanels(const platform::Handle<platform::GameObject>& parent) {
    SampleActionPanelTemplates panels;
    panels.dialog = BuildDialog(parent);
    panels.helper = BuildHelper(parent);
    panels.highlightSlots = BuildHighlight(parent);
    panels.limitInteraction = BuildLimit(parent);
    // This panel has no controls; the object is declared only because Panel needs somewhere to put
    // it.
    Object delay;
    panels.delay = Panel<DelaySettings>(parent, "DelaySettings", delay);
    return panels;
}

}  // namespace game::editor::samples
