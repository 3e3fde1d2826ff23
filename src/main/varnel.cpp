#include "core/Game.h"

// The game takes no options: it plays from the data/ directory beside it.
int main(int, char**) {
  auto game = std::make_unique<Game>();
  if (!game->started()) return 1;  // sound 0 missing: already reported
  const int result = game->run();
  game.reset();
  return result;
}
