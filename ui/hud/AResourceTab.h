#pragma once
// A top-panel tab that counts one player resource: it follows the player-data component holding
// the resource while enabled, and the fly-in moves its counter in steps while icons land.

#include <cstdint>

#include "core/data/Resource.h"
#include "platform/scene/Handle.h"
#include "ui/hud/ATab.h"

namespace platform {
class Button;
}
namespace platform::ecs {
class Entity;
class IComponent;
}  // namespace platform::ecs

namespace game {

class PlayerDataEntity;
class ResourceTabPresenter;

class AResourceTab : public ATab {
public:
    platform::Handle<ResourceTabPresenter> presenter;
    // Whether the tab's shop button is active.
    bool openShop = false;

    virtual ResourceType Type() const = 0;
    // The player-data component index that holds the resource.
    virtual int32_t ComponentIndex() const = 0;
    // The player-data entity carrying that component; may be none.
    virtual PlayerDataEntity* GetObservableEntity() = 0;
    // Between 0 and 1 for tabs with a bar; 0 for the others.
    virtual float GetProgress() { return 0.0f; }
    // Moves the label by delta without touching the player data.
    virtual void ChangeCounter(int32_t delta);
    // The scale punch of the tab when a fly-in ends.
    void OnResourceCollected();
    // Redraws from the player data.
    void Refresh() override;

    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    AResourceTab() = default;
    AResourceTab(const AResourceTab& o) : ATab(o), presenter(o.presenter), openShop(o.openShop) {}

    // Click, then the shop block that sells the tab's resource.
    void OpenShop();

private:
    void ResourceChangeHandler(platform::ecs::Entity* entity, int index, platform::ecs::IComponent* previous,
                               platform::ecs::IComponent* next);
    // The entity subscribed to while enabled.
    PlayerDataEntity* _observed = nullptr;
    // The button whose clicks are followed while enabled.
    platform::Handle<platform::Button> _shopButton;
};

}  // namespace game
