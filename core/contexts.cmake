# The contexts part of core: the hand-written component types of the metaData, activities, offers,
# gameUI, shared, input, network and plugins contexts, the game flags on the root, and the global
# game behaviours with the location root.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/network/NetworkTypes.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/network/ServerTimeComponent.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/shared/TutorialComponent.cpp")
target_link_libraries(core PUBLIC platform_device platform_prefs platform_render platform_rx platform_tasks platform_tween platform_ui)
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/behaviours/CameraScreenSaver.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/behaviours/CustomInputModule.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/behaviours/DOAnchoredPath.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/behaviours/Gameplay.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/flags/ContextsFlags.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/world/Land.cpp")
