# Included after project() in the ARM builds: Qt5::moc and Qt5::rcc point at
# the build machine's Qt tools before find_package(Qt5) would define them
# from the sysroot.
foreach(_qovi_tool moc rcc)
  if(NOT TARGET Qt5::${_qovi_tool})
    add_executable(Qt5::${_qovi_tool} IMPORTED)
    set_target_properties(Qt5::${_qovi_tool} PROPERTIES IMPORTED_LOCATION /usr/lib/qt5/bin/${_qovi_tool})
  endif()
endforeach()
