// varnel-artgen: paints every picture of the game and writes them as indexed
// PNGs under assets/art/, plus the tile table for level designers. The build
// runs it whenever it is built again and converts the PNGs into data/; run it
// by hand only to refresh the committed assets/TILES.md. Review the pictures
// with the contact_sheet build target.

#include "ArtPainters.h"
#include "IconPainter.h"
#include "TileTable.h"
#include "ToolMain.h"
#include "core/AtomicFile.h"
#include "info/ArtManifest.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Output {
  std::string path;  // relative to the asset folder
  std::function<Canvas()> paint;
};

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
    const std::string md = TileTable::markdown();
    writeFileAtomically(tiles, md);
    std::printf("[%2zu/%zu] %s\n", outputs.size() + 1, outputs.size() + 1, tiles.c_str());
    return 0;
  });
}
