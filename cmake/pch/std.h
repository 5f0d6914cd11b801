// Precompiled for test programs of code that sees no platform headers
// (cmake/QoviPch.cmake).
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
