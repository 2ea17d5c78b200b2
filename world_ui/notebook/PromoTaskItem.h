#pragma once
// The promotion task on the quest page: a warning while the world's rating is dropping, and a
// button that opens the journal on its promotion tab.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace game {

class PromoTaskItem : public platform::Behaviour {
public:
    PromoTaskItem() = default;
    PromoTaskItem(const PromoTaskItem& o) : Behaviour(o), _buttonGo(o._buttonGo), _alertBack(o._alertBack) {}

    platform::Handle<platform::Button> _buttonGo;
    platform::Handle<platform::Image> _alertBack;

    void GoButtonClickedHandler();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
