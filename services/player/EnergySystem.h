#pragma once
// The energy system's read of how full the player's energy is, for the counters that draw it.

namespace game {

class Contexts;

class EnergySystem {
public:
    // 1 while the infinite-energy cooldown runs; otherwise energy / MaxEnergy, at most 1.
    static float GetEnergyProgress();
    static float GetEnergyProgress(Contexts& contexts);
};

}  // namespace game
