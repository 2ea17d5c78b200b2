#pragma once
// One row of the minions window: a minion's portrait and what it is doing (free, working with
// the progress of its work timer and then waiting, or injured), with a button that brings the
// camera to it or takes the player to its location.

#include <map>
#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/time/TimeSpan.h"
#include "core/world/Land.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class CharacterEntity;
class Cooldown;
class MignonsWindow;

class MignonStatusView : public platform::Behaviour {
public:
    // Designer data: portraits by the minion's name id, the status icons and the label tokens.
    std::map<std::string, platform::Ref<platform::Sprite>> _characterIcons;
    platform::Ref<platform::Sprite> _inWorkIcon;
    platform::Ref<platform::Sprite> _injureIcon;
    std::string _freeToken;
    std::string _expToken;
    std::string _injureToken;
    std::string _inWorkToken;
    std::string _inWaitToken;
    platform::Handle<platform::Image> _characterImage;
    platform::Handle<platform::Image> _characterStatusImage;
    platform::Handle<platform::GameObject> _progressObj;
    platform::Handle<platform::Image> _progress;
    platform::Handle<platform::TextLabel> _label;

    void SetData(CharacterEntity* mignon, MignonsWindow* window);
    void InIdle();
    void InWork();
    void Injured();
    // Follows the minion's work timer; a timer that is missing or done shows the waiting text.
    void SubscribeToTimer();
    void OnTimerUpdate(Cooldown& timer);
    void OnFinishCooldown();
    void UnSubscribe();
    void Release() { UnSubscribe(); }
    // The row's find button.
    void OnClickFind();

    CharacterEntity* Mignon() const noexcept { return _mignon; }
    bool IsSubscribed() const noexcept { return _isSubscribed; }

    void OnRemap(platform::ObjectRemap& remap) override;
    void OnDestroy() override { UnSubscribe(); }

private:
    Cooldown* Timer() const;
    void ShowStatus(const platform::Ref<platform::Sprite>& icon, bool progress);
    void TravelToMignon();

    CharacterEntity* _mignon = nullptr;
    int _mignonCreation = -1;
    bool _isSubscribed = false;
    // The timer the handlers were added to, so they come off the same one.
    platform::Ref<Cooldown> _subscribedTimer;
    platform::TimeSpan _startTime;
    MignonsWindow* _window = nullptr;
    Meta::World::NextScene _nextScene;
};

}  // namespace game
