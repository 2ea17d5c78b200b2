# Board core III: spawn probabilities and generation balancing, the field builder, the board
# session and touch control.
target_sources(game PRIVATE
  generation/DropDebugger.cpp
  generation/EquablePool.cpp
  generation/GenerationLimiter.cpp
  generation/Probability.cpp
  generation/ProbabilityInfoModification.cpp
  generation/ProbabilityRuntime.cpp
)

# The field builder, the board session and its rule's base.
target_sources(game PRIVATE
  session/FieldAssistant.cpp
  session/Info.cpp
  session/SessionAssistant.cpp
  session/SessionInfo.cpp
  session/ControlAssistant.cpp
  session/FieldAnimator.cpp
  session/LevelRule.cpp
)
target_link_libraries(game PUBLIC platform_physics2d platform_prefs)
