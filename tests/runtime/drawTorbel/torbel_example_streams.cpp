// Writes the example streams: torbel_example_streams LIST_STREAM ICONS_STREAM.
#include <cstdio>
#include <fstream>

#include "torbel_example_fields.h"

// Writes the stream of exampleFields(0) to the first argument and exampleFields(1) to the second.
int main(int argc, char **argv)
{
    // Exactly two paths are required; anything else prints the usage and returns 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: torbel_example_streams LIST_STREAM ICONS_STREAM\n");
        return 2;
    }
    for (int view = 0; view < 2; ++view) {
        torbel_stream::TorbelStreamWriter writer;
        const std::vector<uint8_t> bytes = writer.stream(torbel_test::exampleFields(view));
        std::ofstream out(argv[1 + view], std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write returns 1 at once, leaving any file already written in place.
        if (!out)
            return 1;
    }
    return 0;
}
