#pragma once
// What a running offer's behaviour offers its callers (the status and force-open systems, the
// duration timer, the purchase handling and the windows that show the time left), and the
// registry that makes one by the offer's ClassName.

#include <functional>
#include <string>

#include "core/activities/ActivitiesTypes.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

namespace game {

class IOfferBehaviour {
public:
    virtual ~IOfferBehaviour() = default;

    // Raised with the time-left text at every timer update; several listeners may join.
    platform::Event<const std::string&> OnTimerUpdate;

    virtual void Initialize(const std::string& id) = 0;
    virtual void UpdateTimer() = 0;
    virtual void OnFirstStart() = 0;
    virtual void ShowAgain() = 0;
    virtual void OnStart() = 0;
    virtual void OnComplete() = 0;
    virtual void LevelCompleted() = 0;
    virtual void LevelChanged() = 0;
    virtual void LevelFailed() = 0;
    virtual std::string GetRemainingTime() = 0;
    virtual void OnPurchaseCompleted() = 0;
};

namespace OfferBehaviours {

using Factory = std::function<platform::Ref<IOfferBehaviour>()>;

// Makes `className` known; a second registration under the name replaces the first. The
// registry holds code, not run state, so it outlives runtime restarts.
void Register(const std::string& className, Factory factory);
// A new behaviour of that class, or none for a name nobody registered.
platform::Ref<IOfferBehaviour> Create(const std::string& className);

}  // namespace OfferBehaviours

}  // namespace game
