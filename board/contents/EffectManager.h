#pragma once
// The board service that emits effects, score numbers and pop-up texts from the content pool
// at board positions.

#include <cstdint>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/data/ItemColor.h"
#include "board/engine/AObject.h"
#include "board/contents/effects/AnimationEffect.h"
#include "platform/math/Vectors.h"

namespace game {

class EffectManager : public AObject {
public:
    platform::Handle<game::ScoreEffect> ScoreEffect;
    platform::Handle<PopUpTextEffect> _popupTextEffect;
    int32_t maxEffectsCount = 10;
    bool ShowPoints = false;

    // Emitted from the pool, registered with the live contents, recoloured unless Unknown.
    AEffect* PlayEffect(AEffect* effectPrefab, platform::Vector3 pos, ItemColor color);
    template <class T>
    T* PlayEffect(const std::string& name, platform::Vector3 pos, ItemColor color);
    template <class T>
    T* PlayEffect(platform::Vector3 pos, ItemColor color);
    // Positive scores only.
    void ShowScore(platform::Vector3 position, int32_t score, ItemColor color, float scale);
    void Emit(platform::Vector3 position, const std::string& score, ItemColor color, float scale);
    // None once maxEffectsCount texts are alive.
    PopUpTextEffect* ShowText(const std::string& locKey, platform::Vector3 position,
                              const std::string& prefix);
    int32_t CurrentCount() const { return _currentCount; }

private:
    void Place(AEffect* effect, platform::Vector3 pos, ItemColor color);
    void OnTextKilled() { --_currentCount; }
    int32_t _currentCount = 0;
};

template <class T>
T* EffectManager::PlayEffect(const std::string& name, platform::Vector3 pos, ItemColor color) {
    T* effect = Content()->template Emit<T>(Content()->template GetPrefab<T>(name), false, true);
    if (effect) Place(effect, pos, color);
    return effect;
}

template <class T>
T* EffectManager::PlayEffect(platform::Vector3 pos, ItemColor color) {
    T* effect = Content()->template Emit<T>(nullptr, false, true);
    if (effect) Place(effect, pos, color);
    return effect;
}

}  // namespace game
