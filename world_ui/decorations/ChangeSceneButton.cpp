/*
 * Keeps the exit it is given, shows the picture for that exit's scene, and on a tap passes the
 * same exit to WorldHelper.
 */
#include "world_ui/decorations/ChangeSceneButton.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/ui/Graphics.h"
#include "world/objects/WorldHelper.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void ChangeSceneButton::SetData(const Meta::World::NextScene& data) {
    _data = data;
    const auto sprite = _sprites.find(data.Scene);
    // A scene with no entry in the map leaves the image as it was.
    if (sprite != _sprites.end() && _imageElement) _imageElement->sprite = sprite->second;
}

void ChangeSceneButton::OnClickAction() {
    Contexts* contexts = Contexts::sharedInstance().get();
    // Tested before the sound, so a tap refused by the save lock is silent as well.
    if (!contexts || contexts->playerData()->hasSaveDataLock()) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    WorldHelper::ToNextScene(_data);
}

void ChangeSceneButton::OnRemap(platform::ObjectRemap& remap) {
    IndicatorView::OnRemap(remap);
    remap.Remap(_imageElement);
}

}  // namespace game
