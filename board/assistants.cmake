# The booster and coins services of the board scene, and the least of the neighbouring effect
# they play (the flying collection icon).
target_sources(game PRIVATE
  session/BoosterAssistant.cpp
  session/CoinsAssistant.cpp
  ${PROJECT_SOURCE_DIR}/match3/CollectionEffect.cpp
)
