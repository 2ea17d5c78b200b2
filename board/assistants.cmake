# The booster and coins services of the board scene, and the boosters' base they run.
target_sources(game PRIVATE
  session/ABooster.cpp
  session/BoosterAssistant.cpp
  session/CoinsAssistant.cpp
  session/CoinsCounter.cpp
)
