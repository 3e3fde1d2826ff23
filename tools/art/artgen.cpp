// varnel-artgen: paints every picture of the game and writes them as indexed
// PNG sources under assets/art/, plus the tile table for level designers.
// The PNGs are the sources the build converts; run this again after changing
// a painter, and review the result with the contact_sheet build target.

#include "ArtPainters.h"
#include "IconPainter.h"
#include "MapPainter.h"
#include "TileSheet.h"
#include "TilesetPainter.h"
#include "ToolMain.h"
#include "core/AtomicFile.h"
#include "info/ArtManifest.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Output {
  std::string path;  // relative to the asset folder
  std::function<Canvas()> paint;
};

std::string tileTable(const std::vector<TileSheet>& sheets) {
  std::string md =
      "# Tile codes\n\n"
      "What each code of the four tilesets means, for whoever builds stages and the world map.\n"
      "Written by `varnel-artgen` from the same source as the pictures: change the painter, not this file.\n\n"
      "In the stage tilesets: codes 0 to 31 are floor (the player walks on them), 32 stops walking and\n"
      "shots but not sight (soldiers see across it), 33 and up are solid. Indoors (tileset 1) the codes 6/7, 14/15, "
      "22/23 and\n"
      "30/31 are conveyor belts. Overlay tiles are drawn over everyone: put them in the overlay layer,\n"
      "where the key colour lets the scene show through; put them in the base layer and they are\n"
      "solid. Base cells of code 0 show red: every base cell needs a floor or a wall.\n"
      "A message plate (spawn codes 40-47), a scanner (49) and a gate switch (50) are worked from\n"
      "the cell below, facing up: put them on a wall face. Exits (2, 3) and passages (4) draw\n"
      "nothing: mark them with an arrow, a hatch, stairs or a doorway. Keep the yellow arrows for\n"
      "the way on; mark an exit to the map (2), which leaves the stage uncleared, with the red\n"
      "escape sign (106) instead.\n\n"
      "On the world map, codes 0 to 31 are open ground and the rest solid; 30 is a ledge the walker\n"
      "can leave down but not up, 39 an entrance entered by walking up into it, and the cell at\n"
      "column 10, row 5 becomes 13 once stage 8 is cleared (put 47, the barricade, there). The map\n"
      "layer of markers is not drawn: put a marker tile (14, 15, 26, 29) under each stage marker.\n";
  for (const TileSheet& s : sheets) {
    md += "\n## " + s.title + "\n\n| code | kind | meaning |\n|---|---|---|\n";
    std::vector<const TileSheet::Note*> sorted;
    for (const TileSheet::Note& n : s.notes) sorted.push_back(&n);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->code < b->code; });
    for (const TileSheet::Note* n : sorted)
      md += "| " + std::to_string(n->code) + " | " + n->kind + " | " + n->meaning + " |\n";
  }
  return md;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "varnel-artgen: paint the game's pictures.\n"
      "Writes every tileset, sprite sheet and picture as an indexed PNG in the master palette\n"
      "under ART (tilesets/, sprites/, pictures/, icon/, splash.png, title.png), and the tile-code\n"
      "table TILES.md (Markdown). Each file is written to a temporary file and renamed into place.\n"
      "The same painters always give byte-identical files. Touch-ups made to a PNG in a paint\n"
      "program are overwritten: keep them by moving the change into the painter."};
  std::string assets = "assets/art";
  std::string tiles = "assets/TILES.md";
  app.add_option("ART", assets, "folder to write the PNG sources into")->capture_default_str();
  app.add_option("TILES.md", tiles, "tile table to write")->capture_default_str();

  std::vector<Output> outputs;
  for (int32_t id = 0; id < ArtFileCount; ++id)
    if (ArtPainters::paints(ArtFiles[id]))
      outputs.push_back({std::string(ArtFiles[id].source).substr(ArtPainters::Folder.size()),
                         [id] { return ArtPainters::paint(static_cast<ArtId>(id)); }});
  // The desktop's icons at every size; the 64-pixel one is also the
  // window's, painted above.
  for (const IconPainter::Size& size : IconPainter::sizes())
    if (size.pixels != 64)
      outputs.push_back({"icon/varnel-" + std::to_string(size.pixels) + ".png",
                         [pixels = size.pixels] { return IconPainter::icon(pixels); }});

  return runTool("varnel-artgen", app, argc, argv, [&] {
    int done = 0;
    for (const Output& out : outputs) {
      const std::string path = assets + "/" + out.path;
      writeFileAtomically(path, out.paint().image().encodePng());
      std::printf("[%2d/%zu] %s\n", ++done, outputs.size() + 1, path.c_str());
      std::fflush(stdout);
    }
    const std::vector<TileSheet> sheets = {TilesetPainter::outdoors(), TilesetPainter::indoors(),
                                           TilesetPainter::base(), MapPainter::tiles()};
    const std::string md = tileTable(sheets);
    writeFileAtomically(tiles, md);
    std::printf("[%2zu/%zu] %s\n", outputs.size() + 1, outputs.size() + 1, tiles.c_str());
    return 0;
  });
}
