/*
 * Wraps the lookups that commands share, so that each missing context, camera or interface element
 * becomes a null, a false or no action instead of a check in every command.
 */
#include "world/sequencer/SequencerWorldSupport.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "world/sequencer/SequencerTargets.h"

namespace game::SequencerWorldSupport {

bool TryGetPoint(const std::string& text, platform::Vector3& point) {
    // Cleared first, so a refused empty text leaves zero and not the caller's old value.
    point = {};
    return !text.empty() && SequencerTargets::TryGetPoint(text, point);
}

GlobalUI* Global() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI()->hasGlobalUI()) return nullptr;
    // Gives null as well when the registered object is of another type.
    return dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
}

MetaLinks* Links() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->metaData()->hasMetaLinks()) return nullptr;
    return dynamic_cast<MetaLinks*>(contexts->metaData()->metaLinks()->links.Get());
}

bool IsAutoTest() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Without contexts the answer is false, as in normal play.
    return contexts && contexts->metaData()->IsAutoTest();
}

bool ScreenToWorld(platform::Vector2 screen, platform::Vector3& world) {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) return false;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Drops the depth that came from the camera, so the point lies in the plane z = 0.
    world.z = 0.0f;
    return true;
}

void PlayClickEffect(platform::Vector3 position) {
    GlobalUI* global = Global();
    // The effect is only decoration: without it the tap still counts.
    if (!global || !global->clickEffect) return;
    global->clickEffect->transform()->set_position(position);
    global->clickEffect->Play();
}

}  // namespace game::SequencerWorldSupport
