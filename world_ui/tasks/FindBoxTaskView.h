#pragma once
// The view of a found box: starts its opening for a number of minions, or, while it opens,
// offers to finish it at once for a price that shrinks with the remaining minutes, or to cancel.

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world_ui/tasks/PlotTaskView.h"

namespace game {

class IBoxVariant;
class IFindBoxView;

class FindBoxTaskView : public BuildingTaskView {
public:
    static constexpr const char* RemainedLabel = "gui/RemainedLabel";
    static constexpr const char* DefaultLabel = "gui/TaskWindowRequirementsTitle";
    static constexpr const char* CancelTitle = "gui/QuitGameTitle";
    static constexpr const char* CancelDescription = "gui/FindBoxCancelDescription";
    static constexpr const char* CancelYes = "gui/ButtonYes";
    static constexpr const char* CancelNo = "gui/ButtonNo";

    explicit FindBoxTaskView(std::string name);
    ~FindBoxTaskView() override;

    void SetBox(platform::Handle<IFindBoxView> view, platform::Ref<IBoxVariant> variant);

    bool CanClick() override;
    void UpdateData() override;
    void UpdateHeader() override;
    void UpdatePosition() override;
    void UpdateConditions() override;
    void UpdateButtonBuy() override;
    void OnTimerUpdate(Cooldown& timer) override;
    void OnComplete() override;
    void OnCancel() override;
    void OnDisable() override;
    // Cancels the opening at once, without asking.
    void Cancel();

    // The remaining time in whole minutes, any part of a minute counted as one.
    static int32_t RemainingMinutes(double lostSeconds);
    bool IsClicked() const noexcept { return _isClicked; }

private:
    // An after-hide handler: the offer of gems for the price the player lacks.
    void OpenNoGems();

    platform::Ref<IBoxVariant> _variant;
    platform::Handle<IFindBoxView> _findBoxView;
    double _lastConditionValue = 0;
    bool _isClicked = false;
    int32_t _noGemsPrice = 0;
};

}  // namespace game
