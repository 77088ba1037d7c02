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

# velmora_add_test(<name> [QT] SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest executable per module's tests, registered with CTest test by test; QT for tests
# of Qt widgets; LABELS marks tests that can be run apart (x11: they start a private X server).
# When the tests are switched off (VELMORA_TESTS) the executable is still declared, so that a
# module may add to it, but it is built only on request and not registered with CTest.
#
# Test code is compiled without optimisation: it calls the optimised libraries, so it runs about
# as fast, and under the sanitizers it builds at three quarters of the cost.
function(velmora_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT VELMORA_TESTS)
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  if(T_QT)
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
  # Tests are listed when CTest runs, not after every link, so the build never waits on them.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS "${T_LABELS}")
endfunction()

if(VELMORA_TESTS)
  include(GoogleTest)
endif()

# velmora_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(velmora_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
