# Board core IV: chips, their falling and the shock waves that punch them.
target_sources(game PRIVATE
  contents/AChip.cpp
  contents/ChipMover.cpp
  contents/ShockWave.cpp
)
