#pragma once
// Whole-file reads and writes by wide path (the scenario and stream files).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qovi {
namespace designtime {

// False, with a message in error, when the file cannot be read. Messages name
// the file as shown (the text the user gave), not by its resolved path.
bool read_file_bytes(const std::filesystem::path &file, const std::string &shown, std::vector<uint8_t> &bytes,
                     std::string &error);
// Replaces the file's contents; false, with a message, on failure.
bool write_file_bytes(const std::filesystem::path &file, const std::string &shown, const std::vector<uint8_t> &bytes,
                      std::string &error);

} // namespace designtime
} // namespace qovi
