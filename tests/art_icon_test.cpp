// The painted pictures: the build draws every picture of the art manifest and
// every size of the icon a desktop looks for into assets/art/ exactly as its
// painter paints it today, so a build rule that misses a painter's change is
// caught; and the committed tile table is today's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ArtPainters.h"
#include "IconPainter.h"
#include "IndexedImage.h"
#include "TileTable.h"

namespace {

const char* const Rebuild = "assets/art/ is not as the painters paint today: build varnel_art_sources";

TEST(Icon, TheBuildDrewEverySizeAsPainted) {
  for (const IconPainter::Size& size : IconPainter::sizes()) {
    const std::string path =
        std::string(VARNEL_SOURCE_DIR) + "/assets/art/icon/varnel-" + std::to_string(size.pixels) + ".png";
    SCOPED_TRACE(path);
    const IndexedImage drawn = IndexedImage::readPng(path);
    const Canvas painted = IconPainter::icon(size.pixels);
    EXPECT_EQ(drawn.width(), size.pixels);
    EXPECT_EQ(drawn.height(), size.pixels);
    EXPECT_EQ(drawn.pixels(), painted.image().pixels()) << Rebuild;
  }
}

TEST(ArtSources, TheBuildDrewEveryPictureAsPainted) {
  int painted = 0;
  for (int32_t id = 0; id < ArtFileCount; ++id) {
    const ArtFile& file = ArtFiles[id];
    if (!ArtPainters::paints(file)) continue;
    SCOPED_TRACE(file.source);
    const IndexedImage drawn = IndexedImage::readPng(std::string(VARNEL_SOURCE_DIR) + "/assets/" + file.source);
    const Canvas canvas = ArtPainters::paint(static_cast<ArtId>(id));
    EXPECT_EQ(drawn.width(), file.width);
    EXPECT_EQ(drawn.height(), file.height);
    EXPECT_EQ(drawn.pixels(), canvas.image().pixels()) << Rebuild;
    ++painted;
  }
  EXPECT_EQ(painted, ArtFileCount - 1) << "every picture but the font is painted by varnel-artgen";
}

TEST(TileTable, TheCommittedTableIsTodays) {
  // Committed for people who read it without building; the painters say
  // what each code is, so the file follows them.
  std::ifstream in(std::string(VARNEL_SOURCE_DIR) + "/assets/TILES.md", std::ios::binary);
  ASSERT_TRUE(in) << "assets/TILES.md is missing";
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), TileTable::markdown())
      << "assets/TILES.md is not today's table: run build/tools/art/varnel-artgen from the top of the repository";
}

TEST(Icon, LargeSizesAreTheSmallIconBlownUpCrisp) {
  const Canvas small = IconPainter::icon(32);
  for (int pixels : {64, 128, 256}) {
    SCOPED_TRACE(pixels);
    const Canvas big = IconPainter::icon(pixels);
    const int factor = pixels / 32;
    ASSERT_EQ(big.width(), pixels);
    for (int y = 0; y < pixels; ++y)
      for (int x = 0; x < pixels; ++x)
        ASSERT_EQ(big.at(x, y), small.at(x / factor, y / factor)) << "at " << x << ", " << y;
  }
}

TEST(Icon, OnlyTheListedSizesArePainted) {
  EXPECT_THROW(IconPainter::icon(40), std::invalid_argument);
  EXPECT_THROW(IconPainter::icon(0), std::invalid_argument);
}

}  // namespace
