/*
 * Builds the Markdown tile-code table by painting all four sheets and turning the notes on each
 * one into a table. The three stage tilesets come from TilesetPainter and the world-map set comes
 * from MapPainter, so every row is the note written next to the pixels it describes. A fixed
 * preamble holds the placement rules that no single note carries. After it comes one section per
 * sheet, in the order the sheets are listed.
 */
#include "TileTable.h"

#include "MapPainter.h"
#include "TileSheet.h"
#include "TilesetPainter.h"

#include <algorithm>
#include <vector>

std::string TileTable::markdown() {
  // Each call repaints a whole picture just to collect its notes, so building the table costs four
  // full paints. The order of this list is the order of the sections.
  const std::vector<TileSheet> sheets = {TilesetPainter::outdoors(), TilesetPainter::indoors(), TilesetPainter::base(),
                                         MapPainter::tiles()};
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
    // Notes sit in painting order, and TileSheet::note rewrites a repeated code in place, so codes
    // arrive unsorted. Sorting pointers avoids copying the strings. Since note() keeps one entry
    // per code, the unstable std::sort has no equal keys to reorder.
    std::vector<const TileSheet::Note*> sorted;
    for (const TileSheet::Note& n : s.notes) sorted.push_back(&n);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->code < b->code; });
    for (const TileSheet::Note* n : sorted)
      md += "| " + std::to_string(n->code) + " | " + n->kind + " | " + n->meaning + " |\n";
  }
  return md;
}
