# The release outputs, collected by the build that makes each into
# QOVI_DELIVERABLES_DIR (deliverables/ inside the build tree), and installed
# by cmake --install into deliverables/ under the prefix.
# One row per deliverable: the build (armv7, armv5, windows, windows-runtime), its CMake
# target, its file name, and where a runtime plug-in finds the host's
# functions: "linked" (the host runtime library is a load-time dependency),
# "process" (taken from the libraries the host process has loaded), "-" for a
# design-time plug-in. The ARM rows are also what tests/arm checks, the
# windows-runtime row what tests/windows_runtime checks.
set(QOVI_DELIVERABLES
  armv7           drawfolvane  libdrawfolvane_armv7.so  linked
  armv5           drawfolvane  libdrawfolvane_armv5.so  linked
  armv5           Torbel       libTorbel_armv5.so       process
  windows         folvane_ui   Folvane.ui               -
  windows         torbel_ui    Torbel.ui                -
  windows-runtime drawfolvane  drawfolvane.dll          linked
)

if(QOVI_ARM_TARGET)
  set(QOVI_BUILD_NAME ${QOVI_ARM_TARGET})
elseif(QOVI_WINDOWS_RUNTIME)
  set(QOVI_BUILD_NAME windows-runtime)
elseif(WIN32)
  set(QOVI_BUILD_NAME windows)
else()
  set(QOVI_BUILD_NAME linux)
endif()
set(QOVI_DELIVERABLES_DIR "${CMAKE_BINARY_DIR}/deliverables" CACHE PATH "where the release outputs are collected")

# QOVI_BUILD_DELIVERABLES: this build's rows as "target|file|host".
set(QOVI_BUILD_DELIVERABLES "")
set(_qovi_outputs "")
list(LENGTH QOVI_DELIVERABLES _qovi_cells)
math(EXPR _qovi_last "${_qovi_cells} - 1")
foreach(_qovi_at RANGE 0 ${_qovi_last} 4)
  math(EXPR _qovi_t "${_qovi_at} + 1")
  math(EXPR _qovi_f "${_qovi_at} + 2")
  math(EXPR _qovi_h "${_qovi_at} + 3")
  list(GET QOVI_DELIVERABLES ${_qovi_at} _qovi_build)
  list(GET QOVI_DELIVERABLES ${_qovi_t} _qovi_target)
  list(GET QOVI_DELIVERABLES ${_qovi_f} _qovi_file)
  list(GET QOVI_DELIVERABLES ${_qovi_h} _qovi_host)
  if(_qovi_build STREQUAL QOVI_BUILD_NAME)
    list(APPEND QOVI_BUILD_DELIVERABLES "${_qovi_target}|${_qovi_file}|${_qovi_host}")
    add_custom_command(OUTPUT ${QOVI_DELIVERABLES_DIR}/${_qovi_file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QOVI_DELIVERABLES_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${_qovi_target}> ${QOVI_DELIVERABLES_DIR}/${_qovi_file}
      DEPENDS ${_qovi_target}
      COMMENT "Collecting ${_qovi_file}")
    list(APPEND _qovi_outputs ${QOVI_DELIVERABLES_DIR}/${_qovi_file})
    install(FILES ${QOVI_DELIVERABLES_DIR}/${_qovi_file} DESTINATION deliverables COMPONENT deliverables)
  endif()
endforeach()
if(_qovi_outputs)
  add_custom_target(deliverables ALL DEPENDS ${_qovi_outputs})
endif()
