# The release outputs, installed by cmake --install into deliverables/ under
# the prefix (component "deliverables"), and by the build into
# QOVI_DELIVERABLES_DIR (deliverables/ inside the build tree) through that
# same install, so that the tests check what a panel maker receives.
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
# The install's own layout inside the build tree, so not a setting.
set(QOVI_DELIVERABLES_DIR "${CMAKE_BINARY_DIR}/deliverables")

# QOVI_BUILD_DELIVERABLES: this build's rows as "target|file|host".
set(QOVI_BUILD_DELIVERABLES "")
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
  endif()
endforeach()

# qovi_install_deliverables(): the install rules of this build's rows, once
# their targets exist. install(TARGETS) drops the build tree's RPATH; the
# library then takes the deliverable's name, where the build tree keeps the
# target's own one (libdrawfolvane.so), which the scenario files load.
function(qovi_install_deliverables)
  set(targets "")
  set(outputs "")
  foreach(row IN LISTS QOVI_BUILD_DELIVERABLES)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 target)
    list(GET row 1 file)
    list(APPEND targets ${target})
    list(APPEND outputs ${QOVI_DELIVERABLES_DIR}/${file})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "")
    # A DLL's import library is no deliverable.
    install(TARGETS ${target}
      RUNTIME DESTINATION deliverables COMPONENT deliverables
      LIBRARY DESTINATION deliverables COMPONENT deliverables
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT import_libraries EXCLUDE_FROM_ALL)
    set(dir "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/deliverables")
    set(built "${dir}/$<TARGET_FILE_NAME:${target}>")
    # The debugging information that static runtime libraries bring along
    # (mingw-w64's) names the folders of the machines that built them.
    install(CODE "
      if(NOT \"$<TARGET_FILE_NAME:${target}>\" STREQUAL \"${file}\")
        file(RENAME \"${built}\" \"${dir}/${file}\")
        list(REMOVE_ITEM CMAKE_INSTALL_MANIFEST_FILES \"${built}\")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"${dir}/${file}\")
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"${dir}/${file}\" RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"${CMAKE_STRIP} --strip-debug failed on ${dir}/${file}\")
      endif()" COMPONENT deliverables)
  endforeach()
  if(NOT targets)
    return()
  endif()
  # The build tree's folder is that install into the tree itself, made anew
  # when a deliverable or the install rules change, so that it holds nothing
  # else.
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QOVI_DELIVERABLES_DIR}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --component deliverables --prefix ${CMAKE_BINARY_DIR}
    DEPENDS ${targets} ${CMAKE_BINARY_DIR}/cmake_install.cmake
    COMMENT "Installing the deliverables into ${QOVI_DELIVERABLES_DIR}"
    VERBATIM)
  add_custom_target(deliverables ALL DEPENDS ${outputs})
endfunction()
