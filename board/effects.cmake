# The board's presentation effects (flights, particles, strikes, repaints), the colour
# controllers they tint, and the end-of-level tap to continue.
target_sources(game PRIVATE
  contents/ItemColorController.cpp
  contents/TapToContinue.cpp
  contents/effects/AEffect.cpp
  contents/effects/AnimationEffect.cpp
  contents/effects/CollectionEffect.cpp
  contents/effects/ColorChoosers.cpp
  contents/effects/ParticleEffect.cpp
  contents/effects/Repainter.cpp
  contents/effects/StrikeEffect.cpp
)
