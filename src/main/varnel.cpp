#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/DataFiles.h"
#include "core/Game.h"

// The game takes no options: it plays from the data/ directory of the folder
// it is started in. Installed, the `varnel` launcher starts it in its own.
int main(int, char**) {
  auto game = std::make_unique<Game>();
  if (!game->started()) {
    // Sound 0 missing is already reported. Started from a menu or another
    // folder, the reason is nearly always that there is no data/ here at all.
    std::error_code error;
    if (!std::filesystem::is_directory(DataFolder, error)) {
      const std::filesystem::path here = std::filesystem::current_path(error);
      std::fprintf(stderr,
                   "varnel: no data/ folder in %s, where the game looks for it; start the game with the "
                   "`varnel` command once installed, or from the folder that holds data/ (the build folder)\n",
                   here.c_str());
    }
    return 1;
  }
  const int result = game->run();
  game.reset();
  return result;
}
