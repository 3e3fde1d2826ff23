#pragma once
#include <cstdint>
#include <string>

#include "info/ArtManifest.h"

// Where the game finds its data: the folder data/ in the one it runs in (the
// launcher and the harness's --root change into the right one). Each file
// is named by its row in a table of src/info, the same row the build made
// it from; these turn the row into the path the game opens.
constexpr const char* DataFolder = "data";
std::string dataPath(const std::string& relative);
inline std::string dataPath(ArtId art) { return dataPath(artFile(art).data); }
// A stage and the world map, as the stage compiler names them.
std::string stageDataPath(int32_t stage);
std::string mapDataPath();
