#pragma once
// Turns the resource items the player collects from the merge board (experience, energy, coins
// and gems) into player resources flying to their counters.

#include "board/engine/AObject.h"
#include "core/data/Resource.h"
#include "platform/base/Event.h"

namespace game {

class ASlotContent;

class ResourceCollector : public AObject {
public:
    // Raised after each collected resource. The resource is transient: copy it to keep it.
    static platform::Event<const Resource&>& OnResourceCollect();

    // The resource a collected item gives: the merge rule's amount for it, typed by its
    // template name. False for any other name.
    bool TryGetResource(ASlotContent* item, Resource& resource);

    void Start() override;
    void OnDestroy() override;

private:
    void ContentPrepareToDestroy(ASlotContent* content);

    bool _subscribed = false;
};

}  // namespace game
