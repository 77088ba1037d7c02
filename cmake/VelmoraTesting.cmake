# Tests, benchmarks and the precompiled headers that keep their build cheap.
#
# Each module has one test executable. The heavy headers (GoogleTest, Qt's widgets) are parsed
# once per build: every test executable reuses one precompiled header, and so does every Qt
# program or library. A precompiled header serves only code compiled as it was (a position-
# independent executable or a library), so each header has a small carrier target of each kind.

set(VELMORA_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
set(VELMORA_TEST_OPT -O0)

# The carrier of a precompiled header: velmora_pch_carrier(<name> EXECUTABLE|LIBRARY
#   HEADERS <headers...> LIBS <targets...> [OPTIONS <compile options>]). Made once, on first use.
function(velmora_pch_carrier name kind)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  if(TARGET ${name})
    return()
  endif()
  if(kind STREQUAL "EXECUTABLE")
    add_executable(${name} ${VELMORA_PCH_DIR}/Carrier.cpp)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
  else()
    add_library(${name} STATIC ${VELMORA_PCH_DIR}/Carrier.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_compile_options(${name} PRIVATE ${P_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

# velmora_use_qt_pch(<target>): a Qt program or library reuses the precompiled Qt headers.
function(velmora_use_qt_pch target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    velmora_pch_carrier(velmora_pch_qt_exe EXECUTABLE HEADERS ${VELMORA_PCH_DIR}/QtPch.h LIBS Qt6::Widgets)
    target_precompile_headers(${target} REUSE_FROM velmora_pch_qt_exe)
  else()
    velmora_pch_carrier(velmora_pch_qt_lib LIBRARY HEADERS ${VELMORA_PCH_DIR}/QtPch.h LIBS Qt6::Widgets)
    target_precompile_headers(${target} REUSE_FROM velmora_pch_qt_lib)
  endif()
endfunction()

# Whether any of the targets links Qt, directly or through the libraries it links publicly (a
# library's private link changes nothing of how its users compile; targets not yet defined count
# as not linking it).
function(velmora_links_qt out)
  set(pending ${ARGN})
  set(seen)
  set(${out} FALSE PARENT_SCOPE)
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR t MATCHES "^\\$<")
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${t})
      get_target_property(linked ${t} INTERFACE_LINK_LIBRARIES)
      if(linked)
        list(APPEND pending ${linked})
      endif()
    endif()
  endwhile()
endfunction()

# The window managers under which the window services and Velmora's windows are tested: each
# reads the desktop rules its own way (frames around every window, workspaces not shown marked
# iconic, sticky only by state, late maps, places of its own for a window it maps, requests merged
# and dropped on a busy machine). Each is started by its own command: on Debian `fvwm` names fvwm3
# where it is installed and fvwm 2.7 otherwise, so fvwm 2.7 runs as `fvwm2` and fvwm3 as `fvwm3`.
set(VELMORA_TEST_MANAGERS openbox metacity icewm fluxbox fvwm2 fvwm3 pekwm)

# velmora_add_test(<name> SOURCES <files...> LIBS <targets...> [SHARDS <n>] [LABELS <labels...>]
#                  [MANAGERS <window managers...>] [SOME_UNDER <window manager> <test filter> ...])
# One GoogleTest executable per module's tests. A test that links Qt reuses the precompiled header
# that holds Qt's headers too (its code is compiled as Qt requires). LABELS marks tests that can be
# run apart (x11: they start a private X server; each runs again under each of the window managers
# MANAGERS names, by default openbox and metacity, as <name>@openbox/<shard> and so on).
# SOME_UNDER runs, for each pair, the tests that the GoogleTest filter names under that manager as
# well, in one process (<name>@<manager>/0): a manager whose rules of its own only those tests meet
# (ctwm's workspaces).
#
# CTest runs the executable in SHARDS processes (default 1), each running its share of the tests
# (GoogleTest's sharding), named <name>/<i>. A sanitized process costs most of a second to start
# and check for leaks, more than most tests take, so tests are not run one process each; an
# executable whose tests wait on programs or clocks is split so that the waits overlap. One test
# alone: tests/<name> --gtest_filter=<Suite.Test>.
# When the tests are switched off (VELMORA_TESTS) the executable is still declared, so that a
# module may add to it, but it is built only on request and not registered with CTest.
#
# Test code is compiled without optimisation: it calls the optimised libraries, so it runs about
# as fast, and under the sanitizers it builds at three quarters of the cost.
function(velmora_add_test name)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;LABELS;MANAGERS;SOME_UNDER" ${ARGN})
  if(NOT VELMORA_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  velmora_links_qt(links_qt ${T_LIBS})
  if(links_qt)
    velmora_pch_carrier(velmora_pch_qt_gtest EXECUTABLE
      HEADERS ${VELMORA_PCH_DIR}/QtPch.h ${VELMORA_PCH_DIR}/GTestPch.h
      LIBS Qt6::Widgets GTest::gmock GTest::gtest OPTIONS ${VELMORA_TEST_OPT})
    target_precompile_headers(${name} REUSE_FROM velmora_pch_qt_gtest)
  else()
    velmora_pch_carrier(velmora_pch_gtest EXECUTABLE
      HEADERS ${VELMORA_PCH_DIR}/GTestPch.h LIBS GTest::gmock GTest::gtest OPTIONS ${VELMORA_TEST_OPT})
    target_precompile_headers(${name} REUSE_FROM velmora_pch_gtest)
  endif()
  target_compile_options(${name} PRIVATE ${VELMORA_TEST_OPT})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  if(NOT T_MANAGERS)
    set(T_MANAGERS openbox metacity)
  endif()
  # A window test waits on the window manager as long as a busy machine makes it take (the manager's
  # guard, two minutes at most a wait, and its hang report after three): its process has longer.
  set(timeout 300)
  if("x11" IN_LIST T_LABELS)
    set(timeout 900)
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}/${shard} COMMAND ${name})
    set_tests_properties(${name}/${shard} PROPERTIES TIMEOUT ${timeout} LABELS "${T_LABELS}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard}")
    # Every desktop runs a window manager: the X11 tests run again under reparenting ones, which
    # answer requests for places and stacking each in its own way.
    if("x11" IN_LIST T_LABELS)
      foreach(wm ${T_MANAGERS})
        add_test(NAME ${name}@${wm}/${shard} COMMAND ${name})
        set_tests_properties(${name}@${wm}/${shard} PROPERTIES TIMEOUT ${timeout} LABELS "${T_LABELS};wm"
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${shard};VELMORA_TEST_WM=${wm}")
      endforeach()
    endif()
  endforeach()
  set(some ${T_SOME_UNDER})
  while(some)
    list(POP_FRONT some wm filter)
    add_test(NAME ${name}@${wm}/0 COMMAND ${name})
    set_tests_properties(${name}@${wm}/0 PROPERTIES TIMEOUT ${timeout} LABELS "${T_LABELS};wm"
      ENVIRONMENT "GTEST_FILTER=${filter};VELMORA_TEST_WM=${wm}")
  endwhile()
endfunction()

# velmora_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(velmora_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# A check of the sources that costs a second or two: no test assertion under an `if` without braces
# (g++ warns of an ambiguous else there; clang, which builds the tests, does not).
if(VELMORA_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME source_braced_asserts
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check_braced_asserts.py ${PROJECT_SOURCE_DIR})
  set_tests_properties(source_braced_asserts PROPERTIES TIMEOUT 60 LABELS source)
endif()
