#pragma once

#include "Canvas.h"
#include "info/ArtManifest.h"

#include <string_view>

// Which painter paints each picture of the art manifest, for varnel-artgen
// and for the test that holds the committed PNGs to their painters.
class ArtPainters {
 public:
  // Sources of the manifest under this folder of assets/ are painted here
  // (the font under font/ is drawn by fontgen).
  static constexpr std::string_view Folder = "art/";

  static bool paints(const ArtFile& file) { return std::string_view(file.source).starts_with(Folder); }

  // The picture of manifest row `id`, at the manifest's size. Throws,
  // naming the file, for a row with no painter or one painted at another
  // size.
  static Canvas paint(ArtId id);
};
