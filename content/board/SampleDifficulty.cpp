/*
 * Provides the two flying gift effects and a fixed set of difficulty settings. Each effect is a
 * particle system with an animator on the same object, whose only clip reports the arrival through
 * an event shortly before it ends. The settings are independent of the effects: they are plain
 * data, filled in once and then shared by reference.
 */
#include "content/board/SampleDifficulty.h"

#include "match3/rules/DifficultyTweakData.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Designer values: the flight's length, after which the gift replaces its chip, and the moment
// its clip tells that it has reached the slot.
constexpr float FlightSeconds = 0.5f;
constexpr float ArriveSeconds = 0.4f;

template <class T>
Handle<GameObject> BuildFlight(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto system = root->AddComponent<platform::ParticleSystem>();
    system->main.duration = FlightSeconds;
    system->main.startLifetime = FlightSeconds;
    system->main.loop = false;
    root->AddComponent<T>();
    // On the effect's object: the clip's event calls the effect there.
    auto clips = platform::MakeRef<platform::AnimatorController>();
    clips->name = std::string(name);
    clips->defaultState = "Fly";
    // The event names its method as text, so "Arrive" has to match the method on the effect class
    // T.
    clips->AddState("Fly", FlightSeconds).motion->events = {{ArriveSeconds, "Arrive", {}}};
    root->AddComponent<platform::Animator>()->set_runtimeAnimatorController(clips);
    return root;
}

// Plain functions without arguments, so their addresses can be registered directly.
Handle<GameObject> BuildBombFlight() { return BuildFlight<PreboosterBombEffect>(PreboosterBombEffectName); }
Handle<GameObject> BuildKiteFlight() { return BuildFlight<PreboosterKiteEffect>(PreboosterKiteEffectName); }

// Fixes what the sample gifts have in common. Two attempts before activation means that the third
// is the first to bring gifts.
BonusGiftData Gift(int32_t movesLeft, std::vector<ElementProbabilityData> bonuses) {
    BonusGiftData gift;
    gift.Bonuses = std::move(bonuses);
    gift.MovesLeft = movesLeft;
    gift.MaxSpawnCount = 2;
    gift.AttemptsBeforeActivation = 2;
    return gift;
}

// A probability of 1.0 makes the candidate certain, and 0.5 gives it an even chance.
ElementProbabilityData Candidate(const char* name, float probability) {
    ElementProbabilityData candidate;
    candidate.Name = name;
    candidate.Count = 1;
    candidate.Probability = probability;
    return candidate;
}

}  // namespace

void RegisterDifficultyTemplates() {
    if (platform::Content::Contains(PreboosterBombEffectName)) return;
    platform::Content::RegisterTemplate(std::string(PreboosterBombEffectName), &BuildBombFlight);
    platform::Content::RegisterTemplate(std::string(PreboosterKiteEffectName), &BuildKiteFlight);
}

const std::vector<std::string>& DifficultyTemplateNames() {
    static const std::vector<std::string> names = {std::string(PreboosterBombEffectName),
                                                   std::string(PreboosterKiteEffectName)};
    return names;
}

const DifficultyTweakData& SampleDifficulty() {
    static const DifficultyTweakData data = [] {
        DifficultyTweakData d;
        d.OnlyOddAttempts = false;
        d.StartingLevelNumber = 1;
        // Lower than the 4 that the two gifts' own limits of 2 add up to.
        d.MaxSpawnCount = 3;
        // Listed from more moves left to fewer, the order in which a level reaches them. The names
        // are template names, so "HorizontalBomb" must stay equal to the one the bomb is
        // registered under.
        d.BonusGifts = {Gift(19, {Candidate("SimpleBomb", 1.0f), Candidate("HorizontalBomb", 1.0f)}),
                        Gift(15, {Candidate("Airplane", 1.0f), Candidate("RiddleBomb", 0.5f)})};
        return d;
    }();
    return data;
}

}  // namespace game::samples
