// png2bmp: turns an indexed PNG (the editable source of every picture) into
// the 8-bit palettized BMP the game loads, keeping palette and pixel indices.

#include "IndexedImage.h"
#include "ToolMain.h"
#include "core/AtomicFile.h"

#include <string>

int main(int argc, char** argv) {
  CLI::App app{
      "png2bmp: convert an indexed (palettized) PNG into an 8-bit palettized BMP.\n"
      "Reads INPUT.png, which must be indexed (1, 2, 4 or 8 bits per pixel), and writes\n"
      "OUTPUT.bmp with the same palette entries and the same pixel indices. The output is\n"
      "written to a temporary file and renamed into place; its folder is created.\n"
      "Exits non-zero, leaving OUTPUT untouched, if INPUT is unreadable or not indexed."};
  std::string input;
  std::string output;
  app.add_option("INPUT.png", input, "indexed PNG to read")->required();
  app.add_option("OUTPUT.bmp", output, "8-bit BMP to write")->required();
  return runTool("png2bmp", app, argc, argv, [&] {
    writeFileAtomically(output, IndexedImage::readPng(input).encodeBmp());
    return 0;
  });
}
