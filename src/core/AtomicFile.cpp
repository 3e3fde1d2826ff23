/*
 * Every overload ends in the callback version, which makes the destination's folder, has the
 * callback fill a per-process temporary beside it, then renames that over the destination,
 * removing the temporary whenever a step fails.
 */
#include "core/AtomicFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// Returns an empty string on success, else the reason with errno's text; the file is closed even
// after a short write.
std::string writeAll(const std::string& temporary, const void* data, std::size_t size) {
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return std::string("cannot open for writing: ") + std::strerror(errno);
  const bool written = std::fwrite(data, 1, size, file) == size;
  // fclose flushes buffered data and can fail there, so a short write may surface only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return std::string("cannot write: ") + std::strerror(errno);
  return {};
}

}  // namespace

void writeFileAtomically(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code error;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), error);
    if (error) throw std::runtime_error(path + ": cannot create its folder: " + error.message());
  }
  const std::string temporary = path + ".tmp" + std::to_string(::getpid());
  const std::string failure = write(temporary);
  if (!failure.empty()) {
    fs::remove(temporary, error);
    throw std::runtime_error(path + ": " + failure);
  }
  // The temporary sits in the destination's folder, so the rename replaces the destination in one
  // step: readers see the old file or the whole new one.
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw std::runtime_error(path + ": cannot replace: " + error.message());
  }
}

void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  writeFileAtomically(path,
                      [&](const std::string& temporary) { return writeAll(temporary, bytes.data(), bytes.size()); });
}

void writeFileAtomically(const std::string& path, std::string_view text) {
  writeFileAtomically(path,
                      [&](const std::string& temporary) { return writeAll(temporary, text.data(), text.size()); });
}
