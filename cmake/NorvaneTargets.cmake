# One helper per kind of target.

set(NORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)

# Library sources compile in batches too (CMake's unity build), a few files per batch, which halves
# the time the optimised build of a library takes. File-local names of one library's sources must
# therefore differ from one another, and no source may rely on a macro another one defines.
set(NORVANE_LIBRARY_BATCH 6)

# norvane_add_library(<name> SOURCES ... [DEPS ...] [QT] [SINGLE_FILES]) — a static library of one
# source folder. Includes start at the source root. SINGLE_FILES compiles each source on its own, for
# windows whose sources each keep their own layout constants under the same names.
function(norvane_add_library name)
  cmake_parse_arguments(ARG "QT;SINGLE_FILES" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVANE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  norvane_precompiled_headers(${name} lib)
  if(NOT ARG_SINGLE_FILES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NORVANE_LIBRARY_BATCH})
  endif()
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# norvane_add_program(<name> SOURCES ... [DEPS ...] [QT]) — a deliverable or tool placed in bin/.
function(norvane_add_program name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVANE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NORVANE_BIN_DIR})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# The folders a test finds its sources, fixtures and the built programs in.
function(norvane_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    NORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NORVANE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    NORVANE_BIN_DIR="${NORVANE_BIN_DIR}")
endfunction()

# Test sources are not optimised and carry line tables only (-O0 -g1): optimising GoogleTest's macros
# and writing their full debug information took most of the time a test source needs to compile, while
# a failing test's backtrace still names its lines. The code under test keeps the build's flags. They are
# compiled as position-independent code (-fPIC, as those that use Qt must be), and so are benchmarks,
# so that the precompiled headers of a kind serve all its targets.
set(NORVANE_TEST_OPTIONS ${NORVANE_WARNINGS} -fPIC -O0 -g1)
set(NORVANE_BENCH_OPTIONS ${NORVANE_WARNINGS} -fPIC)

# Test, benchmark and fuzz programs link with lld where it is installed: linking them with the default
# linker, over static libraries with full debug information, took three times as long. The deliverables
# keep the default linker.
find_program(NORVANE_LLD NAMES ld.lld)
set(NORVANE_CHECK_LINK_OPTIONS)
if(NORVANE_LLD)
  set(NORVANE_CHECK_LINK_OPTIONS -fuse-ld=lld)
endif()

include(NorvanePrecompiledHeaders)

# Test sources compile in batches of a few files each (CMake's unity build): most of a test source's
# time went into loading the precompiled header and instantiating GoogleTest's and Qt's templates again
# in every file, so a batch costs little more than one of its files. File-local names of a test target's
# sources must therefore differ from one another.
set(NORVANE_TEST_BATCH 8)

# norvane_add_test(<name> SOURCES ... [DEPS ...] [LABEL unit|gui|integration|slow] [QT])
# One GoogleTest executable registered with CTest under its label. gui tests run offscreen.
function(norvane_add_test name)
  cmake_parse_arguments(ARG "QT" "LABEL;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVANE_TEST_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_link_options(${name} PRIVATE ${NORVANE_CHECK_LINK_OPTIONS})
  norvane_test_definitions(${name})
  norvane_precompiled_headers(${name} test)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NORVANE_TEST_BATCH})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# norvane_add_test_support(<name> SOURCES ... [DEPS ...]) — helpers shared by the tests of several
# folders, compiled once as a static library with the test options instead of once in every test.
function(norvane_add_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVANE_TEST_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest)
  norvane_test_definitions(${name})
  norvane_precompiled_headers(${name} test)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NORVANE_TEST_BATCH})
endfunction()

# norvane_add_scripted_plot_library(<name>) — the scripted stand-in of the plotter library, built as
# libnvplot.so in the calling folder beside a test or benchmark program, which is where the binding looks
# for it. Its source compiles once for all of them.
function(norvane_add_scripted_plot_library name)
  if(NOT TARGET nvplot_scripted_objects)
    add_library(nvplot_scripted_objects OBJECT ${CMAKE_SOURCE_DIR}/tests/plotbinding/ScriptedPlotLibrary.cpp)
    target_compile_options(nvplot_scripted_objects PRIVATE ${NORVANE_WARNINGS} -fvisibility=hidden)
  endif()
  add_library(${name} SHARED $<TARGET_OBJECTS:nvplot_scripted_objects>)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME nvplot LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# norvane_add_benchmark(<name> SOURCES ... [DEPS ...]) — run by hand, never by ctest.
function(norvane_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NORVANE_BENCH_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_link_options(${name} PRIVATE ${NORVANE_CHECK_LINK_OPTIONS})
  target_compile_definitions(${name} PRIVATE NORVANE_BIN_DIR="${NORVANE_BIN_DIR}")
  norvane_precompiled_headers(${name} bench)
endfunction()

# norvane_add_fuzzer(<name> SOURCES ... [DEPS ...]) — a libFuzzer target of the fuzz preset.
function(norvane_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined ${NORVANE_CHECK_LINK_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
