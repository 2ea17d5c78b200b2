#pragma once
// The board's booster service: the pre-session boosters brought into the level, the in-game
// booster the player chose, and the run of a chosen booster from its template, announced
// through its own class-wide events and the hub.

#include <optional>
#include <string>
#include <vector>

#include "board/Fwd.h"
#include "board/engine/AObject.h"
#include "board/engine/BoardEnums.h"
#include "platform/base/Event.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace game {

class BoosterAssistant : public AObject {
public:
    // CrossWithBombPrebooster, RiddlePrebooster, TwoAirplanes, in this order.
    static const std::vector<M3BoosterType>& PresessionBoosters();
    // Class-wide: they outlive the board scene until an assistant is destroyed.
    static platform::Event<>& OnBoosterConfirmed();
    static platform::Event<ABooster*>& OnBoosterCompleted();
    static platform::Event<>& OnRandomHintAnimation();
    // The board may carry out the confirmed booster; routines wait for it outside tutorials.
    // False at start and cleared at every confirmation. The confirmation UI sets it once shown;
    // a value set while BoosterConfirmed raises its events is applied after the clearing. With
    // no listener of OnBoosterConfirmed there is no UI to set it, and confirming sets it.
    static bool IsUIReady();
    static void set_IsUIReady(bool value);

    // The mode a running booster asks the level rule for.
    std::optional<PlayingMode> BoosterMode;
    // The chosen template, waiting to be run.
    platform::Handle<ABooster> UsingBooster;
    // In the order they were added; a type may appear more than once.
    std::vector<M3BoosterType> UsingPreBoosters;
    // Template names of bonus contents waiting to be placed, oldest first.
    std::vector<std::string> BonusesToSpawn;
    bool LastBoosterWasCanceled = false;
    bool IsAirplanesDoubled = false;
    // The current use is a tutorial's: routines do not wait for IsUIReady.
    bool tutorUsage = false;

    void Awake() override;
    // Clears the class-wide listeners and leaves the hub.
    void OnDestroy() override;

    void SessionCreatedHandler(SessionInfo* session);
    void UsePrebooster(M3BoosterType type);
    void Use(ABooster* booster);
    // Runs UsingBooster: a copy made outside the pool, set up, its Logic run to the end, then
    // destroyed. Without a chosen booster it logs and does nothing.
    platform::Routine ProcessBooster();
    void BoosterConfirmed(const std::string& boosterId);
    // Nothing when no logic is running.
    void Cancel();
    // Removes the first entry of the type, then tells the hub.
    void BoosterUsed(M3BoosterType type, const std::string& name);
    void RandomBoosterHintAnimation();

    // The logic object of the booster run last; none once destroyed.
    const platform::Handle<ABooster>& CurrentLogic() const { return _currentLogic; }

private:
    platform::Handle<ABooster> _currentLogic;
};

}  // namespace game
