#pragma once
// What the game's boards see of the built-in level editor: whether it runs, its mode, its current
// design, the way back from a test play and its yes-or-no question. The editor (in tools/)
// attaches its hooks when it is built and detaches them when it is destroyed; with none attached
// no editor is present and the boards play as the player's game.

#include <functional>
#include <string>
#include <utility>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace game {

class LevelDesign;

class LevelEditorLink {
public:
    // Filled by the editor; every member is set together.
    struct Hooks {
        std::function<bool()> isDesignMode;
        platform::Event<bool>* modeChanged = nullptr;
        std::function<platform::Ref<LevelDesign>()> currentDesign;
        std::function<void()> toggleDesignMode;
        std::function<void(std::string, std::function<void(bool)>)> askDialog;
    };
    static void Attach(Hooks hooks) {
        Link& link = L();
        link.hooks = std::move(hooks);
        link.attached = true;
    }
    static void Detach() {
        Link& link = L();
        link.hooks = Hooks{};
        link.attached = false;
    }

    static bool Instance() { return L().attached; }

    // Design mode (true) or a test session of the design (false); raised with the new mode.
    static bool IsDesignMode() {
        Link& link = L();
        return link.attached && link.hooks.isDesignMode ? link.hooks.isDesignMode() : true;
    }
    static platform::Event<bool>& EditorModeChanged() {
        Link& link = L();
        return link.attached && link.hooks.modeChanged ? *link.hooks.modeChanged : link.noEditorModeChanged;
    }
    static platform::Ref<LevelDesign> currentDesign() {
        Link& link = L();
        return link.attached && link.hooks.currentDesign ? link.hooks.currentDesign() : nullptr;
    }
    static void ToggleDesignMode() {
        Link& link = L();
        if (link.attached && link.hooks.toggleDesignMode) link.hooks.toggleDesignMode();
    }
    // The editor's yes-or-no question; without an editor nobody is asked and nothing is answered.
    static void AskDialog(std::string text, std::function<void(bool)> answer) {
        Link& link = L();
        if (link.attached && link.hooks.askDialog) link.hooks.askDialog(std::move(text), std::move(answer));
    }

private:
    struct Link {
        bool attached = false;
        // Never raised: subscribers without an editor have nothing to hear.
        platform::Event<bool> noEditorModeChanged;
        Hooks hooks;
    };
    static Link& L() { return platform::StaticState<Link>::Get(); }
};

}  // namespace game
