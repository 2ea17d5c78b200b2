#pragma once
// The view of an injury quest: the bubble by the number of injuries so far, the camera on the
// injured minion, the heal caption, and healing that starts the player's injury reaction.

#include <cstdint>
#include <string>
#include <vector>

#include "world_ui/tasks/PlotTaskView.h"

namespace game {

class InjureTaskView : public PlotTaskView {
public:
    // Reactions and bubbles exist for injuries 0 to this number.
    static constexpr int32_t MaxInjure = 4;

    explicit InjureTaskView(std::string name);

    void UpdateBubble() override;
    void UpdatePosition() override;
    void UpdateButtonBuy() override;
    void OnComplete() override;

    // An after-hide handler: the player's character plays the injury reaction with the minion.
    void ShowMiniScene();

    int32_t CurrentInjure() const noexcept { return _currentInjure; }
    const std::vector<std::string>& Bubbles() const noexcept { return _bubbles; }

private:
    int32_t ReadInjureNumber();

    int32_t _currentInjure = 0;
    std::vector<std::string> _bubbles;
};

}  // namespace game
