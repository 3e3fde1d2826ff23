#include "core/TraceLog.h"

#include <cstdarg>

namespace {
// Set on first use, not at static initialisation: stdout is not a constant.
bool chosen = false;
std::FILE* current = nullptr;
}  // namespace

void TraceLog::setSink(std::FILE* sink) {
  chosen = true;
  current = sink;
}

std::FILE* TraceLog::sink() { return chosen ? current : stdout; }

void TraceLog::print(const char* format, ...) {
  std::FILE* out = sink();
  if (!out) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(out, format, arguments);
  va_end(arguments);
}
