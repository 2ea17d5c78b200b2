#pragma once
// The tap target of the mini-games' parts: it tells its game which part was tapped.

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventSystem.h"

namespace game {

class MGClickListener : public platform::Behaviour, public platform::IPointerClickHandler {
public:
    MGClickListener() = default;
    MGClickListener(const MGClickListener& o) : Behaviour(o) {}

    // Raised with the tapped part itself.
    platform::Event<MGClickListener*> OnClickAction;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace game
