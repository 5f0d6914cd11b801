# qovi_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [SHARDS N] [OWN_ENTRY CASE...] [ARCH] [PLAIN])
# A GoogleTest program and its ctest entries, with precompiled headers
# (cmake/QoviPch.cmake; PLAIN: the program's code sees no platform header).
#
# In a native build every case is an entry of its own (gtest_discover_tests),
# so that ctest -R picks one. Where each process start is dear, under Wine,
# under the ARM emulator and under the sanitizers (their start and the leak
# check at exit take about a second a process), a program stays one entry
# (QOVI_TEST_ENTRIES=program), or N with SHARDS N
# (GoogleTest's sharding, so that ctest -j spreads a long program over the
# cores); one case there runs with --gtest_filter (see README). OWN_ENTRY
# gives a long case an entry of its own beside the shards, so that it runs
# alongside them instead of lengthening one; those entries start first.
#
# A program whose cases all passed but some skipped exits with
# QOVI_SKIP_EXIT_STATUS (tests/support/test_exit_status.h), which ctest
# reports as a skip.
#
# QOVI_TEST_PROGRAMS picks the programs a tree builds and runs: "all", or
# "arch", only those marked ARCH (what can differ between architectures and
# what the tree's deliverables are made of), or "none" (the library checks
# only). The others are still defined, outside the default build.
set(QOVI_TEST_PROGRAMS all CACHE STRING "GoogleTest programs this tree builds and runs: all, arch or none")
set_property(CACHE QOVI_TEST_PROGRAMS PROPERTY STRINGS all arch none)
if(CMAKE_CROSSCOMPILING OR QOVI_FUZZ)
  set(_qovi_entries program)
else()
  set(_qovi_entries case)
endif()
set(QOVI_TEST_ENTRIES ${_qovi_entries} CACHE STRING "ctest entries of a test program: case (one a case) or program (the program, or its shards)")
set_property(CACHE QOVI_TEST_ENTRIES PROPERTY STRINGS case program)
set(QOVI_SKIP_EXIT_STATUS 77)

# The native tree whose qovi-panel the cross trees' pixel comparisons run as
# their reference: by default the sanitizer tree, which every test run builds
# anyway and which paints what an uninstrumented build paints. Its leak
# checker reads the sanitizer tests' suppressions (QOVI_NATIVE_RUN_ENV goes
# into those tests' environment).
get_filename_component(_qovi_native_default "${CMAKE_BINARY_DIR}/../san" ABSOLUTE)
set(QOVI_NATIVE_BUILD "${_qovi_native_default}" CACHE PATH "the native build whose qovi-panel the pixel tests run")
set(QOVI_NATIVE_RUN_ENV "ASAN_OPTIONS=detect_leaks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp")
include(GoogleTest)

function(qovi_add_test name)
  cmake_parse_arguments(T "ARCH;PLAIN" "SHARDS" "SOURCES;LIBS;ENV;OWN_ENTRY" ${ARGN})
  if(QOVI_TEST_PROGRAMS STREQUAL "all" OR (QOVI_TEST_PROGRAMS STREQUAL "arch" AND T_ARCH))
    add_executable(${name} ${T_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${T_SOURCES})
    set(T_NOT_RUN ON)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} qovi_gtest_main)
  if(T_PLAIN)
    qovi_precompile(${name} TESTS PLAIN)
  else()
    qovi_precompile(${name} TESTS)
  endif()
  if(T_NOT_RUN)
    return()
  endif()
  set(env ${T_ENV})
  if(WIN32)
    list(APPEND env "QOVI_WINE_DIR=${CMAKE_BINARY_DIR}/wine")
  endif()

  if(QOVI_TEST_ENTRIES STREQUAL "case")
    string(REPLACE ";" "\\;" env_cell "${env}")
    gtest_discover_tests(${name}
      TEST_PREFIX ${name}.
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${env_cell}" TIMEOUT 600 SKIP_RETURN_CODE ${QOVI_SKIP_EXIT_STATUS})
    return()
  endif()

  # The long cases run on their own; the shards leave them out.
  set(entries "")
  foreach(case IN LISTS T_OWN_ENTRY)
    add_test(NAME ${name}.${case} COMMAND ${name})
    # A fresh tree has no timings yet: the cost alone makes ctest -j start
    # the long entries before the shards fill the other cores.
    set_tests_properties(${name}.${case} PROPERTIES ENVIRONMENT "${env};GTEST_FILTER=${case}" COST 1000)
    list(APPEND entries ${name}.${case})
  endforeach()
  if(T_OWN_ENTRY)
    string(JOIN ":" own ${T_OWN_ENTRY})
    list(APPEND env "GTEST_FILTER=-${own}")
  endif()
  if(WIN32 OR NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    list(APPEND entries ${name})
  else()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR shown "${index} + 1")
      set(entry ${name}.${shown}of${T_SHARDS})
      add_test(NAME ${entry} COMMAND ${name})
      set_tests_properties(${entry} PROPERTIES
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND entries ${entry})
    endforeach()
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE ${QOVI_SKIP_EXIT_STATUS})
  if(WIN32)
    set_tests_properties(${entries} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()

# One more ctest entry of a Windows test program made by qovi_add_test, run
# under the build's Wine fixture with an environment of its own (a locale, a
# filter): qovi_add_wine_entry(PROGRAM SUFFIX ENV NAME=VALUE... [PROPERTIES ...]).
function(qovi_add_wine_entry program suffix)
  cmake_parse_arguments(E "" "" "ENV;PROPERTIES" ${ARGN})
  if(NOT TEST ${program})
    return()
  endif()
  add_test(NAME ${program}.${suffix} COMMAND ${program})
  set_tests_properties(${program}.${suffix} PROPERTIES
    ENVIRONMENT "${E_ENV};QOVI_WINE_DIR=${CMAKE_BINARY_DIR}/wine"
    FIXTURES_REQUIRED wine TIMEOUT 600 SKIP_RETURN_CODE ${QOVI_SKIP_EXIT_STATUS} ${E_PROPERTIES})
endfunction()
