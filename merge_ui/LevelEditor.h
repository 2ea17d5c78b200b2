#pragma once
// Whether the built-in level editor runs. The least form until the editor comes: the editor
// sets the flag when it starts and clears it when it ends.

#include <functional>
#include <string>
#include <utility>

#include "platform/base/Event.h"
#include "platform/base/StaticState.h"

namespace game {

class LevelEditor {
public:
    static bool Instance() { return platform::StaticState<Flag>::Get().present; }
    static void set_Instance(bool present) { platform::StaticState<Flag>::Get().present = present; }

    // Design mode (true) or a test session of the design (false); raised with the new mode.
    static bool IsDesignMode() { return platform::StaticState<Flag>::Get().designMode; }
    static platform::Event<bool>& EditorModeChanged() { return platform::StaticState<Flag>::Get().modeChanged; }
    static void ToggleDesignMode() {
        Flag& flag = platform::StaticState<Flag>::Get();
        flag.designMode = !flag.designMode;
        flag.modeChanged.Invoke(flag.designMode);
    }

    // The editor's yes-or-no question. The least form keeps the one pending question until the
    // editor (or a test) answers it; a new question replaces an unanswered one.
    static void AskDialog(std::string text, std::function<void(bool)> answer) {
        Flag& flag = platform::StaticState<Flag>::Get();
        flag.question = std::move(text);
        flag.answer = std::move(answer);
    }
    static bool HasQuestion() { return static_cast<bool>(platform::StaticState<Flag>::Get().answer); }
    static const std::string& Question() { return platform::StaticState<Flag>::Get().question; }
    // Answers the pending question once; false when none is pending.
    static bool Answer(bool yes) {
        Flag& flag = platform::StaticState<Flag>::Get();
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
        bool designMode = true;
        platform::Event<bool> modeChanged;
        std::string question;
        std::function<void(bool)> answer;
    };
};

}  // namespace game
