/*
 * Writes a file by creating it under a temporary name beside the destination and renaming it into
 * place, and reads a whole file in 64 KiB chunks. Both functions throw std::runtime_error naming
 * the file on failure.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // A bare file name has no parent, so no folder is created. An existing folder is not an error.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            throw std::runtime_error(path + ": cannot create folder: " + ec.message());
    }
    // The process id keeps two tools writing into one folder apart.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        throw std::runtime_error(temp + ": cannot open for writing: " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked apart from fwrite, because buffered bytes can still fail on close. Both
    // must succeed before the rename.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        fs::remove(temp, ec);
        throw std::runtime_error(temp + ": write failed");
    }
    // The temporary file sits in the same folder, so the rename replaces the destination in one
    // step. A failed rename removes the temporary, ignoring any error from that removal.
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error(path + ": cannot replace: " + ec.message());
    }
}

std::vector<std::uint8_t> readWholeFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error(path + ": cannot open: " + std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    // fread returns zero both at end of file and on error; ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        throw std::runtime_error(path + ": read failed");
    return bytes;
}
