# Slot generators: the plain generator and the bubble generator.
target_sources(game PRIVATE
  slots/BaseGenerator.cpp
  slots/SlotGenerator.cpp
  slots/StoneChipSlotGenerator.cpp
)
