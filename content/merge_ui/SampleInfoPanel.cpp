/*
 * Builds the merge info panel in code and connects its fields to the icons, labels and buttons it
 * creates. The root stays inactive while the tree grows and is switched on as the last step, so
 * the panel's start code meets filled fields.
 */
#include "content/merge_ui/SampleInfoPanel.h"

#include <string>

#include "content/ui/SampleParts.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/info/ToolInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using parts::ButtonIn;

// Builds one tool line with its icon, counter and description; the panel uses two of them, which
// differ only in node name.
platform::Handle<ToolInfo> ToolInfoIn(const platform::Handle<platform::GameObject>& parent, std::string name) {
    auto object = Child(parent, std::move(name));
    auto info = object->AddComponent<ToolInfo>();
    info->_icon = Child(object, "Icon")->AddComponent<platform::Image>();
    info->_counter = Label(object, "Counter");
    info->_description = Label(object, "Description");
    return info;
}

}  // namespace

platform::Handle<InfoPanel> BuildSampleInfoPanel() {
    auto root = platform::GameObject::Create(std::string(InfoPanelName), platform::TransformKind::Rect);
    // Must come before AddComponent: on an active root the panel could start while its fields are
    // still empty.
    root->SetActive(false);
    auto panel = root->AddComponent<InfoPanel>();
    auto area = Child(root, "ItemInfo");
    // This cast is unchecked, so the area has to be created with a Rect transform.
    auto& rect = static_cast<platform::RectTransform&>(*area->transform());
    rect.sizeDelta = {InfoPanelWidth, InfoPanelHeight};
    panel->ItemInfoRect = platform::Handle<platform::RectTransform>(&rect);
    panel->_icon = Child(area, "Icon")->AddComponent<platform::Image>();
    panel->_elementName = Label(area, "Name");
    panel->_description = Label(area, "Description");
    panel->_infoButton = ButtonIn(area, "InfoButton");
    panel->_singleRemoveButton = ButtonIn(area, "RemoveButton");
    panel->_singleCoinsButton = ButtonIn(area, "CoinsButton");
    // Price labels are children of their buttons, so hiding a button hides its price too.
    panel->_singleCoinsPrice = Label(panel->_singleCoinsButton->gameObject(), "Price");
    // Shares the button's transform instead of adding a node, so the coins start wherever the
    // button lies.
    panel->_singleCoinsTransform = panel->_singleCoinsButton->transform();
    panel->_singleRestoreButton = ButtonIn(area, "RestoreButton");
    panel->_singleGemsButton = ButtonIn(area, "GemsButton");
    panel->_singleGemsPrice = Label(panel->_singleGemsButton->gameObject(), "Price");
    panel->_singleBurstButton = ButtonIn(area, "BurstButton");
    panel->_singleBurstPrice = Label(panel->_singleBurstButton->gameObject(), "Price");
    panel->_singleWatchButton = ButtonIn(area, "WatchButton");
    panel->_singleWatchPartialSpeedupButton = ButtonIn(area, "WatchSpeedupButton");
    panel->_watchSpeedupPercent = Label(panel->_singleWatchPartialSpeedupButton->gameObject(), "Text");
    panel->_speedUpTutorial = Child(area, "SpeedUpTutorial");
    // Switched off on its own, so it stays hidden when the root is activated below.
    panel->_speedUpTutorial->SetActive(false);
    panel->_singleSpeedUpTutorialButton = ButtonIn(panel->_speedUpTutorial, "Button");
    panel->_speedupTutorialLabel = Label(panel->_speedUpTutorial, "Text");
    panel->_firstToolInfo = ToolInfoIn(area, "AmplifierInfo");
    panel->_secondToolInfo = ToolInfoIn(area, "ChargerInfo");
    // Has to follow the last field assignment, because activation is what lets the panel start.
    root->SetActive(true);
    return panel;
}

}  // namespace game::samples
