// The edit-script commands of the tutorial actions' settings panels. Each acts on the panel of
// its kind that is open (the tutorial editor shows one at a time) through the panel's own
// control, so an equal value changes nothing, as a designer's click would. TEXT is one word, or
// "" for an empty text; slots are picked with ordinary `press X Y [right]` lines while a slot
// panel holds the field.
//
//   dialog text TEXT / dialog step TEXT      the bubble's text key / the step id typed
//   dialog focused on|off                    the focus switch
//   dialog waitswap on|off                   wait for a swap
//   dialog waitbooster on|off                wait for the booster's use
//   dialog targets on|off / dialog moves on|off / dialog character on|off
//                                            show the targets, the moves, the character
//   dialog black on|off                      switch the overlay off at the end
//   dialog anyaction on|off                  any action closes the bubble
//   dialog align NAME                        Center, Upper or Bottom
//   dialog deltay N                          the bubble's shift slider
//   dialog booster NAME                      Unknown or a booster kind
//   dialog clicks TEXT                       the booster click steps typed
//   helper autohide on|off                   the finger's autohide switch
//   helper looping NAME                      Loop, PingPong, Circle or SeparatedTouch
//   helper delay N                           the finger's delay slider
//   highlight autohide on|off                the highlight's autohide switch
//   limit disable on|off                     the interaction limit's switch
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/base/EnumInfo.h"
#include "platform/scene/Object.h"
#include "platform/text/Number.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DialogueActionSettings.h"
#include "tools/editor/EditScript.h"

namespace game::editor {

namespace {

enum class Word { Text, Switch, Number, Name };

struct PanelControl {
    Word word = Word::Text;
    // The names a Name word may be, in the order of the control's options.
    std::vector<std::string> names;
    std::function<bool(const std::string& word, std::string& error)> run;
};

template <class E>
std::vector<std::string> NamesInValueOrder() {
    auto declared = platform::EnumInfo<E>::Declared();
    std::sort(declared.begin(), declared.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& entry : declared) names.push_back(std::move(entry.second));
    return names;
}

template <class P>
platform::Handle<P> OpenPanel(const char* verb, std::string& error) {
    auto panel = platform::Object::FindObjectOfType<P>();
    if (!panel) error = std::string("no ") + verb + " panel is open";
    return panel;
}

// The control `widget` of the open panel of class P, worked by `apply` with the command's word.
template <class P, class W>
PanelControl ControlOf(const char* verb, platform::Handle<W> P::*widget, Word word,
                       std::function<void(W&, const std::string&)> apply,
                       std::vector<std::string> names = {}) {
    PanelControl c;
    c.word = word;
    c.names = std::move(names);
    c.run = [verb, widget, apply = std::move(apply)](const std::string& text, std::string& error) {
        auto panel = OpenPanel<P>(verb, error);
        if (!panel) return false;
        const platform::Handle<W>& control = (*panel).*widget;
        if (!control) {
            error = "the panel has no such control";
            return false;
        }
        apply(*control, text);
        return true;
    };
    return c;
}

// Types the text as the designer does: the edit, then the end of editing.
template <class P>
PanelControl TextControl(const char* verb, platform::Handle<platform::InputField> P::*input) {
    return ControlOf<P, platform::InputField>(verb, input, Word::Text,
                                              [](platform::InputField& field, const std::string& text) {
                                                  EditTypeInto(field, EditTextWord(text));
                                              });
}

template <class P>
PanelControl SwitchControl(const char* verb, platform::Handle<platform::Toggle> P::*toggle) {
    return ControlOf<P, platform::Toggle>(
        verb, toggle, Word::Switch,
        [](platform::Toggle& t, const std::string& text) { t.set_isOn(text == "on"); });
}

template <class P>
PanelControl SliderControl(const char* verb, platform::Handle<platform::Slider> P::*slider) {
    return ControlOf<P, platform::Slider>(verb, slider, Word::Number,
                                          [](platform::Slider& s, const std::string& text) {
                                              float value = 0.0f;
                                              platform::TryParseSingle(text, value);
                                              s.set_value(value);
                                          });
}

// The option of the name's place among `names`, which the check made sure is one of them.
template <class P>
PanelControl ChoiceControl(const char* verb, platform::Handle<platform::Dropdown> P::*dropdown,
                           std::vector<std::string> names) {
    auto apply = [names](platform::Dropdown& d, const std::string& text) {
        d.set_value(static_cast<int32_t>(std::find(names.begin(), names.end(), text) - names.begin()));
    };
    return ControlOf<P, platform::Dropdown>(verb, dropdown, Word::Name, apply, std::move(names));
}

std::string WordUsage(const PanelControl& c) {
    switch (c.word) {
        case Word::Text:
            return "TEXT";
        case Word::Switch:
            return "on|off";
        case Word::Number:
            return "N";
        case Word::Name:
            break;
    }
    std::string names;
    for (const auto& n : c.names) names += (names.empty() ? "" : "|") + n;
    return names;
}

std::string CheckWord(const PanelControl& c, const std::string& word) {
    switch (c.word) {
        case Word::Text:
            return {};
        case Word::Switch:
            return word == "on" || word == "off" ? std::string() : "expected on or off";
        case Word::Number: {
            float value = 0.0f;
            return platform::TryParseSingle(word, value) ? std::string() : "\"" + word + "\" is not a number";
        }
        case Word::Name:
            return std::find(c.names.begin(), c.names.end(), word) != c.names.end()
                       ? std::string()
                       : "unknown name \"" + word + "\"";
    }
    return {};
}

void AddPanelVerb(EditControls& all, const std::string& verb, std::map<std::string, PanelControl> controls) {
    std::string usage;
    for (const auto& [name, control] : controls)
        usage += (usage.empty() ? "" : " / ") + verb + " " + name + " " + WordUsage(control);
    auto shared = std::make_shared<const std::map<std::string, PanelControl>>(std::move(controls));
    EditControl command;
    command.usage = usage;
    command.check = [shared, usage](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "usage: " + usage;
        auto control = shared->find(args[0]);
        if (control == shared->end()) return "usage: " + usage;
        return CheckWord(control->second, args[1]);
    };
    command.run = [shared](const std::vector<std::string>& args, std::string& error) {
        auto control = args.size() == 2 ? shared->find(args[0]) : shared->end();
        if (control == shared->end()) {
            error = "malformed command";
            return false;
        }
        return control->second.run(args[1], error);
    };
    all.verbs[verb] = std::move(command);
}

}  // namespace

void AddActionPanelControls(EditControls& controls) {
    using D = DialogActionSettings;
    const char* dialog = "dialog";
    AddPanelVerb(
        controls, dialog,
        {{"text", TextControl(dialog, &D::_localizationLey)},
         {"step", TextControl(dialog, &D::_stepId)},
         {"focused", SwitchControl(dialog, &D::_isFocused)},
         {"waitswap", SwitchControl(dialog, &D::_isWaitSwap)},
         {"waitbooster", SwitchControl(dialog, &D::_isWaitBoosterAction)},
         {"targets", SwitchControl(dialog, &D::_isTargetsShow)},
         {"moves", SwitchControl(dialog, &D::_isMovesShow)},
         {"character", SwitchControl(dialog, &D::_isCharacterUIShow)},
         {"black", SwitchControl(dialog, &D::_isDisactiveBlack)},
         {"anyaction", SwitchControl(dialog, &D::_isAnyActionToClose)},
         {"align", ChoiceControl(dialog, &D::_alignMode, NamesInValueOrder<SpeechBubbleMatch3::AlignMode>())},
         {"deltay", SliderControl(dialog, &D::_deltaY)},
         {"booster", ChoiceControl(dialog, &D::_boosterType, NamesInValueOrder<M3BoosterType>())},
         {"clicks", TextControl(dialog, &D::_boosterClickSteps)}});
    const char* helper = "helper";
    AddPanelVerb(controls, helper,
                 {{"autohide", SwitchControl(helper, &HelperActionSettings::_isAutohide)},
                  {"looping", ChoiceControl(helper, &HelperActionSettings::_loopingMode,
                                            NamesInValueOrder<DialogueHelper::LoopingMode>())},
                  {"delay", SliderControl(helper, &HelperActionSettings::_delaySlider)}});
    const char* highlight = "highlight";
    AddPanelVerb(controls, highlight,
                 {{"autohide", SwitchControl(highlight, &HighlightSlotsSettings::_autohide)}});
    const char* limit = "limit";
    AddPanelVerb(controls, limit, {{"disable", SwitchControl(limit, &LimitInteractionSettings::_disable)}});
}

}  // namespace game::editor
