# nlohmann/json, header-only, from Debian's nlohmann-json3-dev, for both
# toolchains. The cross compiler must never search /usr/include (glibc's
# headers would clash with mingw's), so both builds take it from a folder in
# the build tree that holds only a link to the nlohmann folder.
find_path(QOVI_NLOHMANN_INCLUDE nlohmann/json.hpp
  PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QOVI_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: scripts/install-deps installs nlohmann-json3-dev")
endif()
set(_qovi_json_dir ${CMAKE_BINARY_DIR}/nlohmann-include)
file(MAKE_DIRECTORY ${_qovi_json_dir})
file(CREATE_LINK ${QOVI_NLOHMANN_INCLUDE}/nlohmann ${_qovi_json_dir}/nlohmann SYMBOLIC)

add_library(qovi_json INTERFACE)
target_include_directories(qovi_json SYSTEM INTERFACE ${_qovi_json_dir})
# Conversions are spelled out (get<int>() and so on), never implied.
target_compile_definitions(qovi_json INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
