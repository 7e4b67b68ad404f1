# Shared build settings for the project's own code.

set(GV_WARNINGS -Wall -Wextra)
if(GV_WERROR)
  list(APPEND GV_WARNINGS -Werror)
endif()
set(GV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# gv_library(NAME [DEPS ...]): a static library from every .cpp of the
# current folder. Folders gain files without editing their CMakeLists.
function(gv_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  gv_target_options(${name})
endfunction()

function(gv_target_options target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${GV_WARNINGS})
  if(GV_SANITIZE)
    target_compile_options(${target} PRIVATE ${GV_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${GV_SANITIZER_FLAGS})
  endif()
endfunction()

# gv_test(NAME LABEL <subsystem> SOURCES ... DEPS ...): one GoogleTest
# program; every test case becomes a CTest test labelled with the subsystem.
function(gv_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gv_target_options(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests splits a list-valued ENVIRONMENT into separate
  # properties, so a CTest include file sets it on the discovered tests.
  set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;GV_SOURCE_DIR=${PROJECT_SOURCE_DIR};GV_GAME_DIR=${GV_GAME_DIR};GV_BUILD_DIR=${CMAKE_BINARY_DIR};GV_CPACK=${CMAKE_CPACK_COMMAND}")
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${env_file} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
