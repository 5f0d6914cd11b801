# Checks the dynamic symbols a runtime plug-in defines:
#   cmake -DNM=<nm> -DLIBRARY=<lib.so> -P check_exports.cmake
# Strong symbols must be exactly the four entry points (plus the linker's
# section markers). Weak and unique symbols are template instances that the
# C++ and Qt headers give default visibility; none may name the project's own
# classes.
cmake_minimum_required(VERSION 3.20)
set(entry_points __plugin_cleanup __plugin_init __plugin_need_version __plugin_version)
set(linker_markers __bss_start _edata _end _init _fini)
# The project's own names, of both plug-ins.
set(project_names XYPictureDomain Folvane CDrawObj CAniObj QoviDrawPubInter plugin_entry CPicDataManger
    5Graph Torbel CScrollBar QoviDrawScroll torbel_)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(strong "")
set(errors "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[0-9a-fA-F]* *([A-Za-z]) (.+)$")
    continue()
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(type MATCHES "^[WVu]$")
    foreach(own IN LISTS project_names)
      string(FIND "${name}" "${own}" at)
      if(NOT at EQUAL -1)
        list(APPEND errors "weak symbol of the project: ${name}")
      endif()
    endforeach()
  elseif(NOT name IN_LIST linker_markers)
    list(APPEND strong "${name}")
  endif()
endforeach()

list(SORT strong)
if(NOT strong STREQUAL "${entry_points}")
  list(APPEND errors "strong symbols are [${strong}], expected [${entry_points}]")
endif()
if(errors)
  string(REPLACE ";" "\n  " text "${errors}")
  message(FATAL_ERROR "${LIBRARY}:\n  ${text}")
endif()
message(STATUS "${LIBRARY} exports only its entry points")
