// The painted sources: every picture of the art manifest and every size of
// the icon a desktop looks for is committed exactly as its painter paints
// it, so a painter changed without running varnel-artgen again is caught.
#include <gtest/gtest.h>

#include <string>

#include "ArtPainters.h"
#include "IconPainter.h"
#include "IndexedImage.h"

namespace {

TEST(Icon, EverySizeIsCommittedAsPainted) {
  for (const IconPainter::Size& size : IconPainter::sizes()) {
    const std::string path =
        std::string(VARNEL_SOURCE_DIR) + "/assets/art/icon/varnel-" + std::to_string(size.pixels) + ".png";
    SCOPED_TRACE(path);
    const IndexedImage committed = IndexedImage::readPng(path);
    const Canvas painted = IconPainter::icon(size.pixels);
    EXPECT_EQ(committed.width(), size.pixels);
    EXPECT_EQ(committed.height(), size.pixels);
    EXPECT_EQ(committed.pixels(), painted.image().pixels()) << "run varnel-artgen again";
  }
}

TEST(ArtSources, EveryPaintedPictureIsCommittedAsPainted) {
  int painted = 0;
  for (int32_t id = 0; id < ArtFileCount; ++id) {
    const ArtFile& file = ArtFiles[id];
    if (!ArtPainters::paints(file)) continue;
    SCOPED_TRACE(file.source);
    const IndexedImage committed = IndexedImage::readPng(std::string(VARNEL_SOURCE_DIR) + "/assets/" + file.source);
    const Canvas canvas = ArtPainters::paint(static_cast<ArtId>(id));
    EXPECT_EQ(committed.width(), file.width);
    EXPECT_EQ(committed.height(), file.height);
    EXPECT_EQ(committed.pixels(), canvas.image().pixels()) << "run varnel-artgen again";
    ++painted;
  }
  EXPECT_EQ(painted, ArtFileCount - 1) << "every picture but the font is painted by varnel-artgen";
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
