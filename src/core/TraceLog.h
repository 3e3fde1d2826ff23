#pragma once
#include <cstdio>

// Where the game's trace lines go: what the readers found in a file, what a
// stage refused, the entity registry's own notes. Standard output unless a
// program that runs the readers for other ends (a tool, a fuzz target) sends
// them elsewhere or nowhere.
class TraceLog {
 public:
  // Null discards the lines.
  static void setSink(std::FILE* sink);
  static std::FILE* sink();
  [[gnu::format(printf, 1, 2)]] static void print(const char* format, ...);

  // Sends the lines to `sink` while it lives, then back where they went.
  class Redirect {
   public:
    explicit Redirect(std::FILE* to) : saved_(TraceLog::sink()) { TraceLog::setSink(to); }
    ~Redirect() { TraceLog::setSink(saved_); }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

   private:
    std::FILE* saved_;
  };
};
