# Cross build of the runtime stack for ARMv5 panels without a floating-point
# unit (Debian armel): no instruction of the result may need an FPU.
set(QOVI_ARM_TARGET armv5)
set(QOVI_ARM_TRIPLET arm-linux-gnueabi)
set(QOVI_ARM_ARCH armel)
set(QOVI_ARM_FLAGS "-march=armv5te -mfloat-abi=soft")
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux.cmake)
