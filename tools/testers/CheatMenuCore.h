#pragma once
// The testers' panel of the board scenes: hidden until the opening sequence of on-screen buttons
// is pressed in time (or key C in the development editor or with the level editor present); its
// commands set the player's resources, the board's order index, tool counts and developer time,
// complete the active orders and leave the level.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Dropdown;
class GameObject;
class InputField;
class TextLabel;
}  // namespace platform

namespace game {
class Contexts;
class RunTime;
class SessionInfo;
namespace orders {
class OrderData;
class OrdersAssistant;
}  // namespace orders
}  // namespace game

namespace game::testers {

class RewardChooser;

class CheatMenuCore : public platform::Behaviour {
public:
    // The time window of the opening sequence and the wait between completed orders, in seconds.
    static constexpr float DefaultTimer = 2.5f;
    static constexpr float OrderStepWait = 0.6f;

    CheatMenuCore();
    CheatMenuCore(const CheatMenuCore& o) = default;

    platform::Ref<Contexts> _contexts;
    platform::Handle<RunTime> runTimeData;
    platform::Handle<platform::GameObject> panel;
    platform::Handle<platform::TextLabel> _movesMade;
    platform::Handle<platform::InputField> movesNumText;
    platform::Handle<platform::InputField> _goldAmount;
    platform::Handle<platform::InputField> _crystalsAmount;
    platform::Handle<platform::InputField> _expAmount;
    platform::Handle<platform::InputField> _energyAmount;
    platform::Handle<platform::InputField> _orderIndex;
    platform::Handle<platform::InputField> _devTime;
    platform::Handle<platform::InputField> _attemptsCounter;
    platform::Handle<platform::TextLabel> _levelNumberLabel;
    // The reward chooser; showing it activates its object.
    platform::Handle<RewardChooser> _rewardChooser;
    platform::Handle<platform::InputField> _eventReward;
    platform::Handle<platform::InputField> _toolAmount;
    platform::Handle<platform::Dropdown> _toolDropdown;
    bool isOpen = false;
    std::vector<std::string> cheatButtinIDToPress;
    int32_t index = 0;
    float defaultTimer = DefaultTimer;
    float actualTimer = DefaultTimer;

    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void CheatButtonPressed(const std::string& id);
    void ShowCheatsMenu(bool show);
    void SetLevel();
    void SetGold();
    void SetCrystals();
    void AddExp();
    void SetEnergy();
    void SetOrderIndex();
    void SetDevTime();
    void GetReward();
    void ResetDiscovery();
    void CloseLevel();
    void CompleteActiveOrdersANdStartNew();
    void AddEventRewards();
    void SetTools();
    void WinCheat();
    void LoseCheat();

    // Merge and timed orders (with a termination time) and tutorial orders; never meta orders.
    static bool IsCompletable(const orders::OrderData& order);
    // Shows each order not yet shown, completes each with a wait after every step, then shows the
    // orders that came in their place.
    static platform::Routine CompleteOrdersRoutine(platform::Handle<orders::OrdersAssistant> assistant);

private:
    SessionInfo* CurrentSession() const;
};

}  // namespace game::testers
