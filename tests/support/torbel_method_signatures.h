#pragma once
// The file browser's 18 script methods as a screen script calls them: the
// position is the method number, then the name, the return type code and the
// parameter type codes (3 integer, 8 string, 24 void). Written out by hand,
// so that the design-time method table and the runtime's dispatch are both
// checked against one list of their own.
#include <vector>

namespace torbel_methods {

struct MethodSignature {
    const char* name;
    int returns;
    std::vector<int> params;
};

constexpr int kInt = 3, kString = 8, kVoid = 24;

inline const std::vector<MethodSignature>& Signatures()
{
    static const std::vector<MethodSignature> table = {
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
    return table;
}

} // namespace torbel_methods
