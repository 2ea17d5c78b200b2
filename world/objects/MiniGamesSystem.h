#pragma once
// The world icons of repeatable mini-games: one icon over each object flagged MiniGameLoop, with
// its timer shown while the mini-game cools down; a tap outside the cooldown opens the object's
// zone behind the loading view. No scene loop builds it: a loop that wants mini-game
// icons adds it together with MiniGamesIconSystem.

#include <string>
#include <vector>

#include "core/generated/WorldEntity.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Fwd.h"
#include "platform/ecs/Systems.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;
class Cooldown;
class InteractiveObjectIcon;
class MetaParameters;

class MiniGamesSystem : public platform::ecs::ReactiveSystem<WorldEntity>,
                        public platform::ecs::IInitializeSystem {
public:
    explicit MiniGamesSystem(platform::Ref<Contexts> contexts);
    ~MiniGamesSystem() override;

    void Initialize() override;
    // Destroys every icon, then clears the collector.
    void Clear() override;
    using ReactiveSystem::Execute;

    // Shows the loading view, hides open windows, opens the window named after the object's scene
    // object and sets it up as the object's zone, then hides the view. A window that is not a
    // zoom zone hides the view too (logged), so the screen is never left covered.
    void CallAction(WorldEntity* entity);

    // By object ID.
    const platform::Dictionary<std::string, platform::Handle<InteractiveObjectIcon>>& Buttons()
        const noexcept {
        return buttons;
    }

protected:
    bool Filter(WorldEntity* entity) override;
    void Execute(std::vector<WorldEntity*>& entities) override;

private:
    struct TimerHook {
        platform::Ref<Cooldown> cooldown;
        platform::Delegate<void(Cooldown&)> update;
    };

    void UpdateMiniGame(WorldEntity* entity);
    void CreateIcon(WorldEntity* entity);
    void SetTimer(const std::string& id, const platform::Ref<Cooldown>& cooldown);
    void DestroyIcon(const std::string& id);

    platform::Dictionary<std::string, platform::Handle<InteractiveObjectIcon>> buttons;
    platform::Dictionary<std::string, TimerHook> timerHooks_;
    platform::ecs::Group<WorldEntity>* miniGames = nullptr;
    MetaParameters* metaConfigs = nullptr;
    platform::Ref<Contexts> contexts;
};

}  // namespace game
