/*
 * Builds the tools panel of the merge board as one object tree and supplies the buy window, its
 * configuration entry and the texts. The panel is wired from the inside out: first the right
 * column with its buttons, then the armed-tool effect, and last the component that refers to both.
 * The whole tree stays inactive until that is done. The buy window takes another path: its
 * template is registered under a name, and the windows configuration refers to it by the same
 * name.
 */
#include "content/merge_ui/SampleToolsPanel.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/tools/BuyToolWindow.h"
#include "merge_ui/tools/RightPanelComponent.h"
#include "merge_ui/tools/ToolButton.h"
#include "merge_ui/tools/ToolsActivityEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/WindowProperties.h"

namespace game::samples {

namespace {

using parts::ButtonIn;
using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

// Makes one tool button with all its parts as children of a single object, so the five tools
// differ only in object name. The component is returned rather than the object, because the column
// stores component references.
Handle<ToolButton> BuildButton(const Handle<GameObject>& parent, const std::string& name) {
    auto object = Child(parent, name);
    object->AddComponent<platform::Canvas>();
    auto button = object->AddComponent<ToolButton>();
    button->Button = object->AddComponent<platform::Button>();
    button->_iconBack = Child(object, "Back")->AddComponent<platform::Image>();
    button->_iconBackEnabled = platform::Sprite::Named("ToolBackEnabled");
    button->_iconBackDisabled = platform::Sprite::Named("ToolBackDisabled");
    button->_toolIcon = Child(object, "Icon")->AddComponent<platform::Image>();
    button->_toolIconDisabled = platform::Sprite::Named("ToolLocked");
    button->_counterBack = Child(object, "CounterBack");
    // Placed under the counter's back, so hiding the back hides the number with it.
    button->_counterText = Label(button->_counterBack, "Counter");
    button->_plusIcon = Child(object, "Plus");
    button->_selectedParticle = Child(object, "Selected");
    // Starts switched off: a fresh button is not armed.
    button->_selectedParticle->SetActive(false);
    return button;
}

// The typed window helper creates the root and returns the window component; the rest is hung
// under that component's object, which is returned as the template.
Handle<GameObject> BuildBuyToolWindow() {
    auto window = parts::TypedWindow<BuyToolWindow>(BuyToolWindowName, true);
    Handle<GameObject> root(window->gameObject());
    window->_title = Label(root, "Title");
    window->_description = Label(root, "Description");
    window->_icon = Child(root, "Icon")->AddComponent<platform::Image>();
    window->_amount = Label(root, "Amount");
    window->_buyButton = ButtonIn(root, "BuyButton");
    // The price is a child of the buy button, so it moves and hides together with it.
    window->_price = Label(Handle<GameObject>(window->_buyButton->gameObject()), "Price");
    return root;
}

}  // namespace

Handle<MergeToolsPanel> BuildSampleToolsPanel() {
    auto root = GameObject::Create("MergeToolsPanel", platform::TransformKind::Rect);
    // The references are set before the panel wakes and wires its buttons.
    root->SetActive(false);
    auto panelObject = Child(root, "RightPanel");
    auto right = panelObject->AddComponent<RightPanelComponent>();
    right->ToolsButton = ButtonIn(panelObject, "ToolsButton");
    // This button belongs to the panel's root, not to the right column, so it does not depend on
    // the column being active.
    right->CloseFullScreenButton = ButtonIn(root, "CloseFullScreenButton");
    right->SettlerButton = BuildButton(panelObject, "SettlerButton");
    right->AmplifierButton = BuildButton(panelObject, "AmplifierButton");
    right->ChargerButton = BuildButton(panelObject, "ChargerButton");
    right->DuplicatorButton = BuildButton(panelObject, "DuplicatorButton");
    right->BursterButton = BuildButton(panelObject, "BursterButton");
    right->TutorialArrow = Child(panelObject, "TutorialArrow");
    right->TutorialArrow->SetActive(false);

    auto effectObject = Child(root, std::string(ToolsActivityEffectName));
    auto effect = effectObject->AddComponent<ToolsActivityEffect>();
    effect->_toolsCamera = Child(effectObject, "ToolsCamera")->AddComponent<platform::Camera>();
    effect->_toolIcon = Child(effectObject, "Icon")->AddComponent<platform::Image>();
    effect->_toolTitle = Label(effectObject, "Title");
    effect->_toolDescription = Label(effectObject, "Description");
    // Hidden until a tool is armed.
    effectObject->SetActive(false);

    // Added last because it needs both the column and the effect. Activating the root right after
    // wakes it with its references set; the effect object keeps its own inactive state through
    // that.
    auto panel = root->AddComponent<MergeToolsPanel>();
    panel->_rightPanel = right;
    panel->_activityEffect = effect;
    root->SetActive(true);
    return panel;
}

// The template name must equal the asset key set in AddSampleToolsWindows, since the key is the
// only link between the configuration and this template.
void RegisterSampleToolsWindows() {
    platform::Content::RegisterTemplate(std::string(BuyToolWindowName), [] { return BuildBuyToolWindow(); });
}

// Appends without looking for an existing entry, so a second call on the same configuration would
// list the window twice.
void AddSampleToolsWindows(WindowsConfig& config) {
    WindowProperties p;
    p.name = std::string(BuyToolWindowName);
    p.type = WindowType::BuyToolWindow;
    p.assetReference.key = std::string(BuyToolWindowName);
    config.windows.push_back(p);
}

// The marks %xx% and %val% are stored as they are and must survive edits and translation, because
// they hold the place of a number. Only the settler tool gets a name, a description and a lesson
// text here.
void AddSampleToolsTerms(InMemoryTermTable& terms) {
    terms.Set("gui/toolsMenuButtonBlocked", "Opens at level %xx%");
    terms.Set("merge/popup_boardfull", "The board is full");
    terms.Set("merge/popup_notarget", "Nothing to use it on");
    terms.Set("merge/info_name_SettlerTool", "Settler");
    terms.Set("merge/info_description_SettlerTool", "Places an item of grade %val% or lower");
    terms.Set("tutorial_merge/tutor_SettlerTool", "Tap a free cell to place the item");
}

}  // namespace game::samples
