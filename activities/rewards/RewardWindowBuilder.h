#pragma once
// The reward window builder the game installs on the game-UI context: opens the loot boxes of the
// list, shows the rewards in the reward window (or the window type it is given) and hands the
// window its condition, title and actions. It keeps itself alive while its window is pending or
// open, so a caller may drop its reference after Open; it must be made with MakeRef.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/IRewardWindowBuilder.h"

namespace game {

class GameUIContext;
class RewardWindow;

class RewardWindowBuilder final : public IRewardWindowBuilder,
                                  public std::enable_shared_from_this<RewardWindowBuilder> {
public:
    // Copies the list with its change reason and replaces its loot boxes by their contents.
    explicit RewardWindowBuilder(const ResourceList& resources);

    // Asks the window manager for the window; `callback` gets it once it is filled. A request
    // the manager drops, a window of another kind, or a window destroyed before it completes
    // end the builder through Drop: nothing is granted, and the caller hears of it. A builder
    // not made with MakeRef could not be told of its window: opening it is a misuse.
    void Open(std::function<void(IWindow*)> callback = {}) override;

    // Makes this builder the game-UI context's factory.
    static void Install(GameUIContext& gameUI);

protected:
    std::string TranslateToken(const std::string& token) const override;

private:
    void OnWindow(IWindow* window, const std::function<void(IWindow*)>& callback);
    void OnDropped(const std::string& why, WindowDrop kind);

    // Set from Open until the window completes or the request ends.
    std::shared_ptr<RewardWindowBuilder> self_;
};

}  // namespace game
