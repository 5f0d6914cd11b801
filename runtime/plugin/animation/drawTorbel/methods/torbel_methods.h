#pragma once
// How many script methods the file browser serves: numbers 0 to 17.
inline constexpr int kTorbelMethodCount = 18;
