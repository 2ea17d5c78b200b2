# The offers part of core: the configured offer record the offer entities hold, and whether a
# timed event runs.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/activities/ActiveEvents.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/activities/OfferData.cpp")
target_link_libraries(core PUBLIC platform_json platform_log platform_text platform_time)
