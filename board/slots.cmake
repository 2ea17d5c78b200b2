# Board core II: live contents, destruction stages, the content pool, slot contents, slots,
# the slot index and views, falling paths, content presentation, and the least of the
# neighbouring features these read (walls and gravity), plus the sample board templates.
target_sources(game PRIVATE
  contents/ALiveContent.cpp
  contents/ASlotContent.cpp
  contents/BoardSession.cpp
  contents/ContentPool.cpp
  contents/EffectManager.cpp
  contents/Presentation.cpp
  contents/RuntimeContentManager.cpp
  contents/SlotContents.cpp
  contents/DestroysExecutionOrder.cpp
  slots/FallPath.cpp
  slots/FieldTopology.cpp
  slots/Slot.cpp
  slots/SlotManager.cpp
  slots/SlotView.cpp
  ${PROJECT_SOURCE_DIR}/match3/Falling.cpp
)

# The sample board templates and their content kinds.
target_sources(game PRIVATE
  ${PROJECT_SOURCE_DIR}/content/board/SampleBoardTemplates.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleContents.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleSimpleChip.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleLayeredBlocks.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCrateChainsGlass.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCurtain.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCarpet.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleGoals.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleShakes.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBombs.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCrossBombs.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBonus.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SamplePuzzle.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleRiddle.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleAirplane.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleMixes.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleDifficulty.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleGoalItems.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleOctopus.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleWalls.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleMovingField.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCrypt.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleJarOfJam.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBoxBlock.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleSlingshot.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleCharacters.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleTeleport.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SamplePassThrough.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleGravitation.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBoosters.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SamplePreBoosters.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBoosterUI.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleAccumulator.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleBasket.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleJumpBlock.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleDough.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleMovingFieldSlot.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleMovingWays.cpp
  ${PROJECT_SOURCE_DIR}/content/board/SampleConveyor.cpp
)

# The presentation classes drive the platform's animation and sprite stand-ins.
target_link_libraries(game PUBLIC platform_physics2d platform_render)
