#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a whole file. Throws std::runtime_error naming the file on failure.
std::vector<std::uint8_t> readWholeFile(const std::string& path);
