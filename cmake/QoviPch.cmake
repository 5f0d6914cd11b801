# qovi_precompile(TARGET [TESTS] [PLAIN] [JSON]): precompiled headers for a target
# whose sources all read the stack's platform headers (Qt on the runtime
# side, <windows.h> on the design-time side; the Windows runtime tree is on
# the runtime side), which are most of each
# source's compile time. TESTS adds GoogleTest; PLAIN takes the C++ library
# alone, for code that sees no platform header; JSON adds nlohmann/json, for
# targets whose sources mostly read it (the target must link qovi_json). A source that must read the
# platform headers otherwise (GDI+ wants the min and max macros) sets
# SKIP_PRECOMPILE_HEADERS.
#
# Under GCC the test programs of a tree share their precompiled headers
# (qovi_test_headers below) instead of each making its own.
function(qovi_precompile target)
  cmake_parse_arguments(P "TESTS;PLAIN;JSON" "" "" ${ARGN})
  if(P_PLAIN)
    set(header std.h)
    set(shared qovi_test_headers_plain)
  else()
    set(shared qovi_test_headers)
    if(WIN32 AND NOT QOVI_WINDOWS_RUNTIME)
      set(header designtime.h)
    else()
      set(header runtime.h)
    endif()
  endif()
  if(P_TESTS AND TARGET ${shared} AND NOT target STREQUAL shared)
    target_precompile_headers(${target} REUSE_FROM ${shared})
    # A user without the JSON library's macro could not use the header.
    get_target_property(json ${shared} QOVI_PCH_JSON)
    if(json)
      target_link_libraries(${target} PRIVATE qovi_json)
    endif()
    return()
  endif()
  set(headers ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/${header})
  if(P_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(P_JSON)
    list(APPEND headers <nlohmann/json.hpp>)
  endif()
  foreach(h IN LISTS headers)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
endfunction()

# qovi_test_headers(SOURCE LIBS... [PLATFORM_LIBS...] [JSON]): the precompiled
# headers the test programs share, one for those that read the platform
# headers and one for PLAIN ones, each made once by a program of no cases
# (SOURCE, linked with LIBS as every test program is, and the platform kind
# with PLATFORM_LIBS too, whose macros its users see, and nlohmann/json with
# JSON) and with the test
# programs' flags: the same header for every program of a tree, made there
# once, not once a program. GCC checks a shared header against each user's
# macros and flags and reads the headers themselves where they differ
# (-Winvalid-pch then warns); clang refuses a header made with other
# command-line macros, so under it each program makes its own.
function(qovi_test_headers source)
  cmake_parse_arguments(H "JSON" "" "LIBS;PLATFORM_LIBS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  # Made where a program that is built uses it, and only there.
  foreach(kind qovi_test_headers qovi_test_headers_plain)
    add_executable(${kind} EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${kind} PRIVATE ${H_LIBS})
  endforeach()
  target_link_libraries(qovi_test_headers PRIVATE ${H_PLATFORM_LIBS})
  if(H_JSON)
    target_link_libraries(qovi_test_headers PRIVATE qovi_json)
    set_target_properties(qovi_test_headers PROPERTIES QOVI_PCH_JSON ON)
    qovi_precompile(qovi_test_headers TESTS JSON)
  else()
    qovi_precompile(qovi_test_headers TESTS)
  endif()
  qovi_precompile(qovi_test_headers_plain TESTS PLAIN)
endfunction()
