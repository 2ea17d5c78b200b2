# Board core: indirect hits, the stone chip and reactions, plus the least of the cumulative
# character booster that the reactions read.
target_sources(game PRIVATE
  contents/HitBehaviours.cpp
  contents/Reaction.cpp
  contents/StoneChip.cpp
  ${PROJECT_SOURCE_DIR}/features/CumulitiveBooster.cpp
)
