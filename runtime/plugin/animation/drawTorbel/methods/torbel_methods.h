#pragma once
// How many script methods the file browser serves: the shared table's.
#include "common/torbel_method_table.h"

inline constexpr int kTorbelMethodCount = torbel_method_table::kMethodCount;
