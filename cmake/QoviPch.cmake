# qovi_precompile(TARGET [TESTS] [PLAIN]): precompiled headers for a target
# whose sources all read the stack's platform headers (Qt on the runtime
# side, <windows.h> on the design-time side; the Windows runtime tree is on
# the runtime side), which are most of each
# source's compile time. TESTS adds GoogleTest; PLAIN takes the C++ library
# alone, for code that sees no platform header. A source that must read the
# platform headers otherwise (GDI+ wants the min and max macros) sets
# SKIP_PRECOMPILE_HEADERS.
function(qovi_precompile target)
  cmake_parse_arguments(P "TESTS;PLAIN" "" "" ${ARGN})
  if(P_PLAIN)
    set(header std.h)
  elseif(WIN32 AND NOT QOVI_WINDOWS_RUNTIME)
    set(header designtime.h)
  else()
    set(header runtime.h)
  endif()
  set(headers ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch/${header})
  if(P_TESTS)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  foreach(h IN LISTS headers)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
  endforeach()
endfunction()
