// Writes the committed streams of folvane_stream_files.h into the source
// tree named by the argument; scripts/update-streams runs it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "folvane_stream_files.h"

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2, apart from the 1 for a failed write, so the calling
    // script can tell the two apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_stream_files SOURCE_DIR\n");
        return 2;
    }
    for (const folvane_test::StreamFile &file : folvane_test::streamFiles()) {
        // A fresh writer makes each file's bytes from its fields, so nothing carries over between
        // files.
        const std::vector<uint8_t> bytes = folvane_test::FolvaneStreamWriter().stream(file.fields());
        const std::string path = std::string(argv[1]) + "/" + file.path;
        // Truncation replaces an older stream wholly, and binary mode keeps the bytes unchanged on
        // every platform.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing before the check also catches a failure in the final flush. The first failure
        // stops the run, and files written before it stay in place.
        out.close();
        if (!out) {
            std::fprintf(stderr, "write_stream_files: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    }
    return 0;
}
