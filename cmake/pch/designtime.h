// Precompiled for the design-time stack's larger targets
// (cmake/QoviPch.cmake): <windows.h> is most of what each of their sources
// reads. Without the min and max macros, as the MFC layer's own sources
// read it; GDI+ needs them, so its users are compiled without this.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
