# The profile part of core: the logging facade, the localisation lookup, the shared helpers and
# the resources facade on the root.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/log/Log.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/localization/LocalizationHelper.cpp")
target_link_libraries(core PUBLIC platform_log platform_math platform_random platform_scene platform_text)
