/*
 * Keeps the coin reward in a pool and shows it on a counter label. Coins without a source content
 * are added at once; the others go through SpawnCoinInSlot, whose effect starts CollectCoin on
 * arrival, and there the pool grows. _activeEffects lists flights under way or just landed, and
 * IsAllCoinsCollected reads it to tell when the payout has settled. The label does not follow the
 * pool by itself, so a change of the pool is followed by CoinsValueChanged.
 */
#include "board/session/CoinsAssistant.h"

#include <algorithm>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/engine/Project.h"
#include "board/engine/SceneNodes.h"
#include "board/contents/effects/CollectionEffect.h"
#include "board/session/LevelRule.h"
#include "board/session/CoinsCounter.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"

namespace game {

void CoinsAssistant::Awake() {
    AObject::Awake();
    if (CoinsCount) _coinsText = CoinsCount->GetComponentInChildren<platform::TextLabel>(true);
}

// The base reward is taken as given, without the doubling of AddCoinsToPool. BaseRewardSet then
// holds until Reset.
void CoinsAssistant::AddBaseRewardToPool(int32_t coins) {
    CoinsRewardPool += coins;
    CoinsValueChanged();
    if (CoinsCount) CoinsCount->SetActive(true);
    BaseRewardSet = true;
}

void CoinsAssistant::AddCoinsToPool(int32_t value, ASlotContent* slot) {
    LevelRule* rule = BoardSession::Match3Rule(*this);
    // Doubled before the branch, so 5 coins become 10 whether they fly or not. SpawnCoinInSlot
    // does not double by itself.
    if (rule && rule->IsDoubleReward()) value *= 2;
    if (slot) {
        SpawnCoinInSlot(slot, value);
        return;
    }
    CoinsRewardPool += value;
    CoinsValueChanged();
}

void CoinsAssistant::SpawnCoinInSlot(ASlotContent* content, int32_t changeValue) {
    CollectionEffect* effect = Content()->Emit<CollectionEffect>(collectionEffect.Get(), false, true);
    if (!effect) {
        // No flight can bring these coins: they count at once rather than being lost.
        platform::Debug::LogError("The content pool has no coin effect: " + std::to_string(changeValue) +
                                  " coins are added without a flight.");
        CoinsRewardPool += changeValue;
        CoinsValueChanged();
        return;
    }
    // Listed before Play, so that IsAllCoinsCollected counts the flight from its very start.
    _activeEffects.push_back(platform::Handle<AEffect>(effect));
    Project::SoundClipCall().Invoke(spawnCoinSound.get());
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), false);
    Utils::Reset(effect->transform());
    if (content) effect->transform()->set_position(content->transform()->position());
    if (ASlotContent* coin = CoinTemplate()) effect->SetItem(coin, ItemColor::Unknown);
    platform::Handle<platform::Image> icon;
    if (CoinsCount) icon = CoinsCount->GetComponentInChildren<platform::Image>(true);
    effect->target = icon ? platform::Handle<platform::Transform>(icon->transform()) : nullptr;
    // Holds a handle instead of this, because the effect may arrive after the assistant is
    // destroyed. The amount is copied, so each flight brings its own.
    effect->onReach += [self = platform::Handle<CoinsAssistant>(this), changeValue](StrikeEffect* arrived) {
        if (self) self->StartCoroutine(self->CollectCoin(platform::Handle<AEffect>(arrived), changeValue));
    };
    effect->Play();
}

platform::Routine CoinsAssistant::CollectCoin(platform::Handle<AEffect> effect, int32_t value) {
    CoinsRewardPool += value;
    CoinsValueChanged();
    if (CoinsCount)
        if (platform::Handle<CoinsCounter> counter = CoinsCount->GetComponent<CoinsCounter>())
            counter->PlayBounceEffect();
    Project::SoundClipCall().Invoke(reachCoinSound.get());
    co_yield WaitForSecondsAsFixedFrames(0.5f);
    // Reset may have emptied the list during the wait, so the entry can be gone already.
    auto found = std::find(_activeEffects.begin(), _activeEffects.end(), effect);
    if (found != _activeEffects.end()) _activeEffects.erase(found);
}

ASlotContent* CoinsAssistant::CoinTemplate() {
    // The flag marks the lookup as done, not the handle, because a failed lookup leaves the handle
    // empty.
    if (!_coinTemplateLookedUp) {
        _coinTemplateLookedUp = true;
        _coinTemplate = Content()->GetPrefab<ASlotContent>(CoinTemplateName);
    }
    return _coinTemplate.Get();
}

void CoinsAssistant::CoinsValueChanged() {
    if (_coinsText) _coinsText->set_text(std::to_string(CoinsRewardPool));
}

bool CoinsAssistant::IsAllCoinsCollected() const {
    // A flight whose effect was destroyed on the way never arrives, so it is not waited for.
    return std::none_of(_activeEffects.begin(), _activeEffects.end(),
                        [](const platform::Handle<AEffect>& effect) { return static_cast<bool>(effect); });
}

// Forgets the flights without stopping them, so IsAllCoinsCollected is true right afterwards.
void CoinsAssistant::Reset() {
    _activeEffects.clear();
    if (CoinsCount) CoinsCount->SetActive(false);
    if (RootTargetsObject) RootTargetsObject->SetActive(true);
    BaseRewardSet = false;
}

}  // namespace game
