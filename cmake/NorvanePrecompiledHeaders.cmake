# Precompiled headers of the standard library, Qt Widgets, GoogleTest and Google Benchmark, shared by
# the targets of one kind.
#
# Reading these headers took most of the time a source file needs to compile. Each kind of target
# (library, test, benchmark) compiles its headers once, in a target of its own with the kind's options,
# and the targets of that kind reuse it. Loading a precompiled header costs time in proportion to its
# size, so the lists hold only what most sources of a kind read anyway: the standard headers nearly
# every source includes, and the Qt Widgets headers only for the window targets (libraries with
# Q_OBJECT classes, tests that drive windows with Qt Test), most of whose sources include them.
# Qt Test's headers stay out, as each test folder defines the QT_TESTCASE_BUILDDIR they read. The
# choice is made at the end of the configuration, when every target's links and options are known; a
# target whose options differ from its kind's (say -fvisibility=hidden) or that holds C sources
# compiles without a precompiled header.
#
# The headers are forced into every source of the target, so a missing #include of one of them does not
# show here. The fuzz preset builds without precompiled headers and so catches it in its folders; any
# build can do the same with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON.

set(NORVANE_PCH_STD <algorithm> <array> <filesystem> <limits> <memory> <optional> <sstream> <stdexcept>
  <string> <string_view> <system_error> <tuple> <vector>)
set(NORVANE_PCH_WIDGETS <QAction> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
  <QGroupBox> <QLabel> <QLineEdit> <QPushButton> <QStyle> <QTabWidget> <QWidget>)
set(NORVANE_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
set(NORVANE_PCH_BENCH <benchmark/benchmark.h>)

# _norvane_reaches(<target> <out>) — the Qt modules whose headers reach <target>: through its own links
# and the usage requirements of the targets it links.
function(_norvane_reaches target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen)
  set(qt)
  while(queue)
    list(POP_FRONT queue item)
    if(NOT item OR item MATCHES "^\\$<" OR item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Widgets|Test)$")
      list(APPEND qt ${CMAKE_MATCH_1})
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${out} ${qt} PARENT_SCOPE)
endfunction()

# _norvane_pch_target(<kind> <windows> <options> <out>) — the target that compiles the headers of <kind>,
# with those of Qt Widgets when <windows> is true; made on first use.
function(_norvane_pch_target kind windows options out)
  set(headers ${NORVANE_PCH_STD})
  set(links)
  set(name norvane_pch_${kind})
  if(windows)
    list(APPEND headers ${NORVANE_PCH_WIDGETS})
    list(APPEND links Qt6::Widgets)
    string(APPEND name _windows)
  endif()
  if(kind STREQUAL "test")
    list(APPEND headers ${NORVANE_PCH_TEST})
    list(APPEND links GTest::gtest GTest::gmock)
  elseif(kind STREQUAL "bench")
    list(APPEND headers ${NORVANE_PCH_BENCH})
    list(APPEND links benchmark::benchmark)
  endif()
  if(NOT TARGET ${name})
    set(source ${CMAKE_BINARY_DIR}/norvane_pch/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The source of the precompiled header ${name}.\n")
    add_library(${name} OBJECT ${source})
    target_compile_options(${name} PRIVATE ${options})
    target_link_libraries(${name} PRIVATE ${links})
    if(kind STREQUAL "test")
      norvane_test_definitions(${name})
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# _norvane_pick_pch(<target> <kind>) — reuses the precompiled header of the target's kind.
function(_norvane_pick_pch target kind)
  if(kind STREQUAL "test")
    set(options ${NORVANE_TEST_OPTIONS})
  elseif(kind STREQUAL "bench")
    set(options ${NORVANE_BENCH_OPTIONS})
  else()
    set(options ${NORVANE_WARNINGS})
  endif()
  get_target_property(own ${target} COMPILE_OPTIONS)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.c$")
  if(NOT own STREQUAL options OR sources)
    return()
  endif()
  _norvane_reaches(${target} qt)
  get_target_property(automoc ${target} AUTOMOC)
  set(windows OFF)
  if("Widgets" IN_LIST qt AND ((kind STREQUAL "lib" AND automoc) OR (kind STREQUAL "test" AND "Test" IN_LIST qt)))
    set(windows ON)
  endif()
  _norvane_pch_target(${kind} ${windows} "${options}" pch)
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# norvane_precompiled_headers(<target> <kind>) — <kind> is lib, test or bench; the header is chosen once
# the whole tree is configured.
function(norvane_precompiled_headers target kind)
  if(CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _norvane_pick_pch [[${target}]] ${kind})")
endfunction()
