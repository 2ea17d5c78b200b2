/*
 * Plays two parts in turn and prints what happens: an idle stretch that checks the named
 * characters once a frame for a change of reaction, then two taps whose effect on the heroine is
 * followed to the end. Reactions are noticed by comparing them with the previous frame's, barks
 * through an event. The loops that wait step the runtime themselves, since that is what moves the
 * game on. A part that fails stops those after it.
 */
#include "app/LocationReactions.h"

#include <cstdio>
#include <map>
#include <string>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "ui/config/ObjectView.h"
#include "world/reactions/ClickReaction.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/MonologueReaction.h"
#include "world/reactions/PathReaction.h"
#include "world/reactions/SequencerCommandBark.h"

namespace vexa {

namespace {

constexpr double IdleSeconds = 60.0;
constexpr int TapFrames = 900;

// The first matching cast names the reaction, so the order decides when a type fits more than one:
// a WaitDialogueReaction is reported as listening even if it is a DialogueReaction too. Null would
// come out as an animation, so Idle filters it out first.
const char* KindOf(const game::IReaction* reaction) {
    if (dynamic_cast<const game::ClickReaction*>(reaction)) return "a tap's move";
    if (dynamic_cast<const game::WaitDialogueReaction*>(reaction)) return "listening";
    if (dynamic_cast<const game::DialogueReaction*>(reaction)) return "a dialogue";
    if (dynamic_cast<const game::MonologueReaction*>(reaction)) return "a bark";
    if (dynamic_cast<const game::PathReaction*>(reaction)) return "a stroll past the idle spots";
    return "an animation";
}

// Falls back to the origin when the character or its view is missing, so a printed (0.0, 0.0) can
// also mean that there was no view to ask.
platform::Vector3 PositionOf(game::CharacterEntity* character) {
    return character && character->hasView() && character->view()->view ? character->view()->view->transform()->position()
                                                                        : platform::Vector3{};
}

// A minute of game time: each reaction is printed as it starts, each bark as it is said.
bool Idle(game::Contexts& contexts, platform::Runtime& runtime) {
    const int64_t start = runtime.UnscaledTimeUs();
    const auto seconds = [&] { return static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6; };
    std::map<std::string, int> started;
    int barks = 0;
    const auto onBark = [&](const std::string& speaker, const std::string& line) {
        ++barks;
        std::printf("vexa: %4.1f s:   %s says \"%s\"\n", seconds(), speaker.c_str(), line.c_str());
    };
    // The delegate is kept in a variable because the same one is needed to unsubscribe after the
    // loop. Its lambda refers to this function's locals, so it must not stay subscribed once they
    // are gone.
    platform::Delegate<void(const std::string&, const std::string&)> barked = onBark;
    game::SequencerCommandBark::Barked() += barked;
    std::map<std::string, const game::IReaction*> running;
    std::printf("vexa: the garden idles for %.0f s of game time\n", IdleSeconds);
    while (seconds() < IdleSeconds) {
        for (game::CharacterEntity* character : contexts.character()->GetGroup(game::CharacterMatcher::Name())->GetEntities()) {
            // A reaction that is set but whose state is not Play looks like no reaction here.
            const game::IReaction* now = character->hasReaction() && character->hasReactionState() &&
                                                 character->reactionState()->value == game::ReactionState::Play
                                             ? character->reaction()->value.get()
                                             : nullptr;
            const std::string& name = character->name()->value;
            // A name seen for the first time gets a null entry, so a character at rest prints
            // nothing. A change straight from one reaction to another is handled below as an end
            // and a start in the same frame.
            if (now == running[name]) continue;
            const game::IReaction* ended = running[name];
            running[name] = now;
            if (ended && dynamic_cast<const game::PathReaction*>(ended))
                std::printf("vexa: %4.1f s: %s ends the stroll at (%.1f, %.1f)\n", seconds(), name.c_str(),
                            PositionOf(character).x, PositionOf(character).y);
            if (!now) continue;
            ++started[KindOf(now)];
            std::printf("vexa: %4.1f s: %s starts %s at (%.1f, %.1f)\n", seconds(), name.c_str(), KindOf(now),
                        PositionOf(character).x, PositionOf(character).y);
        }
        runtime.StepFrames(1);
    }
    game::SequencerCommandBark::Barked() -= barked;
    std::string summary;
    // The map is sorted by kind, which fixes the order of the text: 3 barks and 1 dialogue give "3
    // x a bark, 1 x a dialogue".
    for (const auto& [kind, count] : started) summary += (summary.empty() ? "" : ", ") + std::to_string(count) + " x " + kind;
    std::printf("vexa: in %.0f s the characters played %s; %d barks were said\n", IdleSeconds,
                summary.empty() ? "nothing" : summary.c_str(), barks);
    if (started.empty()) {
        platform::Debug::LogError("No character reacted on its own in a minute");
        return false;
    }
    return true;
}

// A finger down and up again over the world; the location's touch input turns it into a tap on
// the ground there.
void TapWorld(platform::Runtime& runtime, platform::Vector3 at) {
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(at);
    platform::InputScript::Tap({screen.x, screen.y});
    runtime.StepFrames(1);
}

bool Flying(game::CharacterEntity* character) {
    if (!character->hasNavigation() || !character->navigation()->value) return false;
    const auto fly = character->navigation()->value->FlyEffect();
    return fly && fly->IsFlying();
}

// The heroine's answer to a tap: where she went, and whether she walked or flew there.
bool TapAndFollow(game::Contexts& contexts, platform::Runtime& runtime, platform::Vector3 at, const char* what) {
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    if (!heroine || !heroine->hasView()) return false;
    const platform::Vector3 from = PositionOf(heroine);
    TapWorld(runtime, at);
    runtime.StepFrames(2);
    const game::IReaction* reaction = heroine->hasReaction() ? heroine->reaction()->value.get() : nullptr;
    if (!dynamic_cast<const game::ClickReaction*>(reaction)) {
        platform::Debug::LogError(std::string("The tap on ") + what + " did not move the heroine");
        return false;
    }
    bool flew = false;
    int frame = 0;
    // Being near is not enough while she is still in the air: the loop runs until she has landed
    // within 0.3 of the place or 900 frames have gone by.
    for (; frame < TapFrames && (Flying(heroine) || platform::Vector3::Distance(PositionOf(heroine), at) > 0.3f); ++frame) {
        // Remembered here because the flight is over by the time she has arrived.
        flew = flew || Flying(heroine);
        runtime.StepFrames(1);
    }
    const platform::Vector3 to = PositionOf(heroine);
    std::printf("vexa: tapped %s at (%.1f, %.1f): the heroine went from (%.1f, %.1f) to (%.1f, %.1f) in %d frames%s\n", what,
                at.x, at.y, from.x, from.y, to.x, to.y, frame,
                flew ? ", flying" : ", walking");
    if (platform::Vector3::Distance(to, at) > 0.3f) {
        platform::Debug::LogError(std::string("The heroine did not reach ") + what);
        return false;
    }
    return true;
}

}  // namespace

bool PlayLocationReactions(game::Contexts& contexts, platform::Runtime& runtime) {
    if (!Idle(contexts, runtime)) return false;
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    // Read after the idle minute, during which she may have moved. The offset of 1.5 and 0.5 puts
    // the first target about 1.58 away, well outside the 0.3 that counts as arrived.
    const platform::Vector3 here = PositionOf(heroine);
    if (!TapAndFollow(contexts, runtime, {here.x - 1.5f, here.y + 0.5f, 0.0f}, "the ground nearby")) return false;
    // This target is fixed in the world, not relative to her. Whether she flew is printed but does
    // not affect the result.
    return TapAndFollow(contexts, runtime, {2.0f, 2.5f, 0.0f}, "a far place in the hall");
}

}  // namespace vexa
