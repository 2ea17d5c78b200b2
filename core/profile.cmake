# The profile part of core: the logging facade, the localisation lookup, the shared helpers and
# the resources facade on the root.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/data/Cooldown.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/Paths.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/PlayerProgress.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/Resource.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/ResourceCollectTarget.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/ResourceData.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/ResourceServices.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/ResourceStatistics.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/SessionData.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/StatisticAction.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/StatisticData.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/BinarySerializer.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/FileExtensions.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/IEnumarableExtensions.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/NaturalComparer.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/SerializableDictionary.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/extensions/StringHelper.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/localization/LocalizationHelper.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/log/Log.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/resources/ContextsResources.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/resources/CardSaveData.cpp")
target_link_libraries(core PUBLIC platform_crypto platform_files platform_json platform_log platform_math
                      platform_random platform_rx platform_scene platform_text)

# The shop blocks and their saved state.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/data/ShopBlock.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/data/ShopSaveData.cpp")
