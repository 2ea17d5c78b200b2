#pragma once
// One subscriber of the photo feed: picture, login, name and shop texts, and the button that
// takes its one-gem reward.

#include <cstdint>
#include <string>

#include "ui/config/SubscriptionsConfig.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class VoriruredSubscriber : public platform::Behaviour {
public:
    // Raised once the reward has landed; its handlers are dropped afterwards.
    platform::Event<> OnSubscribeHandled;

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::TextLabel> _login;
    platform::Handle<platform::TextLabel> _name;
    platform::Handle<platform::TextLabel> _shop;
    platform::Handle<platform::Image> _rewardIcon;  // where the gem flies to
    platform::Handle<platform::Button> _subscribeButton;

    void SetData(int32_t index, SubscriptionsData data);
    void SetVisual(const platform::Ref<platform::Sprite>& picture, const std::string& login, const std::string& name,
                   const std::string& shop);
    bool RewardCollected() const noexcept { return _rewardCollected; }
    int32_t Index() const noexcept { return _index; }

    void Subscribe();
    void SubscribeCompleteAction();

    VoriruredSubscriber() = default;
    VoriruredSubscriber(const VoriruredSubscriber& o)
        : Behaviour(o),
          _icon(o._icon),
          _login(o._login),
          _name(o._name),
          _shop(o._shop),
          _rewardIcon(o._rewardIcon),
          _subscribeButton(o._subscribeButton) {}
    void OnRemap(platform::ObjectRemap& remap) override;
    void Start() override;

private:
    void Bind();

    SubscriptionsData _data;
    int32_t _index = 0;
    bool _rewardCollected = true;
    bool _bound = false;
};

}  // namespace game
