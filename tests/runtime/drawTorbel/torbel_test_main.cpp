// The file-browser tests run in a private storage: the roots exist only in
// this process's own mount namespace, never on the machine.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "panel_storage.h"

void qoviTestSetUpProcess()
{
    std::string error;
    if (!qovi::standin::enter_private_storage(error)) {
        std::fprintf(stderr, "no private storage for the file-browser tests: %s\n", error.c_str());
        std::exit(1);
    }
    // Dates are shown in local time.
    setenv("TZ", "UTC", 1);
}
