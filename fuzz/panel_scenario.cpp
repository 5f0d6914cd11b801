// qovi-panel's scenario reader. A text is either refused with ScenarioError
// (the message qovi-panel prints) or read into a scenario; nothing else may
// come out of it.
#include <QByteArray>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_runtime.h"
#include "qovi-panel/scenario.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qovi_fuzz::startRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), static_cast<int>(size));
    try {
        const qovi_panel::Scenario scenario = qovi_panel::parse_scenario(text, qovi_fuzz::dataFolder().path());
        FUZZ_CHECK(!scenario.directory.isEmpty());
    } catch (const qovi_panel::ScenarioError &error) {
        FUZZ_CHECK(error.what()[0] != '\0');
    }
    return 0;
}
