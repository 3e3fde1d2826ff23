#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A palettized picture: one byte per pixel indexing into a palette of up to
// 256 colours. It is what every picture source in assets/ is (indexed PNG) and
// what the game reads (8-bit BMP), so converting keeps indices untouched.
class IndexedImage {
 public:
  struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
  };

  IndexedImage() = default;
  IndexedImage(int width, int height, std::vector<Colour> palette);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Colour>& palette() const { return palette_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void set(int x, int y, std::uint8_t index) { pixels_[static_cast<std::size_t>(y) * width_ + x] = index; }

  // Reads an indexed PNG of any bit depth (1, 2, 4 or 8). Throws
  // std::runtime_error naming the file when it is unreadable or not indexed:
  // a truecolour or grey picture has no palette to keep.
  static IndexedImage readPng(const std::string& path);
  static IndexedImage decodePng(const std::vector<std::uint8_t>& bytes, const std::string& name);

  // An 8-bit PNG with exactly this palette; no time stamp, so the same
  // picture always gives the same bytes.
  std::vector<std::uint8_t> encodePng() const;

  // An uncompressed 8-bit bottom-up Windows BMP with the palette's entries
  // only, as SDL_LoadBMP_RW reads it.
  std::vector<std::uint8_t> encodeBmp() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> palette_;
  std::vector<std::uint8_t> pixels_;
};
