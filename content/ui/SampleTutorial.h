#pragma once
// A sample meta tutorial and the screen it runs over.
//
// The configuration chains three steps: "OpenShop" lifts the bottom bar ("BottomBar" with
// "ShopButton", "QuestsButton", "SettingsButton"), lets only the shop button answer, points a
// hand at it and gives way to the whole chain's end on the back button; "BuyItem" lifts the shop
// window ("ShopWindow" with "BuyButton" and "CloseShopButton"), any of whose buttons ends it,
// with an arrow on its top edge and the camera moved to the shop; "ShopDone" only describes and
// waits for the panel's close button. "Standalone" is a step of its own that holds its end
// requests for three seconds. "OneTimeSpawner1", the one-time spawner's, only describes and waits
// for the panel's close button. The order cards' lessons "terminable" (the first timed order) and
// "Order1Complete" (the first quest's order ready) lift the board's orders panel and wait for the
// panel's close button.
//
// The screen is the global UI with the tutorial panel (description, close button, shadow,
// frame, blocker, arrow and hand templates) and a canvas with the bar and the shop window.

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {
class ConfigurableRoot;
class Contexts;
class GlobalUI;
class InMemoryTermTable;
class TutorialMetaConfig;
class TutorialPanel;
}  // namespace game

namespace game::samples {

inline constexpr const char* SampleFirstStep = "OpenShop";
inline constexpr const char* SampleSecondStep = "BuyItem";
inline constexpr const char* SampleLastStep = "ShopDone";
inline constexpr const char* SampleHeldStep = "Standalone";
// The one-time spawner's step after the event's first merge on the board: it only describes and
// waits for the panel's close button.
inline constexpr const char* SampleSpawnerStep = "OneTimeSpawner1";
// The board's orders panel, which the order cards' lessons lift.
inline constexpr const char* SampleOrdersPanelName = "OrdersPanel";

platform::Ref<TutorialMetaConfig> BuildSampleTutorialConfig();
// The texts of the configuration's steps that have one.
void AddSampleMetaTutorialTerms(InMemoryTermTable& terms);

struct SampleTutorialScreen {
    platform::Handle<GlobalUI> globalUI;
    platform::Handle<TutorialPanel> panel;
    platform::Handle<ConfigurableRoot> root;
    platform::Handle<platform::GameObject> bottomBar;
    platform::Handle<platform::Button> shopButton;
    platform::Handle<platform::Button> questsButton;
    platform::Handle<platform::Button> settingsButton;
    platform::Handle<platform::GameObject> shopWindow;
    platform::Handle<platform::Button> buyButton;
    platform::Handle<platform::Button> closeShopButton;
};

// The tutorial panel (with its canvas) under `global`, which is still inactive; set as its panel.
platform::Handle<TutorialPanel> AddSampleTutorialPanel(GlobalUI& global);

// Builds the screen, kept across scene loads. The global UI registers with the shared root's
// gameUI context; the configuration root (holding `config`) goes into `contexts`' assets context.
SampleTutorialScreen BuildSampleTutorialScreen(Contexts& contexts, const platform::Ref<TutorialMetaConfig>& config);

}  // namespace game::samples
