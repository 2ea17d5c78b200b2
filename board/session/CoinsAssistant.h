#pragma once
// The coin reward a match-3 level pays out, shown on the board's coin counter. Coins earned by
// a content fly to the counter; the count rises when each one arrives.

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
struct AudioClip;
}  // namespace platform

namespace game {

class AEffect;
class CollectionEffect;

class CoinsAssistant : public AObject {
public:
    // The slot-content template whose icon a flying coin shows.
    static constexpr std::string_view CoinTemplateName = "ACoin";

    platform::Handle<platform::TextLabel> _coinsText;
    bool BaseRewardSet = false;
    // Only grows: Reset keeps it.
    int32_t CoinsRewardPool = 0;
    // Designer values of the board scene.
    platform::Handle<platform::GameObject> CoinsCount;
    platform::Handle<platform::GameObject> RootTargetsObject;
    platform::Handle<CollectionEffect> collectionEffect;
    platform::Ref<platform::AudioClip> spawnCoinSound;
    platform::Ref<platform::AudioClip> reachCoinSound;

    // Takes the first text label below CoinsCount.
    void Awake() override;

    void AddBaseRewardToPool(int32_t coins);
    // Doubled under a double-reward rule. With a content the coins fly from it and count on
    // arrival; without one they count at once.
    void AddCoinsToPool(int32_t value, ASlotContent* slot = nullptr);
    void SpawnCoinInSlot(ASlotContent* content, int32_t changeValue);
    void CoinsValueChanged();
    // True half a second (in fixed steps) after the last coin arrived, not at its arrival.
    bool IsAllCoinsCollected() const;
    // Hides the counter and shows the goals again; the pool keeps its value.
    void Reset();

private:
    platform::Routine CollectCoin(platform::Handle<AEffect> effect, int32_t value);
    // The icon's template, looked up once: a pool without it logs one error, not one per coin.
    ASlotContent* CoinTemplate();

    std::vector<platform::Handle<AEffect>> _activeEffects;
    bool _coinTemplateLookedUp = false;
    platform::Handle<ASlotContent> _coinTemplate;
};

}  // namespace game
