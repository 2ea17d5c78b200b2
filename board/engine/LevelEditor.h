#pragma once
// What the game's boards see of the built-in level editor: whether it runs, its mode, its current
// design, the way back from a test play and its yes-or-no question. The editor (in tools/) fills
// the hooks when it is built and clears them when it is destroyed. Without it no editor is
// present; the plain state below then answers, and tests drive it through set_Instance and Answer.

#include <functional>
#include <string>
#include <utility>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/base/StaticState.h"

namespace game {

class LevelDesign;

class LevelEditor {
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
        Flag& flag = F();
        flag.hooks = std::move(hooks);
        flag.attached = true;
    }
    static void Detach() {
        Flag& flag = F();
        flag.hooks = Hooks{};
        flag.attached = false;
    }

    static bool Instance() { return F().present || F().attached; }
    static void set_Instance(bool present) { F().present = present; }

    // Design mode (true) or a test session of the design (false); raised with the new mode.
    static bool IsDesignMode() {
        Flag& flag = F();
        if (flag.attached && flag.hooks.isDesignMode) return flag.hooks.isDesignMode();
        return flag.designMode;
    }
    static platform::Event<bool>& EditorModeChanged() {
        Flag& flag = F();
        if (flag.attached && flag.hooks.modeChanged) return *flag.hooks.modeChanged;
        return flag.modeChanged;
    }
    static platform::Ref<LevelDesign> currentDesign() {
        Flag& flag = F();
        if (flag.attached && flag.hooks.currentDesign) return flag.hooks.currentDesign();
        return flag.design;
    }
    static void set_currentDesign(platform::Ref<LevelDesign> design) { F().design = std::move(design); }
    static void ToggleDesignMode() {
        Flag& flag = F();
        if (flag.attached && flag.hooks.toggleDesignMode) {
            flag.hooks.toggleDesignMode();
            return;
        }
        flag.designMode = !flag.designMode;
        flag.modeChanged.Invoke(flag.designMode);
    }

    // The editor's yes-or-no question. Without the editor the one pending question waits until a
    // test answers it; a new question replaces an unanswered one.
    static void AskDialog(std::string text, std::function<void(bool)> answer) {
        Flag& flag = F();
        if (flag.attached && flag.hooks.askDialog) {
            flag.hooks.askDialog(std::move(text), std::move(answer));
            return;
        }
        flag.question = std::move(text);
        flag.answer = std::move(answer);
    }
    static bool HasQuestion() { return static_cast<bool>(F().answer); }
    static const std::string& Question() { return F().question; }
    // Answers the pending question once; false when none is pending.
    static bool Answer(bool yes) {
        Flag& flag = F();
        if (!flag.answer) return false;
        std::function<void(bool)> answer = std::move(flag.answer);
        flag.answer = nullptr;
        flag.question.clear();
        answer(yes);
        return true;
    }

private:
    struct Flag {
        bool present = false;
        bool attached = false;
        bool designMode = true;
        platform::Event<bool> modeChanged;
        platform::Ref<LevelDesign> design;
        std::string question;
        std::function<void(bool)> answer;
        Hooks hooks;
    };
    static Flag& F() { return platform::StaticState<Flag>::Get(); }
};

}  // namespace game
