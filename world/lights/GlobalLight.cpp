#include "world/lights/GlobalLight.h"

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "platform/base/Event.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "ui/loading/Loading.h"
#include "world/lights/GlobalLightSaver.h"

namespace game {

namespace {

void SetLightingActive(bool active) {
    if (platform::Handle<platform::LightingManager2D> manager = platform::LightingManager2D::Current())
        manager->gameObject()->SetActive(active);
}

}  // namespace

void GlobalLight::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_saver);
}

void GlobalLight::Awake() {
    if (!_saver) _saver = GetComponent<GlobalLightSaver>();
}

void GlobalLight::OnEnable() {
    // Without a saver nothing turned the light off.
    if (!_saver || _saver->IsLightActive()) SetLightingActive(true);
    Subscribe(true);
}

void GlobalLight::OnDisable() {
    // A load deactivates the scene on its way out; the load notice must still reach us.
    if (!ContextsFlags::IsLoading(*Contexts::sharedInstance())) Subscribe(false);
}

// Still listening here means a load is under way and took this location away: the notice could
// no longer reach it, so the lighting goes off now, as it would have then.
void GlobalLight::OnDestroy() {
    if (_subscription) OnLoadScene({});
}

void GlobalLight::OnLoadScene(const std::string& scene) {
    (void)scene;
    SetLightingActive(false);
    Subscribe(false);
}

void GlobalLight::Subscribe(bool on) {
    if (on == _subscription) return;
    if (on)
        Loading::OnLoadSceneAction() += platform::Bind(this, &GlobalLight::OnLoadScene);
    else
        Loading::OnLoadSceneAction() -= platform::Bind(this, &GlobalLight::OnLoadScene);
    _subscription = on;
}

}  // namespace game
