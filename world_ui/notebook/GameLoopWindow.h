#pragma once
// Tells where a currency comes from (decoration progress, souls, event cups) and sends the player
// there with its earn button: souls to the notebook's quest page, the others to the merge board.
// Each explanation is a wrapper of labelled roots; SetData shows the one of the asked type.

#include <cstdint>
#include <string>
#include <vector>

#include "activities_common/IGameLoopWindow.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class GameLoopWindow : public BaseWindow, public IGameLoopWindow {
public:
    struct GameLoopElement {
        std::string localizationToken;
        platform::Handle<platform::TextLabel> text;
        platform::Handle<platform::GameObject> root;
    };

    struct GameLoopElementWrapper {
        std::vector<GameLoopElement> roots;
        // The explanation this wrapper shows.
        GameLoopWindowType WindowType = GameLoopWindowType::Decoration;

        // Every element's label shows its localised token.
        void SetLocalization() const;
        void SetRootState(bool state) const;
    };

    GameLoopWindow() = default;
    GameLoopWindow(const GameLoopWindow& o);

    platform::Handle<platform::Button> earnButton;
    GameLoopWindowType currentType = GameLoopWindowType::VoriruredCup;
    // At least one; the first stands in for a type no wrapper has.
    std::vector<GameLoopElementWrapper> elements;

    // Hides every wrapper, then localises and shows the one of that type (or the first).
    void SetData(GameLoopWindowType type) override;
    // Hides every root of every wrapper.
    void ResetState();
    // Binds the earn button; called once when the window is created.
    void SubscribeButtonAction();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnHideAction() override;
    void OnDestroyAction() override;

private:
    void OnEarnClicked();
    // Logs once per instance.
    void ReportNoElements();

    bool _noElementsReported = false;
};

}  // namespace game
