#pragma once
// Symbols the host runtime (libqovihost.so, qovihost.dll) gives the plug-ins.
// Plug-ins build with hidden visibility, so host types whose type info
// crosses the boundary (exceptions, classes with out-of-line members) carry
// this mark. A DLL exports what carries it and nothing else.
#ifdef _WIN32
#ifdef QOVI_BUILDING_HOST
#define QOVI_HOST_API __declspec(dllexport)
#else
#define QOVI_HOST_API __declspec(dllimport)
#endif
#else
#define QOVI_HOST_API __attribute__((visibility("default")))
#endif
