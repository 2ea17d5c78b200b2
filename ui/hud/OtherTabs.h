#pragma once
// The non-resource tabs of the top panel: the minion tab (available and total minions) and the
// shop tab (shown only while the shop has free items to take), and the tabs' plain presenter.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Fwd.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/hud/ATab.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace platform::ecs {
class IComponent;
}

namespace game {

class CharacterEntity;

class MignonTab final : public ATab {
public:
    platform::Handle<platform::TextLabel> counter;
    // The badge, hidden once the tab is tapped.
    platform::Handle<platform::GameObject> notification;

    // "available/total" over the minion characters.
    void Refresh() override;
    // With two or more minions opens the minions window; always hides the badge.
    void OnOpenWindow();

    void OnAwakeAction() override;
    void OnDestroyAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    MignonTab() = default;
    MignonTab(const MignonTab& o) : ATab(o), counter(o.counter), notification(o.notification) {}

private:
    using StateGroup = platform::ecs::Group<CharacterEntity>;
    void MignonTab_OnEntityUpdated(StateGroup* group, CharacterEntity* entity, int index,
                                   platform::ecs::IComponent* previous, platform::ecs::IComponent* next);
    StateGroup* _stateGroup = nullptr;
};

class ShopTab final : public ATab {
public:
    platform::Handle<platform::TextLabel> itemCount;
    platform::Handle<platform::Button> button;
    std::vector<platform::Handle<platform::Image>> _shopIcons;
    std::vector<platform::Ref<platform::Sprite>> _shopIconsForMerge;
    std::vector<platform::Ref<platform::Sprite>> _shopIconsForMeta;

    // Shown with the count while the initialised shop has free items; hidden otherwise.
    void Refresh() override;
    // Once only: the button's clicks and the shop's update and initialisation streams.
    void Subscribe();
    // Click, then the sale block.
    void OpenShop();

    void OnAwakeAction() override;
    void OnDestroyAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    ShopTab() = default;
    ShopTab(const ShopTab& o)
        : ATab(o),
          itemCount(o.itemCount),
          button(o.button),
          _shopIcons(o._shopIcons),
          _shopIconsForMerge(o._shopIconsForMerge),
          _shopIconsForMeta(o._shopIconsForMeta) {}

private:
    bool _isCoreScene = false;
    bool _isSubscribed = false;
    // Ends with the tab.
    platform::CompositeDisposable _subscriptions;
    platform::Handle<platform::Button> _subscribedButton;
};

// A tab's plain view: no members.
class TabPresenter final : public platform::Behaviour {};

}  // namespace game
