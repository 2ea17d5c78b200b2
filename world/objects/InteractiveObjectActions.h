#pragma once
// The actions an interactive object's states run, each named after its InteractiveActions value.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Handle.h"
#include "world/objects/InteractiveObject.h"

namespace platform {
class GameObject;
}
namespace platform::dialogue {
class ConversationController;
}

namespace game {

class ZoomZone;

// Starts the conversation titled by the first parameter and completes when the next
// conversation ends.
class InteractiveActionConversation final : public IAction, public std::enable_shared_from_this<InteractiveActionConversation> {
public:
    static constexpr const char* ClassName = "Meta.World.InteractiveActionConversation";

    // A title the database does not hold starts nothing and never completes (logged), so an
    // unrelated conversation ending later cannot advance the object. A conversation that ends
    // within its start completes at once.
    void DoAction(const std::string& source, std::function<void()> callback,
                  const std::vector<std::string>& parameters) override;

private:
    void OnConversationEnd();

    std::function<void()> localCallback;
    platform::Handle<platform::dialogue::ConversationController> controller_;
    platform::Delegate<void(platform::Handle<platform::GameObject>)> endHandler_;
};

// Shows the window named by the first parameter; a zoom zone completes the action when it hides.
class InteractiveActionOpenWindow final : public IAction, public std::enable_shared_from_this<InteractiveActionOpenWindow> {
public:
    static constexpr const char* ClassName = "Meta.World.InteractiveActionOpenWindow";

    void DoAction(const std::string& source, std::function<void()> callback,
                  const std::vector<std::string>& parameters) override;

private:
    void OnHide();

    std::function<void()> localCallback;
    platform::Handle<ZoomZone> window;
    platform::Delegate<void()> hideHandler_;
};

// Raises the MiniGameLoop flag on the object's entity, then completes at once.
class InteractiveMiniGameLoop final : public IAction {
public:
    static constexpr const char* ClassName = "Meta.World.InteractiveMiniGameLoop";

    void DoAction(const std::string& source, std::function<void()> callback,
                  const std::vector<std::string>& parameters) override;
};

// The first world entity, in the ID group's order, whose ID is `id` (ordinal); none when absent.
WorldEntity* FindWorldEntityById(const std::string& id);

}  // namespace game
