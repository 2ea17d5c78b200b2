/*
 * Keeps a map from offer id to offer entity in step with the Data group and searches it for an
 * offer by class name. Init subscribes to the group's events and takes in the offers already
 * there; from then on the three handlers maintain the map. TearDown empties it and unsubscribes.
 */
#include "core/contexts/OffersContext.h"

#include "core/activities/OfferData.h"

namespace game {

namespace {
using Data::Activities::Offers::DataComponent;

// The offer id a Data component keys; a component without a record keys the empty id.
const std::string& IdOf(platform::ecs::IComponent* component) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const auto& record = static_cast<DataComponent*>(component)->value;
    return record ? record->ID : none;
}
}  // namespace

OffersContext::~OffersContext() { Unsubscribe(); }

void OffersContext::Init() {
    if (_cacheInited) return;
    _cacheInited = true;
    DataGroup* group = GetGroup(OffersMatcher::Data());
    group->OnEntityAdded += platform::Bind(this, &OffersContext::OnOfferAdded);
    group->OnEntityRemoved += platform::Bind(this, &OffersContext::OnOfferRemoved);
    group->OnEntityUpdated += platform::Bind(this, &OffersContext::OnOfferUpdated);
    // Offers added before the subscription raised no event here, so they are read once; of two
    // with the same id the later one stays.
    for (OffersEntity* entity : *group) OffersData[IdOf(entity->data())] = entity;
}

void OffersContext::TearDown() {
    OffersData.Clear();
    Unsubscribe();
    _cacheInited = false;
}

void OffersContext::Unsubscribe() {
    // Removing a handler that is not subscribed does nothing.
    DataGroup* group = GetGroup(OffersMatcher::Data());
    group->OnEntityAdded -= platform::Bind(this, &OffersContext::OnOfferAdded);
    group->OnEntityRemoved -= platform::Bind(this, &OffersContext::OnOfferRemoved);
    group->OnEntityUpdated -= platform::Bind(this, &OffersContext::OnOfferUpdated);
}

void OffersContext::OnOfferAdded(DataGroup*, OffersEntity* entity, int, platform::ecs::IComponent* component) {
    OffersData[IdOf(component)] = entity;
}

void OffersContext::OnOfferRemoved(DataGroup*, OffersEntity*, int, platform::ecs::IComponent* component) {
    OffersData.Remove(IdOf(component));
}

void OffersContext::OnOfferUpdated(DataGroup*, OffersEntity* entity, int, platform::ecs::IComponent* previousComponent,
                                   platform::ecs::IComponent* newComponent) {
    // The old id goes first: with an unchanged id, the reverse order would delete the entry just
    // written.
    OffersData.Remove(IdOf(previousComponent));
    OffersData[IdOf(newComponent)] = entity;
}

bool OffersContext::GetActiveOffer(const std::string& className, OffersEntity*& entity) {
    for (const auto& entry : OffersData) {
        OffersEntity* offer = entry.Value;
        const auto& record = offer->data()->value;
        // Offers without a record or class name are passed over before the name is compared.
        if (record && record->ClassName && *record->ClassName == className && offer->hasBehaviour()) {
            entity = offer;
            return true;
        }
    }
    entity = nullptr;
    return false;
}

}  // namespace game
