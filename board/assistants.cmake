# The booster and coins services of the board scene.
target_sources(game PRIVATE
  session/BoosterAssistant.cpp
  session/CoinsAssistant.cpp
  session/CoinsCounter.cpp
)
