#pragma once
// The file browser's script methods: the position is the method number.
// Adding one: see the README, "Adding a method".
#include <iterator>

#include "common/script_method_row.h"

namespace torbel_method_table {

using namespace script_method;

inline constexpr Row kMethods[] = {
    {"BackRoot", kVoid, {}},
    {"BackUp", kVoid, {}},
    {"FileDeletion", kInt, {kString}},
    {"FileRename", kInt, {kString, kString}},
    {"FileCreation", kInt, {kString, kString}},
    {"FolderDisplay", kInt, {kInt}},
    {"FileFilterAdd", kInt, {kString}},
    {"FileFilterShow", kString, {}},
    {"FileFilterDelete", kInt, {kString}},
    {"ShowStyleToggle", kInt, {kInt}},
    {"GetLastModifiedDate", kString, {kString}},
    {"GetFilePermission", kInt, {kString}},
    {"GetFileSize", kInt, {kString}},
    {"ChangeFileIcon", kInt, {kString, kString}},
    {"FileSort", kInt, {kInt, kInt}},
    {"Filefind", kInt, {kString, kString}},
    {"ChangeFileUnit", kInt, {kInt}},
    {"Refresh", kVoid, {}},
};

inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));

} // namespace torbel_method_table
