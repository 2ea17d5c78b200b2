#include "world_ui/notebook/CollectionSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/NotebookCollectionConfig.h"
#include "world_ui/notebook/CardsCollectionStore.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<PlayerDataEntity>> CollectionCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->playerData()->CreateCollector({PlayerDataMatcher::Collection().AddedOrRemoved()});
}

int32_t ConfiguredCards(const Contexts& contexts) {
    const platform::Ref<NotebookCollectionConfig> config = ConfiguredNotebookCollection(&contexts);
    return config ? config->GetCardsCount() : 0;
}

}  // namespace

CollectionSystem::CollectionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(CollectionCollector(contexts)), _contexts(std::move(contexts)) {}

void CollectionSystem::Activate() {
    // The collector first: reading may replace the Collection so that the next reaction
    // stores a fresh or topped-up record, and an inactive collector would miss it.
    ReactiveSystem::Activate();
    // A board scene may have changed the record through the other loop's instance.
    if (!_isRead) Initialize();
}

void CollectionSystem::Deactivate() {
    _isRead = false;
    ReactiveSystem::Deactivate();
}

void CollectionSystem::Initialize() {
    PlayerDataContext& playerData = *_contexts->playerData();
    CardsCollectionLoad load = CardsCollectionStore::Load(playerData, ConfiguredCards(*_contexts));
    _currentData = std::move(load.data);
    _isRead = true;
    // The reaction to this replacement writes the new or mended record a frame later.
    if (load.fresh || load.appended) playerData.ReplaceCollection(0, 0, false, false);
}

void CollectionSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    PlayerDataContext& playerData = *_contexts->playerData();
    for (PlayerDataEntity* entity : entities) {
        if (entity->hasCollection()) {
            const Data::CollectionComponent& collection = *entity->collection();
            if (collection.isCollected) {
                if (CardSave* card = CardsCollectionStore::FindCard(_currentData, collection.cardId, "A card reward taken"))
                    card->IsCollected = true;
            }
            if (collection.newElement) OpenCard(*entity);
        }
        // Raised by every reaction once no card is left to collect, so also by the first
        // reaction of a collection without cards; the statistic's readers count on that.
        if (CardsCollectionStore::AllCollected(_currentData))
            CreateStatistic(ActionType::CompleteCollection);
        playerData.SetStringValue(CardsCollectionKey, _currentData.ToJson());
    }
}

void CollectionSystem::OpenCard(PlayerDataEntity& entity) {
    const Data::CollectionComponent& collection = *entity.collection();
    CardSave* card = CardsCollectionStore::FindCard(_currentData, collection.cardId, "A card part received");
    if (!card) return;
    const int32_t partId = collection.partId;
    if (partId < 0 || partId >= static_cast<int32_t>(card->Parts.size()) ||
        static_cast<int32_t>(card->Parts[static_cast<size_t>(partId)].pos) != partId) {
        platform::Debug::LogError("A card part received: card " + std::to_string(card->id) + " has no part " +
                                  std::to_string(partId) + "; ignored.");
        return;
    }
    card->Parts[static_cast<size_t>(partId)].collected = true;
    CreateStatistic(ActionType::CollectionPartCardOpen);
    int32_t collected = 0;
    for (const CardPart& part : card->Parts)
        if (part.collected) ++collected;
    if (collected > 3) {
        CreateStatistic(ActionType::CollectionCardOpen);
        card->IsComplete = true;
    }
}

void CollectionSystem::CreateStatistic(ActionType type) {
    if (PlayerDataEntity* action = _contexts->playerData()->CreateAction(type, 1, "", ""))
        action->set_isStatistic(true);
}

}  // namespace game
