/*
 * Times how long a line stays up and sends a skip report when the next line or a hide comes too
 * early. `_timerFinished` carries the state: it starts true, OnStart clears it, and Wait or OnHide
 * sets it again.
 */
#include "world_ui/dialogue/DialogueTextAnalytic.h"

#include <functional>
#include <string>
#include <utility>

#include "core/helpers/CoroutineHelper.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "services/analytics/SkipActionAnalyticData.h"

namespace game {

DialogueTextAnalytic::DialogueTextAnalytic(platform::Handle<platform::Typewriter> effect)
    : _effect(std::move(effect)) {}

// Wait touches this object's members but runs on the shared host, so it must not outlive the
// object.
DialogueTextAnalytic::~DialogueTextAnalytic() { StopWait(); }

void DialogueTextAnalytic::OnStart(const platform::dialogue::Subtitle& line) {
    // Has to come before `_subtitle` is replaced, as the report carries the id of the line being
    // left.
    if (!_timerFinished) Send();
    _subtitle = line;
    _timerFinished = false;
    StopWait();
    if (CoroutineHelper* host = CoroutineHelper::Instance()) _coroutine = host->StartCoroutine(Wait());
}

void DialogueTextAnalytic::OnHide() {
    if (!_timerFinished) Send();
    StopWait();
    // A second hide without a new line in between then sends nothing.
    _timerFinished = true;
}

void DialogueTextAnalytic::Send() {
    const int32_t entryId = _subtitle ? _subtitle->dialogueEntry.id : 0;
    std::string title;
    if (auto controller = platform::dialogue::ConversationController::Instance())
        title = controller->lastConversationStarted();
    SkipActionAnalyticData::Send(SkipType, title, entryId, false);
}

platform::Routine DialogueTextAnalytic::Wait() {
    if (_effect) {
        platform::Handle<platform::Typewriter> effect = _effect;
        // A line with nothing to type never plays; its second starts at once.
        std::function<bool()> typingStarted = [effect] {
            const platform::Typewriter* e = effect.Get();
            // A missing effect counts as started, or the wait would never end.
            if (!e || e->isPlaying()) return true;
            const platform::TextLabel* label = e->label.Get();
            if (!label) label = e->GetComponent<platform::TextLabel>().Get();
            return !label || label->characterCount() == 0;
        };
        co_yield platform::WaitUntil(typingStarted);
    }
    co_yield platform::WaitForSeconds{ReadSeconds};
    _timerFinished = true;
    // The routine is ending by itself, so StopWait must find nothing to stop.
    _coroutine = {};
}

void DialogueTextAnalytic::StopWait() {
    if (!_coroutine) return;
    if (CoroutineHelper* host = CoroutineHelper::Instance()) host->StopCoroutine(_coroutine);
    _coroutine = {};
}

}  // namespace game
