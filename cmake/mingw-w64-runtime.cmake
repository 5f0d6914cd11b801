# Cross build of the free curve's runtime stack for Windows x86_64: the
# design-time stack's mingw-w64 toolchain, against the Qt 5 that
# scripts/mingw-qt builds (QOVI_MINGW_QT: its install prefix). Qt is a set of
# DLLs sharing the C++ runtime with what links it, so nothing here is linked
# statically: the build copies the mingw runtime DLLs beside the programs.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "")
set(QOVI_WINDOWS_RUNTIME ON)

if(NOT QOVI_MINGW_QT)
  set(QOVI_MINGW_QT "$ENV{QOVI_MINGW_QT}")
endif()
if(NOT EXISTS "${QOVI_MINGW_QT}/lib/cmake/Qt5/Qt5Config.cmake")
  message(FATAL_ERROR "no Qt 5 for mingw-w64 at '${QOVI_MINGW_QT}': pass -DQOVI_MINGW_QT=\"$(scripts/mingw-qt)\"")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QOVI_MINGW_QT)
list(APPEND CMAKE_FIND_ROOT_PATH "${QOVI_MINGW_QT}")
set(Qt5_DIR "${QOVI_MINGW_QT}/lib/cmake/Qt5")
