#pragma once
// The story's commands over windows, panels, rewards and the game's flow:
//   OpenWindow(name, wait = true)      shows the window; with wait, ends when it has hidden
//   ShowPanel() / HidePanel()          the global UI's dark panel
//   AddResource(type, amount = 1, from) an animated grant flying from a point; ends at once
//   AddReward(items, resources)        the reward window; ends when it completes. A list of
//                                      several is bracketed: "(apple_1, pear_2)", "(Coin|5, Gem|1)"
//   AddContact(location, count = 0)    adds to the notebook's contact count of a location
//   PlayMatch3()                       starts the board, except during the automatic test
//   LoadConversation(title = "cs")     developer replay of a stored save set and a conversation

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Ref.h"
#include "platform/dialogue/SequencerCommand.h"

namespace game {

class BasePanel;
class IRewardWindowBuilder;

class SequencerCommandOpenWindow final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "OpenWindow";
    ~SequencerCommandOpenWindow() override;

protected:
    void Start() override;
    void OnCutShort() override;

private:
    void OnWindowHidden();
    void Unsubscribe();
    platform::Handle<BasePanel> window_;
    // Callbacks of the window manager may come after the command is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SequencerCommandShowPanel final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "ShowPanel";

protected:
    void Start() override;
};

class SequencerCommandHidePanel final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "HidePanel";

protected:
    void Start() override;
};

class SequencerCommandAddResource final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "AddResource";

protected:
    void Start() override;
};

class SequencerCommandAddReward final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "AddReward";
    ~SequencerCommandAddReward() override;

protected:
    void Start() override;

private:
    platform::Ref<IRewardWindowBuilder> builder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SequencerCommandAddContact final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "AddContact";

protected:
    void Start() override;
};

class SequencerCommandPlayMatch3 final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "PlayMatch3";

protected:
    void Start() override;
};

class SequencerCommandLoadConversation final : public platform::dialogue::SequencerCommand {
public:
    static constexpr const char* CommandName = "LoadConversation";
    // Both the stored save set and the conversation replayed when no title is given.
    static constexpr const char* DefaultTitle = "cs";

    // The command copies saves over the live ones, so only developer builds hold the replay;
    // there the switch starts on, elsewhere it stays off whatever is set.
    static bool developerBuild();
    static void set_developerBuild(bool value);

    // The stored save set's folder for a title ("<persistent>/Saves/<title>/"), or "" when the
    // title is empty, holds a path separator or "..", or the folder would leave the persistent
    // data folder.
    static std::string SaveSetFolder(const std::string& title);

protected:
    void Start() override;
};

}  // namespace game
