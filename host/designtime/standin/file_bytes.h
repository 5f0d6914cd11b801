#pragma once
// Whole-file reads and writes by wide path (the scenario and stream files).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qovi {
namespace designtime {

// False, with a message in error, when the file cannot be read.
bool read_file_bytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error);
// Replaces the file's contents; false, with a message, on failure.
bool write_file_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace designtime
} // namespace qovi
