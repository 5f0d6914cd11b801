# The Windows runtime tree: every program and DLL goes to bin/, beside the
# DLLs they load at run time (Qt, its windows platform plug-in, the mingw
# runtime), so that Wine finds them all without a search path. Under Wine the
# windows platform is the one that reaches the system's fonts through GDI.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(QOVI_WINDOWS_BIN ${CMAKE_BINARY_DIR}/bin)

set(_qovi_runtime_dlls "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE _qovi_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_qovi_dll}" OR NOT EXISTS "${_qovi_dll}")
    message(FATAL_ERROR "the mingw runtime DLL ${dll} is not found by ${CMAKE_CXX_COMPILER}")
  endif()
  list(APPEND _qovi_runtime_dlls ${_qovi_dll})
endforeach()

add_custom_target(windows_runtime_dlls ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QOVI_WINDOWS_BIN}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_qovi_runtime_dlls}
          $<TARGET_FILE:Qt5::Core> $<TARGET_FILE:Qt5::Gui> ${QOVI_WINDOWS_BIN}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Qt5::QWindowsIntegrationPlugin>
          ${QOVI_WINDOWS_BIN}/platforms
  COMMENT "Copying the Qt and mingw runtime DLLs into bin/")
