#pragma once
// Reports a conversation line that was left before it could be read: a line counts as read once
// its typing has started and one more second has passed.

#include <optional>

#include "platform/dialogue/ConversationUI.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class Typewriter;
}

namespace game {

class DialogueTextAnalytic {
public:
    static constexpr const char* SkipType = "dialogue";
    static constexpr float ReadSeconds = 1.0f;

    // `effect` may be none: the line's time is then the second alone.
    explicit DialogueTextAnalytic(platform::Handle<platform::Typewriter> effect);
    ~DialogueTextAnalytic();
    DialogueTextAnalytic(const DialogueTextAnalytic&) = delete;
    DialogueTextAnalytic& operator=(const DialogueTextAnalytic&) = delete;

    void OnStart(const platform::dialogue::Subtitle& line);
    void OnHide();
    void Send();

    bool timerFinished() const noexcept { return _timerFinished; }

private:
    platform::Routine Wait();
    void StopWait();

    bool _timerFinished = true;
    std::optional<platform::dialogue::Subtitle> _subtitle;
    platform::Handle<platform::Typewriter> _effect;
    // On the shared routine host; stopped with the analytic.
    platform::Coroutine _coroutine;
};

}  // namespace game
