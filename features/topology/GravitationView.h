#pragma once
// Shows where chips fall: from time to time a burst of waves runs arrow effects down every fall
// lane and nudges the chips in it. Purely visual: it draws only from the engine's plain random.

#include <cstdint>
#include <vector>

#include "board/engine/AObject.h"
#include "board/engine/Side.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/engine/PunchEffectByTween.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace game {

class ContentPool;
class SessionInfo;
class Slot;

// The arrow shown on a slot while a wave passes.
class GravitationEffect : public ParticleEffect {};

class GravitationView : public AObject {
public:
    int32_t _wavesCount = 2;
    float _wavesInterval = 1.0f;
    float _effectInterval = 0.2f;
    platform::Vector2 _repeatInterval{10.0f, 25.0f};
    PunchEffectByTween _punch;
    int32_t _punchAngle = 6;
    std::vector<platform::Handle<Slot>> _entrances;

    // Starts a burst now; a template's control or animation event may bind it.
    void StartGravitationAnim();
    // The lanes' first slots: active slots that no neighbour falls straight into.
    void FindEntrances();
    void TryPunchChip(Slot* slot);

    void OnEnable() override;
    void OnDisable() override;

private:
    static platform::Routine WaitAtLeastAStep(float seconds);
    platform::Routine PlayWaves();
    platform::Routine Wave(platform::Handle<Slot> entrance);
    bool IsFieldActive();
    void ShowEffect(Slot& slot, Side direction);
    GravitationEffect* EffectTemplate(ContentPool& pool);

    void OnLevelPipelineStart(SessionInfo* session);
    void OnLevelPipelineComplete();
    void OnTutorialShow(bool shown);
    bool _listening = false;
    platform::Handle<ContentPool> _effectPool;
    uint64_t _effectPoolVersion = 0;
    platform::Handle<GravitationEffect> _effectTemplate;
};

}  // namespace game
