#pragma once
// The sample minions' own reactions, once the Statue's unveiling has set "GardenAtRest": Pip
// hums or sighs (two barks), looks around (an animation) and strolls past the garden's three
// idle spots (path walks); Tam greets Bo, who answers (a dialogue); Bo grumbles (a bark).

namespace game {
class ReactionsManager;
}

namespace game::samples {

// The three idle spots the walks pass, by object name.
inline constexpr const char* const SampleIdleSpots[] = {"Bench", "Pond", "Roses"};

void FillSampleReactions(ReactionsManager& reactions);

}  // namespace game::samples
