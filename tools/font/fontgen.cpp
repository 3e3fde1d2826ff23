// fontgen: draws the game's charset picture from its text source. Run by hand
// after editing the glyphs; the PNG it writes is what the build converts.

#include "FontSource.h"
#include "ToolMain.h"
#include "WholeFile.h"
#include "core/AtomicFile.h"

#include <string>

int main(int argc, char** argv) {
  CLI::App app{
      "fontgen: draw the 8 x 8 font picture from its text source.\n"
      "Reads GLYPHS.txt (\"code N\" lines, each followed by eight rows of '#' ink and\n"
      "'.' blank) and writes CHARSET.png: an indexed PNG of 128 x 64 pixels, 16 cells a\n"
      "row, palette entry 0 black and entry 1 white. The output is written to a\n"
      "temporary file and renamed into place. Errors read fontgen: file:line: what was expected.\n"
      "Usual use: fontgen assets/font/charset.txt assets/font/charset.png"};
  std::string input;
  std::string output;
  app.add_option("GLYPHS.txt", input, "glyph source to read")->required();
  app.add_option("CHARSET.png", output, "indexed PNG to write")->required();
  return runTool("fontgen", app, argc, argv, [&] {
    const auto bytes = readWholeFile(input);
    const IndexedImage image = FontSource::parse(std::string(bytes.begin(), bytes.end()), input);
    writeFileAtomically(output, image.encodePng());
    return 0;
  });
}
