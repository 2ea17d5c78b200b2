/*
 * Keeps the one moves-made event that all portals share in the platform's static state.
 */
#include "match3/FallPortal.h"

#include "platform/base/StaticState.h"

namespace game {
namespace {

struct PortalEvents {
    platform::Event<> movesMade;
};

}  // namespace

platform::Event<>& FallPortal::OnMovesMadeEvent() {
    return platform::StaticState<PortalEvents>::Get().movesMade;
}

}  // namespace game
