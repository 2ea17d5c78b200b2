/*
 * Emits pooled copies of effect templates and sets their position, colour, scale or text. Pop-up
 * texts are also counted: the count rises when one is shown and falls on its Killed event. When
 * the pool gives no copy, the call ends with nothing shown.
 */
#include "board/contents/EffectManager.h"

#include "board/contents/BoardSession.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"

namespace game {
void EffectManager::Place(AEffect* effect, platform::Vector3 pos, ItemColor color) {
    if (color != ItemColor::Unknown) effect->Repaint(color);
    effect->transform()->set_position(pos);
    effect->Play();
}

AEffect* EffectManager::PlayEffect(AEffect* effectPrefab, platform::Vector3 pos, ItemColor color) {
    AEffect* effect = Content()->Emit<AEffect>(effectPrefab, false, true);
    if (effect) Place(effect, pos, color);
    return effect;
}

void EffectManager::ShowScore(platform::Vector3 position, int32_t score, ItemColor color, float scale) {
    if (score > 0) Emit(position, std::to_string(score), color, scale);
}

void EffectManager::Emit(platform::Vector3 position, const std::string& score, ItemColor color, float scale) {
    // Off by default, and it silences ShowScore too, which comes through here.
    if (!ShowPoints) return;
    // With no template set, the pool falls back to its first ScoreEffect template.
    game::ScoreEffect* effect = Content()->Emit<game::ScoreEffect>(ScoreEffect.Get(), false, true);
    if (!effect) return;
    effect->transform()->set_position(position);
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), true);
    effect->transform()->set_localScale({scale, scale, scale});
    if (ItemColorUtils::IsPhysicalColor(color)) effect->Repaint(color);
    effect->SetScore(score);
}

PopUpTextEffect* EffectManager::ShowText(const std::string& locKey, platform::Vector3 position,
                                         const std::string& prefix) {
    if (_currentCount >= maxEffectsCount) return nullptr;
    PopUpTextEffect* effect = Content()->Emit<PopUpTextEffect>(_popupTextEffect.Get(), false, true);
    if (!effect) return nullptr;
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), true);
    effect->transform()->set_position(position);
    effect->SetText(locKey, prefix);
    // The text may outlive the manager, so the handler checks a handle instead of capturing this.
    effect->Killed += [self = platform::Handle<EffectManager>(this)] {
        if (self) self->OnTextKilled();
    };
    ++_currentCount;
    // Played last, so a text killed during Play is already counted and has its handler attached.
    effect->Play();
    return effect;
}

}  // namespace game
