// Writes the base streams of examples/animations into the folder given as
// the only argument (scripts/update-examples runs it).
#include <cstdio>
#include <fstream>
#include <string>

#include "animation_example.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (const drawobj_test::ExampleStream &s : drawobj_test::animationExampleStreams()) {
        const std::string path = std::string(argv[1]) + "/" + s.file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(s.bytes.data()), static_cast<std::streamsize>(s.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
