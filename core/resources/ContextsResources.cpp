/*
 * Reads, changes and tests the player's resources. AddResource dispatches on the type to a balance
 * function or to the core data provider, then updates the statistics; AddReward and
 * AddAnimatedResource first let TryPickReward choose a card part. Amounts are signed, a negative
 * one being a spend, and the balances have no lower limit here, so a caller that must not overdraw
 * asks HasResources first. Analytics, icons and level configs are optional services. The Add
 * functions and GetResource expect the balance components to exist, while Coins, Gems, Energy and
 * Souls create a missing one.
 */
#include "core/resources/ContextsResources.h"

#include <utility>

#include "core/Contexts.h"
#include "core/data/ResourceServices.h"
#include "core/data/ResourceStatistics.h"
#include "core/extensions/ICollectionExtensions.h"
#include "core/log/Log.h"
#include "core/resources/CardSaveData.h"
#include "platform/json/Json.h"
#include "platform/math/Numerics.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace game {

namespace {

// Balances are plain 32-bit integers and wrap as they would unchecked.
int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<int64_t>(a) + b); }

// Looked up on each call, so a service installed later takes effect; the result may be null.
IResourceAnalytics* Analytics() { return ResourceServices::Get().analytics.get(); }

// Null means either that the component is missing or that it holds no provider.
ICoreDataProvider* Provider(PlayerDataContext& data) {
    return data.hasCoreDataProvider() ? data.coreDataProvider()->value.get() : nullptr;
}

void RecordSpend(PlayerDataContext& data, ActionType type, int32_t amount) {
    // Only a spend leaves an action, with the amount turned positive: -30 records 30, while 0 and
    // gains record nothing.
    if (amount < 0) data.CreateAction(type, -amount, "", "")->set_isStatistic(true);
}

// "card_part", both decimal; false for any other form.
bool TryParseCardPart(const std::string& id, int32_t& card, int32_t& part) {
    const std::vector<std::string> pieces = platform::Strings::Split(id, '_');
    // The size test comes first, so "3" fails before pieces[1] is touched. "3_2" gives card 3,
    // part 2.
    return pieces.size() >= 2 && platform::TryParseInt32(pieces[0], card) && platform::TryParseInt32(pieces[1], part);
}

}  // namespace

namespace ContextsResources {

namespace {
// One body serves the four balances: the caller passes the context's has and Replace members and a
// function that reads the value. A missing component is first created with 0, because `read`
// dereferences it, so asking for a balance can change the context.
template <class Has, class Replace, class Read>
int32_t Balance(Has has, Replace replace, Read read) {
    PlayerDataContext& data = *Contexts::sharedInstance()->playerData();
    if (!(data.*has)()) (data.*replace)(0);
    return read(data);
}
}  // namespace

int32_t Coins() {
    return Balance(&PlayerDataContext::hasCoins, &PlayerDataContext::ReplaceCoins,
                   [](PlayerDataContext& d) { return d.coins()->value; });
}
int32_t Gems() {
    return Balance(&PlayerDataContext::hasGems, &PlayerDataContext::ReplaceGems,
                   [](PlayerDataContext& d) { return d.gems()->value; });
}
int32_t Energy() {
    return Balance(&PlayerDataContext::hasEnergy, &PlayerDataContext::ReplaceEnergy,
                   [](PlayerDataContext& d) { return d.energy()->value; });
}
int32_t Souls() {
    return Balance(&PlayerDataContext::hasSouls, &PlayerDataContext::ReplaceSouls,
                   [](PlayerDataContext& d) { return d.souls()->value; });
}

void AddCoins(Contexts& contexts, int32_t coins, const ResourceInfoChange& info) {
    PlayerDataContext& data = *contexts.playerData();
    RecordSpend(data, ActionType::CoinsUsed, coins);
    // Plus adds in 64 bits and then narrows, so 2147483647 plus 1 becomes -2147483648 rather than
    // a signed overflow, which C++ leaves undefined.
    data.ReplaceCoins(Plus(data.coins()->value, coins));
    // Analytics receives the signed change, so spends are reported here as well as gains.
    if (IResourceAnalytics* analytics = Analytics()) analytics->SoftCurrency(coins, info);
}

void AddGems(Contexts& contexts, int32_t gems, const ResourceInfoChange& info) {
    PlayerDataContext& data = *contexts.playerData();
    RecordSpend(data, ActionType::GemsUsed, gems);
    data.ReplaceGems(Plus(data.gems()->value, gems));
    if (IResourceAnalytics* analytics = Analytics()) analytics->HardCurrency(gems, info);
}

void AddEnergy(Contexts& contexts, int32_t count, const ResourceInfoChange& info) {
    PlayerDataContext& data = *contexts.playerData();
    RecordSpend(data, ActionType::EnergyUsed, count);
    data.ReplaceEnergy(Plus(data.energy()->value, count));
    // Analytics hears only of energy gained; a spend shows up just as the EnergyUsed action.
    if (count > 0)
        if (IResourceAnalytics* analytics = Analytics()) analytics->GetEnergy(count, info);
}

// A spend of souls records no action, unlike coins, gems and energy; analytics still gets the
// signed amount.
void AddSouls(Contexts& contexts, int32_t souls, const ResourceInfoChange& info) {
    PlayerDataContext& data = *contexts.playerData();
    data.ReplaceSouls(Plus(data.souls()->value, souls));
    if (IResourceAnalytics* analytics = Analytics()) analytics->SoulsCurrency(souls, info);
}

// The reason is unnamed because event cups are not reported to analytics; the parameter keeps the
// signature in line with the other balances.
void AddEventCups(Contexts& contexts, int32_t cups, const ResourceInfoChange&) {
    PlayerDataContext& data = *contexts.playerData();
    data.ReplaceEventCup(Plus(data.eventCup()->value, cups));
}

void AddExperience(Contexts& contexts, int32_t count) {
    PlayerDataContext& data = *contexts.playerData();
    data.ReplaceExperience(Plus(data.experience()->Exp, count));
}

void AddResource(Contexts& contexts, const Resource& resource, const std::optional<ResourceInfoChange>& given) {
    const ResourceInfoChange info = given.value_or(ResourceInfoChange::Default());
    PlayerDataContext& data = *contexts.playerData();
    // The fraction is dropped toward zero: 2.9 adds 2 and -2.9 takes 2.
    const int32_t v = platform::TruncToInt32(resource.value);
    switch (resource.type) {
        case ResourceType::Coin: AddCoins(contexts, v, info); break;
        case ResourceType::Energy: AddEnergy(contexts, v, info); break;
        case ResourceType::Gem: AddGems(contexts, v, info); break;
        case ResourceType::MergeElement:
            if (ICoreDataProvider* provider = Provider(data)) {
                // The provider has separate calls for giving and taking, so the sign picks one and
                // a taken amount is passed as positive: -3 removes 3.
                if (v >= 0) provider->AddReward(resource.id, v);
                else provider->Remove(resource.id, -v);
            }
            break;
        case ResourceType::Experience: AddExperience(contexts, v); break;
        case ResourceType::InventoryCell:
            // The merge rows skip a missing provider; this one logs it rather than fail.
            if (ICoreDataProvider* provider = Provider(data)) provider->AddInventoryCell(v);
            else Log::MessageError("AddResource: no core data provider to add inventory cells: " + resource.id);
            break;
        case ResourceType::EventCup: AddEventCups(contexts, v, info); break;
        case ResourceType::CollectionCardPart: {
            int32_t card = 0, part = 0;
            if (TryParseCardPart(resource.id, card, part)) data.ReplaceCollection(card, part, true, false);
            else Log::MessageError("AddResource: card part id is not card_part: " + resource.id);
            break;
        }
        case ResourceType::MergeTool:
            if (ICoreDataProvider* provider = Provider(data)) {
                if (IResourceAnalytics* analytics = Analytics()) analytics->GetBoost(resource.id, v, info);
                provider->ChangeToolCount(resource.id, v);
                // A level-up reward also opens the tool; other categories change only its count.
                if (info.Category == ResourceInfoCategory::LevelUpReward) provider->OpenTool(resource.id);
            }
            break;
        case ResourceType::Souls: AddSouls(contexts, v, info); break;
        default: break;
    }
    // Reached from every case, the default included. The statistics get the resource as given,
    // with its value not truncated.
    if (data.hasResourceStatistics())
        if (ResourceStatisticsData* statistics = data.resourceStatistics()->Data.get()) statistics->Add(resource);
}

bool TryPickReward(Resource& resource) {
    if (resource.type != ResourceType::CollectionCardPart) return true;
    int32_t cardId = 0, partIndex = 0;
    // The picked part replaces whatever id the resource carried. Card 3 with LowerLeft (2) becomes
    // "3_2", the form TryParseCardPart reads back. False means there is no part to give.
    if (!CollectionCardHelper::HaveCollectionCard(cardId, partIndex)) return false;
    resource.id = platform::Format("{0}_{1}", cardId, partIndex);
    return true;
}

bool AddReward(Contexts& contexts, Resource resource, const ResourceInfoChange& reason) {
    // `resource` is a copy, so the picked id does not reach the caller. On false nothing has been
    // added.
    if (!TryPickReward(resource)) return false;
    AddResource(contexts, resource, reason);
    return true;
}

PlayerDataEntity* AddAnimatedResource(Contexts& contexts, Resource resource, ResourceInfoChange reason,
                                      ResourceCollectTarget target, platform::Delegate<void()> onComplete) {
    // The card part is picked now, so its id is settled before the animation starts. On null no
    // entity is made and onComplete is dropped uncalled.
    if (!TryPickReward(resource)) return nullptr;
    PlayerDataEntity* entity = contexts.playerData()->CreateEntity();
    // No balance changes here; the new entity only carries the resource, its reason, the target
    // and the callback.
    entity->AddCollectResourceAnimation(std::move(resource), std::move(reason), target, std::move(onComplete));
    entity->set_isCollectResourceAnimationChangeSize(true);
    return entity;
}

Resource GetResource(Contexts& contexts, ResourceType resourceType, std::string id) {
    Resource resource(resourceType, std::move(id), 0);
    // The other overload looks at the type and id alone, so the placeholder value of 0 does not
    // affect the result.
    resource.value = GetResource(contexts, resource);
    return resource;
}

double GetResource(Contexts& contexts, const Resource& resource) {
    PlayerDataContext& data = *contexts.playerData();
    switch (resource.type) {
        case ResourceType::Coin: return data.coins()->value;
        case ResourceType::Mignon: {
            int32_t available = 0;
            using Meta::Characters::State;
            for (CharacterEntity* e : *contexts.character()->GetGroup(
                     CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::State()}))) {
                const State state = e->state()->value;
                // Only these two states count as available: with one character Idle, one
                // UnderPlayerControl and one in another state, the amount is 2.
                if (state == State::Idle || state == State::UnderPlayerControl) ++available;
            }
            return available;
        }
        case ResourceType::Energy: return data.energy()->value;
        case ResourceType::Gem: return data.gems()->value;
        case ResourceType::MergeElement: {
            ICoreDataProvider* provider = Provider(data);
            return provider ? provider->Count(resource.id) : 0;
        }
        case ResourceType::Experience: return data.experience()->Exp;
        case ResourceType::Level: return data.level()->value;
        case ResourceType::EventCup: return data.eventCup()->value;
        case ResourceType::Souls: return data.souls()->value;
        // Types without a case, such as MergeTool, read as 0, so HasResources refuses a positive
        // demand for them.
        default: return 0;
    }
}

bool HasResources(Contexts& contexts, const std::vector<Resource>& resources) {
    // Each entry is tested alone against the whole balance, so the list should name a type and id
    // once. An empty list passes.
    for (const Resource& resource : resources)
        if (resource.value > GetResource(contexts, resource)) return false;
    return true;
}

bool TryGetCurrentLevelData(Contexts& contexts, platform::Ref<PlayerLevelData>& data) {
    // Cleared first, so that without configs the caller does not keep an old level's data.
    data = nullptr;
    IPlayerLevelConfigs* configs = ResourceServices::Get().levelConfigs.get();
    if (!configs) return false;
    return configs->TryGetLevel(contexts.playerData()->level()->value, data);
}

platform::Sprite* GetResoureSprite(Contexts& contexts, const Resource& resource) {
    ICoreDataProvider* provider = Provider(*contexts.playerData());
    IResourceIcons* icons = ResourceServices::Get().icons.get();
    switch (resource.type) {
        case ResourceType::MergeElement:
            if (provider) return provider->GetIcon(resource.id);
            Log::MessageError("GetResoureSprite: not found sprite for MergeElement with id: " + resource.id);
            return nullptr;
        case ResourceType::MergeTool:
            if (provider) return provider->GetToolIcon(resource.id);
            Log::MessageError("GetResoureSprite: not found sprite for MergeTool: " + resource.id);
            return nullptr;
        case ResourceType::LootBox: return icons ? icons->GetLootBoxIcon(resource.id) : nullptr;
        case ResourceType::DecorationObjectState:
            // The value takes part in this lookup, cut to an integer, so the caller has to fill it
            // in.
            return contexts.world()->GetCustomizableSprite(resource.id, platform::TruncToInt32(resource.value));
        default: return icons ? icons->GetIcon(resource) : nullptr;
    }
}

platform::Ref<platform::Sprite> ResourceIcon(Contexts* contexts, const Resource& resource) {
    platform::Sprite* sprite = contexts ? GetResoureSprite(*contexts, resource) : nullptr;
    // The empty deleter makes a reference that does not own the sprite: releasing it destroys
    // nothing, and the sprite's owner must outlive it.
    return sprite ? platform::Ref<platform::Sprite>(sprite, [](platform::Sprite*) {}) : nullptr;
}

}  // namespace ContextsResources

namespace CollectionCardHelper {

bool HaveCollectionCard(int32_t& cardId, int32_t& partIndex) {
    // Card 0 and part 0 are also valid answers, so callers must go by the returned bool and not by
    // these values.
    cardId = 0;
    partIndex = 0;
    const std::string text = Contexts::sharedInstance()->playerData()->GetKeyValueInternal(CardsCollectionKey);
    if (text.empty()) return false;
    std::optional<CardSaveData> save;
    try {
        save = platform::JsonUtility::FromJson<CardSaveData>(text);
    } catch (const platform::Exception& e) {
        // An unreadable save is logged and treated as having no card to give; the stored text is
        // not touched.
        Log::MessageError(std::string("CollectionCardHelper: unreadable card save: ") + e.Message());
        return false;
    }
    if (!save) return false;
    // Only cards that still miss a part can give one; a card not marked complete but with every
    // part collected would otherwise leave nothing to pick.
    std::vector<const CardSave*> open;
    for (const CardSave& card : save->cards) {
        if (card.IsComplete) continue;
        for (const CardPart& part : card.Parts)
            if (!part.collected) {
                // Leaving the loop at the first gap enters each card once, so a card missing three
                // parts has one entry, like a card missing one. The pointers stay valid because
                // `save` is not changed afterwards.
                open.push_back(&card);
                break;
            }
    }
    if (open.empty()) return false;
    const CardSave* card = ICollectionExtensions::GetRandom(open);
    // This list cannot end up empty, since a card enters `open` only with an uncollected part.
    std::vector<const CardPart*> missing;
    for (const CardPart& part : card->Parts)
        if (!part.collected) missing.push_back(&part);
    cardId = card->id;
    // The result is the part's position value, not its index in either list: if only LowerRight is
    // missing, it is 3.
    partIndex = static_cast<int32_t>(ICollectionExtensions::GetRandom(missing)->pos);
    return true;
}

}  // namespace CollectionCardHelper

}  // namespace game
