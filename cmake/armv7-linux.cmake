# Cross build of the runtime stack for ARMv7 hard-float panels (Debian armhf).
set(QOVI_ARM_TARGET armv7)
set(QOVI_ARM_TRIPLET arm-linux-gnueabihf)
set(QOVI_ARM_ARCH armhf)
set(QOVI_ARM_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux.cmake)
