/*
 * Runs at initialisation and again when the loading flag is added or removed, deriving the HUD's
 * locks and mode from that flag and the active scene's name. A scene of neither kind keeps the
 * mode and the Core lock it finds.
 */
#include "ui/hud/HudUpdateSystem.h"

#include <string>

#include "core/Contexts.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/scene/Scene.h"
#include "ui/hud/HUD.h"

namespace game {

namespace {

platform::Ref<platform::ecs::Collector<SharedEntity>> LoadingCollector(
    const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->shared()->CreateCollector({SharedMatcher::LoadingActive().AddedOrRemoved()});
}

}  // namespace

HudUpdateSystem::HudUpdateSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(LoadingCollector(contexts)), _contexts(std::move(contexts)) {}

void HudUpdateSystem::RefreshHUDState() {
    platform::Handle<HUD> hud = HUD::From(_contexts.get());
    if (!hud) return;
    const bool isLoading = _contexts->shared()->isLoadingActive();
    const std::string sceneName = platform::SceneManager::GetActiveScene().name();
    if (isLoading) {
        hud->Hide(LoadingKey);
        return;
    }
    // Asked first because releasing a reason that is not held would still start a delayed show on
    // an unlocked panel.
    if (hud->IsLockedBy(LoadingKey)) hud->Show(LoadingKey);
    if (SceneNames::IsCoreScene(sceneName)) {
        hud->SetMode(HUDMode::Core);
        // The release above only starts a delayed show, so this lock can still cancel it on the
        // bottom, left and right panels.
        hud->Hide(CoreKey, false);
    } else if (SceneNames::IsMetaScene(sceneName)) {
        hud->Show(CoreKey);
        hud->SetMode(HUDMode::Meta);
    }
}

}  // namespace game
