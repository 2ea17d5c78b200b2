#pragma once
// The music and sound toggles: each shows and stores its switch at once, with its sprite.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Image;
class Sprite;
class Toggle;
}  // namespace platform

namespace game {

class AudioButtons : public platform::Behaviour {
public:
    platform::Handle<platform::Toggle> Music;
    platform::Handle<platform::Toggle> Sound;
    platform::Handle<platform::Image> targetMusic;
    platform::Handle<platform::Image> targetSound;
    platform::Ref<platform::Sprite> targetMusicSpriteEnabled;
    platform::Ref<platform::Sprite> targetMusicSpriteDisabled;
    platform::Ref<platform::Sprite> targetSoundSpriteEnabled;
    platform::Ref<platform::Sprite> targetSoundSpriteDisabled;

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void OnSoundClick(bool isOn);
    void OnMusicClick(bool isOn);

private:
    void ShowMusic(bool isOn);
    void ShowSound(bool isOn);
};

}  // namespace game
