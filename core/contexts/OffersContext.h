#pragma once
// The offers context with its cache of offer entities by offer id: live from Init to TearDown,
// kept in step with the Data group's events; offer entities outlive TearDown and the next Init
// rebuilds the map from them.

#include <string>

#include "core/IContextLifecycle.h"
#include "core/generated/OffersContextBase.h"
#include "platform/base/Dictionary.h"

namespace game {

class OffersContext : public OffersContextBase, public IInitialbleContext, public ITearDownContext {
public:
    OffersContext() = default;
    ~OffersContext() override;

    // A second Init while live does nothing.
    void Init() override;
    void TearDown() override;

    // The first cached offer, in cache order, whose record names `className` (exact case) and
    // which has a running behaviour; false and none otherwise.
    bool GetActiveOffer(const std::string& className, OffersEntity*& entity);

    bool cacheInited() const noexcept { return _cacheInited; }

    platform::Dictionary<std::string, OffersEntity*> OffersData;

private:
    using DataGroup = platform::ecs::Group<OffersEntity>;
    void OnOfferAdded(DataGroup* group, OffersEntity* entity, int index, platform::ecs::IComponent* component);
    void OnOfferRemoved(DataGroup* group, OffersEntity* entity, int index, platform::ecs::IComponent* component);
    void OnOfferUpdated(DataGroup* group, OffersEntity* entity, int index, platform::ecs::IComponent* previousComponent,
                        platform::ecs::IComponent* newComponent);
    void Unsubscribe();

    bool _cacheInited = false;
};

}  // namespace game
