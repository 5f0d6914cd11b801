#pragma once
// Lossless capture of a plug-in's debugger output. Wine 8 turns the text of
// OutputDebugStringW into the ANSI code page before any handler sees it, so
// the plug-in's own import of the function is pointed at ours instead.
#include <windows.h>

#include <functional>
#include <string>

namespace qovi {
namespace designtime {

// Receives each captured text as UTF-8, one call per OutputDebugString call.
using DebugSink = std::function<void(const std::string &utf8)>;
void set_debug_sink(DebugSink sink);

// Points the module's imports of OutputDebugStringW and OutputDebugStringA
// (from kernel32, kernelbase or an api-ms-win-* set) at the capture.
// Answers the number of import slots redirected.
int capture_debug_output(HMODULE module);

// Redirects every import slot of `function` from the kernel modules to
// `replacement`; answers the number of slots changed.
int redirect_kernel_import(HMODULE module, const char *function, void *replacement);

} // namespace designtime
} // namespace qovi
