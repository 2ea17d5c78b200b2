/*
 * Carries out a story command in one of two ways: it tweens the scene's darkness, or it shows or
 * hides one numbered light of the location. Start reads the parameters, chooses by mode and hands
 * over to a helper or to SceneLights. When the lighting manager or the lights are missing, a
 * warning is logged and the command still ends.
 */
#include "world/lights/SequencerCommandSceneLights.h"

#include <string>

#include "core/Contexts.h"
#include "platform/log/Log.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "ui/config/MetaLinks.h"
#include "world/characters/CharacterHelper.h"
#include "world/lights/SceneLights.h"

namespace game {

namespace {

void TweenDarkness(float target, float duration) {
    platform::Handle<platform::LightingManager2D> manager = platform::LightingManager2D::Current();
    if (!manager) {
        platform::Debug::LogWarning("SceneLights: the scene has no lighting manager; the darkness stays as it is.");
        return;
    }
    // Darkness brought back after the lighting was switched off must be seen.
    if (target > 0.0f) manager->gameObject()->SetActive(true);
    // These callbacks run after the function has returned, so they capture the manager's handle by
    // value and test it on each call; the manager may be gone before the tween ends.
    platform::Tweens::To<float>(
        [manager] { return manager ? manager->darknessColor.a : 0.0f; },
        [manager](float alpha) {
            if (manager) manager->darknessColor.a = alpha;
        },
        target, duration)
        ->SetTarget(static_cast<const platform::Object*>(manager.Get()))
        .OnComplete([manager, target] {
            // The exact comparison is sound because target is the requested value, not the tweened
            // one. A tween to 0.3 therefore ends with the lighting still on.
            if (target != 0.0f) return;
            if (manager) manager->gameObject()->SetActive(false);
            CharacterHelper::DisableLightOnCharacters();
        });
}

// Null when the links, their lights object or its SceneLights component is missing, so the caller
// needs just one check. The pointer is not owned and is used at once.
SceneLights* LocationLights() {
    MetaDataContext& metaData = *Contexts::sharedInstance()->metaData();
    if (!metaData.hasMetaLinks()) return nullptr;
    MetaLinks* links = dynamic_cast<MetaLinks*>(metaData.metaLinks()->links.Get());
    if (!links || !links->Lights()) return nullptr;
    return links->Lights()->GetComponent<SceneLights>().Get();
}

}  // namespace

void SequencerCommandSceneLights::Register() {
    platform::dialogue::SequencerCommands::Register<SequencerCommandSceneLights>(CommandName);
}

void SequencerCommandSceneLights::Start() {
    // Parameters are read by position with defaults: "SceneLights(2)" shows light 2, and
    // "SceneLights(0, global, 0.6)" takes the darkness to 0.6 in 0.5 s. Global mode ignores the
    // index.
    const int32_t index = GetParameterAsInt(0, 0);
    const std::string mode = GetParameter(1, "show");
    const float target = GetParameterAsFloat(2, 0.0f);
    const float duration = GetParameterAsFloat(3, 0.5f);
    if (mode == "global") {
        TweenDarkness(target, duration);
    } else if (SceneLights* lights = LocationLights()) {
        if (mode == "show")
            lights->ShowElement(index);
        else
            lights->HideElement(index);
    } else {
        platform::Debug::LogWarning("SceneLights: the location has no lights; light " + std::to_string(index) +
                                    " stays as it is.");
    }
    Stop();
}

}  // namespace game
