# Board core III: spawn probabilities and generation balancing, the field builder, the board
# session and touch control.
target_sources(game PRIVATE
  generation/EquablePool.cpp
  generation/GenerationLimiter.cpp
  generation/Probability.cpp
  generation/ProbabilityInfoModification.cpp
  generation/ProbabilityRuntime.cpp
)
