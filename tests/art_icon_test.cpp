// The icon's sources: every size a desktop looks for, square, and exactly
// what the painter paints, so an icon changed in the painter but not written
// out again by varnel-artgen is caught.
#include <gtest/gtest.h>

#include <string>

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
