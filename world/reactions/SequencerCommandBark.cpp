/*
 * Splits the command's pieces into subject, line, duration and side, announces the line, and hands
 * it to the bark view found for the subject. From then on the update polls for the end: a shared
 * flag set by the view's callback, or a clock time when no view was found. Whether the flag exists
 * tells the two cases apart.
 */
#include "world/reactions/SequencerCommandBark.h"

#include <cmath>

#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Number.h"
#include "ui/config/ObjectView.h"
#include "world/sequencer/SequencerTargets.h"
#include "world/reactions/MainBarkUI.h"

namespace game {

using platform::dialogue::Sequencer;

namespace {

bool ReadsAsDuration(const std::string& text, float& seconds) {
    seconds = 0.0f;
    // An empty or blank piece counts as a duration of 0, so it is taken off the line rather than
    // spoken.
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    float value = 0.0f;
    if (!platform::TryParseSingle(text, value)) return false;
    // No number of seconds, or a negative one, gives the view's default.
    if (std::isfinite(value) && value > 0.0f) seconds = value;
    return true;
}

}  // namespace

void SequencerCommandBark::Register() { platform::dialogue::SequencerCommands::Register<SequencerCommandBark>(Name); }

platform::Event<const std::string&, const std::string&>& SequencerCommandBark::Barked() {
    static platform::Event<const std::string&, const std::string&> barked;
    return barked;
}

platform::Handle<MainBarkUI> SequencerCommandBark::FindBark(const std::string& subject) const {
    platform::Handle<platform::GameObject> target;
    // A character's view is tried first; without one, the scene object named by the first
    // parameter is used.
    if (CharacterEntity* character = SequencerTargets::FindCharacter(subject)) {
        if (character->hasView() && character->view()->view) target = character->view()->view->gameObject();
    }
    if (!target) target = GetSubject(0);
    if (!target) {
        platform::Debug::LogWarning(TargetNotFound);
        return {};
    }
    platform::Handle<MainBarkUI> bark = target->GetComponent<MainBarkUI>();
    if (!bark) bark = target->GetComponentInChildren<MainBarkUI>(true);
    if (!bark) platform::Debug::LogWarning(BarkNotFound);
    return bark;
}

void SequencerCommandBark::Start() {
    // The duration and the side are the last pieces when they read as such; the text is what
    // lies between them and the subject.
    const int count = ParameterCount();
    int textEnd = count;
    float customDuration = 0.0f;
    bool left = false;
    // At least four pieces are needed so that one is left as text. "Bark(anna, Hello, 3, true)"
    // gives textEnd 2: the line "Hello", 3 seconds, left side.
    if (count >= 4 && platform::TryParseBool(GetParameter(count - 1), left) &&
        ReadsAsDuration(GetParameter(count - 2), customDuration)) {
        textEnd = count - 2;
    } else if (count >= 3 && ReadsAsDuration(GetParameter(count - 1), customDuration)) {
        textEnd = count - 1;
        // The side may have parsed in the failed test above, so it is reset here and in the last
        // branch. "Bark(anna, Hi, there)" reaches the last branch and says "Hi, there".
        left = false;
    } else {
        left = false;
        customDuration = 0.0f;
    }
    // Everything after the subject up to the duration is the line.
    std::string line = GetParameter(1);
    for (int i = 2; i < textEnd; ++i) line += ", " + GetParameter(i);

    const std::string subject = GetParameter(0);
    if (Sequencer::logInfo()) platform::Debug::Log("Bark(" + subject + "): " + line);
    Barked().Invoke(subject, line);

    bark_ = FindBark(subject);
    if (!bark_) {
        endAt_ = Sequencer::Now() + BarkSeconds;
        return;
    }
    ended_ = std::make_shared<bool>(false);
    // The callback owns a share of the flag instead of pointing at the command, so it can still
    // write to it after the command is gone.
    std::shared_ptr<bool> ended = ended_;
    bark_->Bark(line, customDuration, left, [ended] { *ended = true; });
}

void SequencerCommandBark::Update() {
    if (ended_) {
        // A view destroyed mid-way ends the bark with it.
        if (*ended_ || !bark_) Stop();
        // With a view, endAt_ stays 0, which the clock test below would take as already over.
        return;
    }
    if (Sequencer::Now() >= endAt_) Stop();
}

}  // namespace game
