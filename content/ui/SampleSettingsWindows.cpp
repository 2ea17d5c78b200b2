/*
 * Builds the sample objects for the settings window and four related windows, then registers their
 * builders as content templates. Each builder starts from Window(), which makes the root object
 * with the window component and hands back a "Root" child, and then hangs buttons, labels and
 * fields under that child and stores their handles in the window's fields. One name ties the
 * pieces together: it is the object's name, the window's ID, the template key and, for four of the
 * windows, the asset key in the configuration. The builders keep no shared state apart from the
 * fixed language list.
 */
#include "content/ui/SampleSettingsWindows.h"

#include <string>

#include "platform/content/Content.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/buttons/BaseButton.h"
#include "ui/windows/DevInfoWindow.h"
#include "ui/windows/InputNameWindow.h"
#include "ui/windows/LanguageSwitchWindow.h"
#include "ui/windows/ProblemsWindow.h"
#include "ui/windows/SettingWindow.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> Child(const Handle<GameObject>& parent, std::string name) {
    auto object = GameObject::Create(std::move(name), platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

Handle<platform::TextLabel> Label(const Handle<GameObject>& parent, std::string name) {
    return Child(parent, std::move(name))->AddComponent<platform::TextLabel>();
}

// Puts the game's BaseButton and the engine button on one new child object and returns the game's
// one, which is the type the window fields hold.
Handle<BaseButton> Button(const Handle<GameObject>& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto button = object->AddComponent<BaseButton>();
    // When BaseButton is added the object has no engine button yet, so the link between the two is
    // made here by hand.
    button->button = object->AddComponent<platform::Button>();
    return button;
}

Handle<platform::InputField> Field(const Handle<GameObject>& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto field = object->AddComponent<platform::InputField>();
    // The typed text is drawn by a separate label on a child object, so the field has to be told
    // which one it is.
    field->textComponent = Label(object, "Text");
    return field;
}

// The window's root object and the "Root" child that holds its content.
template <class TWindow>
Handle<TWindow> Window(std::string_view name, Handle<GameObject>& content) {
    auto root = GameObject::Create(std::string(name), platform::TransformKind::Rect);
    auto window = root->AddComponent<TWindow>();
    // The ID repeats the object's name, and the callers register the template under that name too;
    // a rename has to change them together.
    window->ID = std::string(name);
    // Hands the content object back through the parameter, overwriting whatever the caller passed;
    // callers parent their controls to it and not to the window's root.
    content = Child(root, "Root");
    return window;
}

Handle<GameObject> BuildSettingsWindow() {
    Handle<GameObject> content;
    auto window = Window<SettingWindow>("SettingsWindow", content);
    window->set_BlockScroll(false);
    window->_language = Button(content, "Language");
    window->_rateUs = Button(content, "RateUs");
    window->_information = Button(content, "Information");
    window->_facebook = Button(content, "Facebook");
    // The caption hangs under the Facebook button's own object, so it moves and hides with the
    // button.
    window->_facebookText = Child(Handle<GameObject>(window->_facebook->gameObject()), "Caption")
                                ->AddComponent<platform::Localize>();
    // Localize and the label it writes to share the caption object; the label is added second, so
    // the target is set afterwards.
    window->_facebookText->target = window->_facebookText->gameObject()->AddComponent<platform::TextLabel>();
    window->_apple = Button(content, "Apple");
    return Handle<GameObject>(window->gameObject());
}

Handle<GameObject> BuildInputNameWindow() {
    Handle<GameObject> content;
    auto window = Window<InputNameWindow>(InputNameWindowName, content);
    window->InputField = Field(content, "Name");
    window->OkButton = Button(content, "Ok");
    // OkButtonObj is the object OkButton sits on, while DisableButtonObj is a separate sibling, so
    // the window can swap one for the other.
    window->OkButtonObj = Handle<GameObject>(window->OkButton->gameObject());
    window->DisableButtonObj = Child(content, "OkDisabled");
    return Handle<GameObject>(window->gameObject());
}

Handle<GameObject> BuildLanguageSwitchWindow() {
    Handle<GameObject> content;
    auto window = Window<LanguageSwitchWindow>(LanguageSwitchWindowName, content);
    auto groupObject = Child(content, "Languages");
    window->toggleGroup = groupObject->AddComponent<platform::ToggleGroup>();
    window->_textEnabled = platform::MakeRef<platform::Material>("LanguageSelected");
    window->_textDisabled = platform::MakeRef<platform::Material>("Language");
    // Children are made in list order and named after the language, so the sample gives toggles
    // "English", "Russian" and "German".
    for (const platform::LanguageData& language : SampleLanguages()) {
        auto toggleObject = Child(groupObject, language.name);
        auto toggle = toggleObject->AddComponent<platform::Toggle>();
        // Starts each toggle off without raising its change event; the template itself marks no
        // language as chosen.
        toggle->SetIsOnWithoutNotify(false);
        Label(toggleObject, "Label")->set_text(language.name);
    }
    return Handle<GameObject>(window->gameObject());
}

Handle<GameObject> BuildDevInfoWindow() {
    Handle<GameObject> content;
    auto window = Window<DevInfoWindow>(DevInfoWindowName, content);
    window->_version = Label(content, "Version");
    // Each id label is a child of its line object, so switching the line off hides the id along
    // with it.
    window->_humanIdLine = Child(content, "PlayerIdLine");
    window->_humanId = Label(window->_humanIdLine, "PlayerId");
    window->_fbIdLine = Child(content, "FacebookIdLine");
    window->_fbId = Label(window->_fbIdLine, "FacebookId");
    return Handle<GameObject>(window->gameObject());
}

Handle<GameObject> BuildProblemsWindow() {
    Handle<GameObject> content;
    auto window = Window<ProblemsWindow>(ProblemsWindowName, content);
    window->_tmpInputField = Field(content, "Message");
    window->_sendButton = Button(content, "Send");
    window->DisableButtonObj = Child(content, "SendDisabled");
    window->defaultSupportAddress = std::string(SampleSupportAddress);
    return Handle<GameObject>(window->gameObject());
}

WindowProperties Properties(std::string_view name, WindowType type) {
    WindowProperties p;
    p.name = std::string(name);
    p.type = type;
    // The asset key equals the window's name, which is how a configuration entry leads to the
    // template registered under that name.
    p.assetReference.key = std::string(name);
    return p;
}

}  // namespace

const std::vector<platform::LanguageData>& SampleLanguages() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<platform::LanguageData> languages = {
        {"English", "en", true}, {"Russian", "ru", true}, {"German", "de", true}};
    return languages;
}

void RegisterSampleSettingsWindows() {
    platform::Content::RegisterTemplate("SettingsWindow", &BuildSettingsWindow);
    platform::Content::RegisterTemplate(std::string(InputNameWindowName), &BuildInputNameWindow);
    platform::Content::RegisterTemplate(std::string(LanguageSwitchWindowName), &BuildLanguageSwitchWindow);
    platform::Content::RegisterTemplate(std::string(DevInfoWindowName), &BuildDevInfoWindow);
    platform::Content::RegisterTemplate(std::string(ProblemsWindowName), &BuildProblemsWindow);
}

// Appends without looking for existing entries, so a second call on the same configuration leaves
// each of the four windows in it twice.
void AddSampleSettingsWindows(WindowsConfig& config) {
    config.windows.push_back(Properties(InputNameWindowName, WindowType::InputNameWindow));
    config.windows.push_back(Properties(LanguageSwitchWindowName, WindowType::LanguageSwichWindow));
    config.windows.push_back(Properties(DevInfoWindowName, WindowType::DevInfoWindow));
    config.windows.push_back(Properties(ProblemsWindowName, WindowType::ProblemsWindow));
}

}  // namespace game::samples
