# Shared build settings and the helpers every folder's CMakeLists.txt uses.

# Compile options for all of the project's own code. The game's float arithmetic must be
# exact, so no contraction into fused multiply-adds and no fast-math.
add_library(morv_options INTERFACE)
target_compile_options(morv_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -ffp-contract=off -fno-fast-math)
# The engine's classes hide a base's virtual of the same name on purpose (an animator's
# Update(float) beside the behaviour's frame hook); clang warns about it in -Wall, gcc does not.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(morv_options INTERFACE -Wno-overloaded-virtual)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  target_compile_options(morv_options INTERFACE -msse2 -mfpmath=sse)
endif()
if(MORV_WERROR)
  target_compile_options(morv_options INTERFACE -Werror)
endif()
if(MORV_ASAN)
  target_compile_options(morv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(morv_options INTERFACE -fsanitize=address,undefined)
  # clang 14 cannot emit the function-type check beside coroutines ("Cannot represent a
  # difference across sections"); it only catches calls through a function pointer of the
  # wrong type.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(morv_options INTERFACE -fno-sanitize=function)
  endif()
endif()

# Generated sources (entity accessors, protocol classes) go here; nothing under it is edited.
set(MORV_GEN_DIR "${PROJECT_BINARY_DIR}/gen")
file(MAKE_DIRECTORY "${MORV_GEN_DIR}")

# morv_library(<target> SOURCES ... [DEPS public-libs...] [PRIVATE_DEPS libs...])
# A library of the project's own code, included from the repository root: static, or shared
# where BUILD_SHARED_LIBS is set.
function(morv_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${MORV_GEN_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE morv_options ${A_PRIVATE_DEPS})
endfunction()

# morv_test(<target> SOURCES ... [DEPS libs...])
# One GoogleTest binary; its tests are discovered one by one for ctest.
function(morv_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${MORV_GEN_DIR}")
  target_link_libraries(${name} PRIVATE morv_options ${A_DEPS} testkit GTest::gtest_main GTest::gmock)
  if(MORV_TEST_EACH_CASE)
    # Parameterised cases are named by index: a printed value can hold pointer bytes that differ
    # from run to run.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "MORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "MORV_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()

# morv_bench(<target> SOURCES ... [DEPS libs...])
# A Google Benchmark binary. ctest runs each once, briefly, so it cannot rot; figures come
# from running it by hand.
function(morv_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}" "${MORV_GEN_DIR}")
  target_link_libraries(${name} PRIVATE morv_options ${A_DEPS} testkit benchmark::benchmark_main)
  if(MORV_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.0001)
    set_tests_properties(${name}.smoke PROPERTIES LABELS bench)
  endif()
endfunction()

# Adds every direct sub-folder of the current source folder that has a CMakeLists.txt,
# in name order, so a new module needs no edit outside its own folder.
macro(morv_add_subfolders)
  file(GLOB _morv_children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
       "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _morv_children)
  foreach(_child IN LISTS _morv_children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${_child}" AND
       EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt")
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

if(MORV_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MORV_BENCH)
  find_package(benchmark REQUIRED)
endif()
