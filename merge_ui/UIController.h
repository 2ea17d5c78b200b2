#pragma once
// The merge scene's UI root: the gameplay UI, the gold panel, the orders panel and the answer
// to the back button. One per merge scene.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class CanvasGroup;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class LevelRule;

namespace orders {
class IOrdersPanel;
}

class UIController : public platform::Behaviour {
public:
    static constexpr float GoldFadeSeconds = 0.5f;

    static UIController* Instance();
    static void set_Instance(UIController* value);

    platform::Handle<platform::CanvasGroup> _goldPanel;
    platform::Handle<platform::TextLabel> _goldCount;
    // May be absent.
    platform::Handle<platform::GameObject> gameplayUI;

    // The scene's orders panel, or none.
    orders::IOrdersPanel* OrdersPanel() const;

    // The player's coins into the gold label, and the panel fades in.
    void ShowTopPanel();
    void HideTopPanel();
    // Fades the gold panel to opaque (true) or transparent; a panel already there is left as it
    // is. Fading out hides its object once the fade is done.
    void GoldPanelFading(bool state, bool instant);
    void HideUI();
    void ShowGameplayUI();
    // Closes the top window and answers true; false, changing nothing, when none is open.
    bool ProcessBackButtonPress();

    // The board events the controller answers, subscribed while it lives.
    void LevelStartHandler(LevelRule*) {}
    void FieldCreatedHandler() { ShowGameplayUI(); }
    void LevelFailedHandler(LevelRule*) { HideUI(); }
    void LevelWinHandler(LevelRule*) {
        HideUI();
        GoldPanelFading(false, false);
    }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
