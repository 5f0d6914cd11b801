# qovi_add_test(NAME SOURCES ... [LIBS ...] [ENV ...])
# One ctest entry per test program. On the design-time side the program is a PE
# run by scripts/wine-run inside the per-run Wine fixture.

# Cases left out under the ARM emulator (scripts/arm-run), by GoogleTest name:
# qemu-user breaks QProcess, and emulated timings mean nothing.
set(QOVI_EMULATOR_SKIPS
  CsvReader.NumbersIgnoreACommaDecimalLocale # builds a locale with localedef through QProcess
  CsvReader.NoSlowerThanQTextStreamLines # compares two timings
)

function(qovi_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qovi_gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set(env ${T_ENV})
  if(WIN32)
    list(APPEND env "QOVI_WINE_DIR=${CMAKE_BINARY_DIR}/wine")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen" "QOVI_TEST_FONT_DIR=/usr/share/fonts/truetype/wqy")
  endif()
  if(QOVI_ARM_TARGET)
    string(JOIN ":" skips ${QOVI_EMULATOR_SKIPS})
    list(APPEND env "GTEST_FILTER=-${skips}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
