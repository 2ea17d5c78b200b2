/*
 * Builds two separate object trees, the HUD and the dialogues' letterbox, and returns handles to
 * the parts other sample builders need. Panels and bars are made as children first and then stored
 * in the fields of the HUD and DarkPanel components. Publishing the HUD to the gameUI context
 * comes last, so whoever reads it there finds it complete.
 */
#include "content/ui/SampleHud.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/TopPanelCommon.h"

namespace game::samples {

namespace {

// The false argument keeps the child's local values as they are instead of preserving its world
// position under the new parent.
platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent,
                                             std::string name) {
    auto object = platform::GameObject::Create(std::move(name), platform::TransformKind::Rect);
    object->transform()->SetParent(parent->transform(), false);
    return object;
}

// The cast is unchecked, so pass only objects created with TransformKind::Rect, as Child does.
platform::RectTransform& RectOf(const platform::Handle<platform::GameObject>& object) {
    return static_cast<platform::RectTransform&>(*object->transform());
}

// The name serves as the object's name and the panel's ID, and as the stem of its button:
// "LeftPanel" gets "LeftPanelButton". TPanel must have ID and _buttons.
template <class TPanel>
platform::Handle<TPanel> Panel(const platform::Handle<platform::GameObject>& root, const std::string& name) {
    auto object = Child(root, name);
    auto panel = object->AddComponent<TPanel>();
    panel->ID = name;
    auto button = Child(object, name + "Button");
    panel->_buttons.push_back(button->AddComponent<platform::Button>());
    return panel;
}

}  // namespace

SampleHud BuildSampleHud(const platform::Ref<Contexts>& contexts) {
    SampleHud parts;
    auto root = platform::GameObject::Create("HUD", platform::TransformKind::Rect);
    RectOf(root).sizeDelta = {1080.0f, 1920.0f};
    parts.hud = root->AddComponent<HUD>();
    parts.hud->LeftPanel = Panel<HUDPanel>(root, "LeftPanel");
    parts.hud->RightPanel = Panel<HUDPanel>(root, "RightPanel");
    parts.hud->TopPanel = Panel<TopPanelCommon>(root, "TopPanel");
    parts.hud->BottomPanel = Panel<HUDPanel>(root, "BottomPanel");

    // The top panel spans the upper edge; its left offset is what the mode changes.
    platform::Handle<platform::GameObject> top(parts.hud->TopPanel->gameObject());
    platform::RectTransform& topRect = RectOf(top);
    // With the anchors on both upper corners, a width delta of 0 means the full parent width. The
    // pivot at the top makes the 160 units hang downwards: in a root 1920 high the panel covers
    // 1760 to 1920.
    topRect.anchorMin = {0.0f, 1.0f};
    topRect.anchorMax = {1.0f, 1.0f};
    topRect.pivot = {0.5f, 1.0f};
    topRect.sizeDelta = {0.0f, 160.0f};
    parts.settings = Child(top, "Settings");
    parts.settings->AddComponent<platform::Button>();
    parts.hud->TopPanel->settings = parts.settings;
    auto tabs = Child(top, "tabsRoot");
    parts.tabsRoot = platform::Handle<platform::RectTransform>(&RectOf(tabs));

    auto blocker = Child(root, "Blocker")->AddComponent<platform::Image>();
    // Only the image is disabled; its object stays active, so enabling the component is enough to
    // block touches.
    blocker->set_enabled(false);
    parts.hud->_blocker = blocker;
    parts.hud->topPanelAnimation =
        platform::Handle<platform::Transform>(Child(root, "TopPanelAnimation")->transform());

    // A root of its own, not a child of the HUD, which is why it needs its own DontDestroyOnLoad
    // call below.
    auto dark = platform::GameObject::Create("DarkPanel", platform::TransformKind::Rect);
    parts.darkPanel = dark->AddComponent<DarkPanel>();
    const auto bar = [&dark](const char* name) {
        auto panel = Child(dark, name)->AddComponent<BasePanel>();
        panel->ID = name;
        return panel;
    };
    parts.darkPanel->textPanel = bar("TextPanel");
    parts.darkPanel->topPanel = bar("TopBar");
    parts.darkPanel->bottomPanel = bar("BottomBar");

    // Both live for the whole run, as the global UI does.
    platform::Object::DontDestroyOnLoad(root);
    platform::Object::DontDestroyOnLoad(dark);
    // Without contexts, or without a gameUI context, the objects are still built and returned,
    // just not published.
    if (contexts && contexts->gameUI()) contexts->gameUI()->ReplaceHUD(parts.hud);
    return parts;
}

}  // namespace game::samples
