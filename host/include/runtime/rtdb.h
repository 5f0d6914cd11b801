#pragma once
// Host real-time database: variables by id and by name. Every call answers 0
// on success and a negative code on failure; setters take two further
// integers that the runtime always passes as 0.
#include <string>

#include "qovi_export.h"

// Answer of Rtdb_SvrGetDataIDFromName for a text that names no variable.
constexpr int RTDB_NO_SUCH_VARIABLE = -260;

QOVI_HOST_API int Rtdb_SvrGetDataIDFromName(const char *name);
QOVI_HOST_API int Rtdb_SvrGetDataName(int id, std::string *name);
QOVI_HOST_API int Rtdb_SvrGetInt(int id, int *value);
QOVI_HOST_API int Rtdb_SvrGetFloat(int id, double *value);
QOVI_HOST_API int Rtdb_SvrGetStr(int id, std::string *value);
QOVI_HOST_API int Rtdb_SvrGetStringValueFromName(const char *name, std::string *value);
QOVI_HOST_API int Rtdb_SvrSetInt(int id, int value, int reserved1, int reserved2);
QOVI_HOST_API int Rtdb_SvrSetFloat(int id, double value, int reserved1, int reserved2);
QOVI_HOST_API int Rtdb_SvrSetStr(int id, const char *value, int reserved1, int reserved2);
