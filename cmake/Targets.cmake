# Shared compile settings and the two helpers that define our targets.

add_library(floorbound_options INTERFACE)
# -ffp-contract=off: no fused multiply-adds, so float results (and headless runs) match on every machine.
target_compile_options(floorbound_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(floorbound_options INTERFACE -Wshadow=local)
  # Compressed debug sections: every test program links the whole game, and uncompressed they fill gigabytes.
  target_compile_options(floorbound_options INTERFACE -gz)
  target_link_options(floorbound_options INTERFACE -gz)
endif()
if(FLOORBOUND_WERROR)
  target_compile_options(floorbound_options INTERFACE -Werror)
endif()
if(FLOORBOUND_SANITIZE)
  target_compile_options(floorbound_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(floorbound_options INTERFACE -fsanitize=address,undefined)
endif()
if(FLOORBOUND_DEVELOPMENT)
  target_compile_definitions(floorbound_options INTERFACE FLOORBOUND_DEVELOPMENT=1)
endif()
target_compile_definitions(floorbound_options INTERFACE
  FLOORBOUND_VERSION="${PROJECT_VERSION}"
  FLOORBOUND_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# floorbound_include_root(OUT NAME FOLDER)
# Each library sees only its own folder and the folders of the libraries it links. The folder is linked
# into an include root of the library's own in the build tree (include/NAME/engine/core -> engine/core),
# and that root is the only include directory the library passes on, so an include of a folder the
# library does not link fails to build. OUT is set to the root.
function(floorbound_include_root out name folder)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${root}/${relative})
  file(CREATE_LINK ${folder} ${root}/${relative} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# floorbound_library(NAME FOLDER [DEPENDS libs...])
# One static library per subsystem folder; its sources are the folder's .cpp files. DEPENDS are the
# libraries its headers and sources include; nothing else is visible to it.
function(floorbound_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  floorbound_include_root(root ${name} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC floorbound_options ${ARG_DEPENDS})
  else()
    # A folder with headers only (or not yet written) still gives a target to link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE floorbound_options ${ARG_DEPENDS})
  endif()
endfunction()

# floorbound_tests(NAME FOLDER [DEPENDS libs...])
# One GoogleTest executable per test folder, registered with CTest.
function(floorbound_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/DriverLeakSuppressions.cpp)
  # Tests reach their shared fixtures as tests/...; the code under test only through what they link.
  floorbound_include_root(test_root floorbound_tests ${PROJECT_SOURCE_DIR}/tests)
  target_include_directories(${name} PRIVATE ${test_root})
  target_link_libraries(${name} PRIVATE floorbound_options GTest::gtest_main GTest::gmock ${ARG_DEPENDS})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FLOORBOUND_BUILD_DIR=${PROJECT_BINARY_DIR}")
endfunction()
