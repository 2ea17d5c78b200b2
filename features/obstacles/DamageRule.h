#pragma once
// The template's first-hit damage of locks, crates and chains: with damage n of 1 or more the
// first hit that reaches the block is applied n times, and every later hit once; below 0 no hit
// is applied at all.

#include <cstdint>
#include <utility>

namespace game {

// Applies coreHit as the damage asks and spends it; the summed score of the hits applied.
template <class CoreHit>
int32_t ApplyDamageRule(int32_t& damage, CoreHit&& coreHit) {
    if (damage < 0) return 0;
    if (damage == 0) return coreHit();
    int32_t score = 0;
    while (damage > 0) {
        score += coreHit();
        --damage;
    }
    return score;
}

// A pooled copy handed out again takes the damage its template gives: the spent value of its
// last use must not carry over.
template <class Block>
void RestoreTemplateDamage(Block& block, int32_t& damage) {
    if (const auto* original = dynamic_cast<const Block*>(block.Original.Get())) damage = original->_damage;
}

}  // namespace game
