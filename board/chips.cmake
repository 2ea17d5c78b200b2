# Board core IV: chips (the plain chip among them), the level settings contents read, their
# falling and the shock waves that punch them.
target_sources(game PRIVATE
  contents/AChip.cpp
  contents/SimpleChip.cpp
  contents/LevelSettings.cpp
  contents/ChipMover.cpp
  contents/ShockWave.cpp
)
