# qovi_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [SHARDS N])
# One ctest entry per test program. On the design-time side the program is a PE
# run by scripts/wine-run inside the per-run Wine fixture, whose start-up
# dominates: it stays one entry. A Linux program with SHARDS N becomes N
# entries, each running its share of the cases (GoogleTest's sharding), so
# that ctest -j spreads a long program over the cores.

# Cases left out under the ARM emulator (scripts/arm-run), by GoogleTest name:
# qemu-user breaks QProcess, and emulated timings mean nothing.
set(QOVI_EMULATOR_SKIPS
  CsvReader.NumbersIgnoreACommaDecimalLocale # builds a locale with localedef through QProcess
  CsvReader.NoSlowerThanQTextStreamLines # compares two timings
)

function(qovi_add_test name)
  cmake_parse_arguments(T "" "SHARDS" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qovi_gtest_main)
  set(env ${T_ENV})
  if(WIN32)
    list(APPEND env "QOVI_WINE_DIR=${CMAKE_BINARY_DIR}/wine")
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "QOVI_TEST_FONT_DIR=/usr/share/fonts/truetype/wqy")
  endif()
  if(QOVI_ARM_TARGET)
    string(JOIN ":" skips ${QOVI_EMULATOR_SKIPS})
    list(APPEND env "GTEST_FILTER=-${skips}")
  endif()
  if(WIN32 OR NOT T_SHARDS OR T_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(WIN32)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
    endif()
    return()
  endif()
  math(EXPR last "${T_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR shown "${index} + 1")
    set(entry ${name}.${shown}of${T_SHARDS})
    add_test(NAME ${entry} COMMAND ${name})
    set_tests_properties(${entry} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}"
      TIMEOUT 600)
  endforeach()
endfunction()
