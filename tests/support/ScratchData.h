#pragma once
// A private data tree for one test: every built asset of the real data/
// linked in, and empty stages/ for the test's own stage and map files. The
// test's working directory moves there so the game reads it; it moves back
// and the tree is removed at the end.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchData {
 public:
  ScratchData() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    root_ =
        fs::temp_directory_path() / ("varnel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "stages");
    const fs::path built = fs::path(VARNEL_BINARY_DIR) / "data";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(built, ignored)) {
      if (entry.path().filename() == "stages") continue;
      fs::create_symlink(entry.path(), root_ / "data" / entry.path().filename(), ignored);
    }
    fs::current_path(root_);
  }
  ~ScratchData() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path stagePath(int number) const {
    return root_ / "data" / "stages" / ("stage" + std::to_string(number) + ".dat");
  }
  std::filesystem::path mapPath() const { return root_ / "data" / "stages" / "map.dat"; }
  // Removes one built file from this tree only (for missing-data tests): the
  // file's folder becomes a real folder of links without it.
  void remove(const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path target = root_ / relative;
    fs::path folder = target.parent_path();
    if (fs::is_symlink(folder)) {
      const fs::path source = fs::read_symlink(folder);
      fs::remove(folder);
      fs::create_directories(folder);
      for (const auto& entry : fs::directory_iterator(source))
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    fs::remove(target);
  }

 private:
  static int& counter() {
    static int value = 0;
    return value;
  }
  std::filesystem::path previous_;
  std::filesystem::path root_;
};
