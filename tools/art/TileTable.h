#pragma once

#include <string>

// The tile-code table for people who build stages and the world map
// (assets/TILES.md): what each code of the four tilesets means, from the
// same painters as the pictures.
namespace TileTable {

// The whole table as Markdown.
std::string markdown();

}  // namespace TileTable
