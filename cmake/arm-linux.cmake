# Shared part of the ARM panel toolchain files (armv7-linux.cmake,
# armv5-linux.cmake), which set QOVI_ARM_TARGET (armv7, armv5),
# QOVI_ARM_TRIPLET, QOVI_ARM_ARCH (the Debian architecture of the sysroot) and
# QOVI_ARM_FLAGS, then include this file. The sysroot is the one
# scripts/install-deps extracts into the machine's cache folder,
# $QOVI_CACHE_DIR/sysroots/ARCH (/var/cache/qovi by default); QOVI_SYSROOT
# points elsewhere. Tests run under qemu-arm-static with that
# sysroot, through scripts/arm-run.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE ${QOVI_ARM_TRIPLET})
set(CMAKE_C_COMPILER ${QOVI_ARM_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QOVI_ARM_TRIPLET}-g++)

get_filename_component(_qovi_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_qovi_cache "$ENV{QOVI_CACHE_DIR}")
if(NOT _qovi_cache)
  set(_qovi_cache /var/cache/qovi)
endif()
set(QOVI_SYSROOT "${_qovi_cache}/sysroots/${QOVI_ARM_ARCH}" CACHE PATH "sysroot of the ARM target")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QOVI_SYSROOT)
set(CMAKE_SYSROOT ${QOVI_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${QOVI_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "${QOVI_ARM_FLAGS}")
# -Wno-psabi: GCC notes every std::vector iterator passed by value that GCC 7
# passed differently; the whole panel build uses one compiler.
set(CMAKE_CXX_FLAGS_INIT "${QOVI_ARM_FLAGS} -Wno-psabi")

set(CMAKE_CROSSCOMPILING_EMULATOR "${_qovi_root}/scripts/arm-run" ${QOVI_SYSROOT})

# Qt's code generators in the sysroot are ARM programs; the build runs the
# machine's own, which are the same Qt version.
set(CMAKE_PROJECT_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/arm-host-qt-tools.cmake")
