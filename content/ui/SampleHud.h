#pragma once
// A sample heads-up display as the scene sets it up: "HUD" with its four panels ("LeftPanel",
// "RightPanel", "TopPanel", "BottomPanel", each with one button), the settings button and an
// empty tab row ("tabsRoot") on the top panel, a touch blocker and the transform icons move under
// while attached; and the dialogues' letterbox ("DarkPanel" with "TextPanel", "TopBar",
// "BottomBar"). Other pieces of the HUD add themselves to it through their own sample builders.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace game {
class Contexts;
class DarkPanel;
class HUD;
}  // namespace game

namespace game::samples {

struct SampleHud {
    platform::Handle<HUD> hud;
    // The top panel's row, for the tabs.
    platform::Handle<platform::RectTransform> tabsRoot;
    platform::Handle<platform::GameObject> settings;
    platform::Handle<DarkPanel> darkPanel;
};

// Builds the objects, active and kept across scene loads; with contexts, the HUD becomes the gameUI context's
// HUD.
SampleHud BuildSampleHud(const platform::Ref<Contexts>& contexts = nullptr);

}  // namespace game::samples
