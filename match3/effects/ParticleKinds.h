#pragma once
// Particle effects without behaviour of their own: a template carries one of these types so that
// code can ask the content pool for the first template of that type (or name it in the editor).

#include "board/contents/effects/ParticleEffect.h"

namespace game {

// Played where a bonus special is placed.
class BonusBornEffect : public ParticleEffect {};
// Played at each airplane strike and at the blocked end of a line explosion.
class ExplosionRocket : public ParticleEffect {};
// The simple bomb's explosion, found by its name.
class SimpleBombExplosion : public ParticleEffect {};

class GroundDestroing1 : public ParticleEffect {};
class GroundDestroing2 : public ParticleEffect {};
class GroundDestroing3 : public ParticleEffect {};
class GroundDestroing4 : public ParticleEffect {};
class BigBombExplosion : public ParticleEffect {};
class DoughDestroyingEffect : public ParticleEffect {};
class GlassDeathFxFoil : public ParticleEffect {};
class RiddleBombStartOrEndEffect : public ParticleEffect {};
class BoxBreakBlue : public ParticleEffect {};
class BoxBreakDarkBlue : public ParticleEffect {};
class BoxBreakGreen : public ParticleEffect {};
class BoxBreakOrange : public ParticleEffect {};
class BoxBreakPurple : public ParticleEffect {};
class BoxBreakRed : public ParticleEffect {};
class BoxBreakYellow : public ParticleEffect {};
class FishkaDeathBlue : public ParticleEffect {};
class FishkaDeathDarkBlue : public ParticleEffect {};
class FishkaDeathGreen : public ParticleEffect {};
class FishkaDeathOrange : public ParticleEffect {};
class FishkaDeathPurple : public ParticleEffect {};
class FishkaDeathRed : public ParticleEffect {};
class FishkaDeathYellow : public ParticleEffect {};
class LockDestroyEffect1 : public ParticleEffect {};
class LockDestroyEffect2 : public ParticleEffect {};
class LockDestroyEffect3 : public ParticleEffect {};
class BubbleRocket : public ParticleEffect {};
class Rocket : public ParticleEffect {};
class RocketNotMoving : public ParticleEffect {};
class RocketStart : public ParticleEffect {};
class RocketExplosionEffect : public ParticleEffect {};
class StoneCrushEffect1 : public ParticleEffect {};
class StoneCrushEffect2 : public ParticleEffect {};
class StoneCrushEffect3 : public ParticleEffect {};
class StoneCrushEffect4 : public ParticleEffect {};
class StoneCrushEffect5 : public ParticleEffect {};

}  // namespace game
