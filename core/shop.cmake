# The shop part of core: the store purchase manager the shop screens read prices from.
target_sources(core PRIVATE
  "${CMAKE_CURRENT_LIST_DIR}/network/InAppManager.cpp")
target_link_libraries(core PUBLIC platform_services)
