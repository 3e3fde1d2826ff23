#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to a temporary file beside the destination and renames it
// over the destination, so an interrupted or failed build never leaves a
// half-written file that a later build would take as up to date. Creates the
// destination's folder. Throws std::runtime_error naming the file on failure.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Reads a whole file. Throws std::runtime_error naming the file on failure.
std::vector<std::uint8_t> readWholeFile(const std::string& path);
