#pragma once
// Symbols the host runtime (libqovihost.so) gives the plug-ins. Plug-ins build
// with hidden visibility, so host types whose type info crosses the boundary
// (exceptions, classes with out-of-line members) carry this mark.
#define QOVI_HOST_API __attribute__((visibility("default")))
