#pragma once
// The scene behaviour that answers the timed-event request to open an event's window: it shows
// the photo-feed window with the request's source and turns it to its events view.

#include <cstdint>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace morv::common {
class LeaderBoard;
}  // namespace morv::common

namespace game {

class Contexts;
class OffersEntity;
enum class WindowSource : int32_t;

class ActivitiesUI : public platform::Behaviour {
public:
    ActivitiesUI() = default;
    // A copy is not subscribed; it subscribes when it starts.
    ActivitiesUI(const ActivitiesUI& o) : Behaviour(o) {}

    // Contexts other than the shared ones; null uses the shared ones.
    void SetContexts(platform::Ref<Contexts> contexts) { _contexts = std::move(contexts); }
    bool IsSubscribed() const noexcept { return _subscribed; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenEventWindow(const platform::Ref<morv::common::LeaderBoard>& leaderBoard, OffersEntity* entity,
                           WindowSource source);

    platform::Ref<Contexts> _contexts;
    bool _subscribed = false;
};

}  // namespace game
