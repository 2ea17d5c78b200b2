# Engine helpers of core: time, maths and geometry, asset loading and asynchronous helpers,
# animation helpers and the small scene behaviours and tools.
set(core_helpers_dir "${CMAKE_CURRENT_LIST_DIR}/helpers")
target_sources(core PRIVATE
  "${core_helpers_dir}/AddressablesHelper.cpp"
  "${core_helpers_dir}/AnimationHelpers.cpp"
  "${core_helpers_dir}/BuildInfo.cpp"
  "${core_helpers_dir}/CoroutineHelper.cpp"
  "${core_helpers_dir}/LocationsHelper.cpp"
  "${core_helpers_dir}/MathHelper.cpp"
  "${core_helpers_dir}/NavigationHelper.cpp"
  "${core_helpers_dir}/PlayableExtensions.cpp"
  "${core_helpers_dir}/RemoteConfigSource.cpp"
  "${core_helpers_dir}/RenderExtensions.cpp"
  "${core_helpers_dir}/SceneTools.cpp"
  "${core_helpers_dir}/TileTweenExtension.cpp"
  "${core_helpers_dir}/TimeHelper.cpp"
  "${core_helpers_dir}/VectorExtension.cpp")
target_link_libraries(core PUBLIC platform_content platform_device platform_nav platform_render platform_rx platform_tasks
                      platform_tilemap platform_time platform_tween platform_ui)
