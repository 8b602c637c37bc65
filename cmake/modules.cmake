# One static library per source folder. The DEPS of a folder's CMakeLists.txt are the folders it may use, and
# the only place that says so: scripts/check-layers.py fails on an include outside them (every library sees all
# of src/, so the compiler alone would let it through). DEPS pass on to the folders that use this one;
# PRIVATE_DEPS serve this folder alone.
set(DYX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 at -O3 (Release) reports overlapping copies inside std::string's operator+ that cannot happen, in any
# file that puts a literal before a string: a known false positive of that version. Newer compilers keep it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND DYX_WARNINGS -Wno-restrict)
endif()
if(DYX_WERROR)
  list(APPEND DYX_WARNINGS -Werror)
endif()

function(dyx_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    add_library(dyx_${name} INTERFACE)
    target_include_directories(dyx_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(dyx_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(dyx_${name} STATIC ${sources})
  target_include_directories(dyx_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(dyx_${name} PRIVATE ${DYX_WARNINGS})
  target_link_libraries(dyx_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Tests of one folder: every *_test.cpp becomes its own executable (test_<folder>_<name>), registered with CTest.
function(dyx_module_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "_test$" "" stem ${stem})
    set(target test_${name}_${stem})
    add_executable(${target} ${source})
    target_compile_options(${target} PRIVATE ${DYX_WARNINGS} -Wno-conversion)
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 30 PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()
