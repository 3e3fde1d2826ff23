// The picture converter: palette and indices survive PNG -> BMP exactly, and
// the BMP is one the game's loader reads as an 8-bit palettized surface.

#include "WholeFile.h"
#include "core/AtomicFile.h"
#include "IndexedImage.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using Colour = IndexedImage::Colour;

// A picture where every pixel's index depends on its place, so a flipped,
// shifted or re-indexed copy cannot pass.
IndexedImage patterned(int width, int height, std::vector<Colour> palette) {
  // Index = (x * 7 + y * 3) mod palette size. With 16 colours, (1, 0) is 7, (0, 1) is 3 and (1, 1)
  // is 10; with one colour every index is 0.
  IndexedImage image(width, height, palette);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % palette.size()));
  return image;
}

std::vector<Colour> ramp(int count) {
  std::vector<Colour> palette;
  // Entry i is (i * 37, 255 - i, i * 11), with the outer values wrapping in 8 bits, e.g. i = 7
  // gives 259, which becomes 3. The middle value alone keeps all 256 entries different, so a
  // reordered palette shows.
  for (int i = 0; i < count; ++i)
    palette.push_back(
        {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 11)});
  return palette;
}

// Loads BMP bytes the way the game does, from an SDL stream.
SDL_Surface* loadBmp(const std::vector<std::uint8_t>& bytes) {
  // SDL reads the vector's bytes in place, and the 1 makes SDL_LoadBMP_RW close the stream itself.
  // The load finishes before returning, so bytes need only outlive the call.
  return SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// An ASSERT here only returns from this helper, and the caller still frees the surface. Pixels are
// read through pitch because the surface's rows can be longer than its width.
void expectSameAsSurface(const IndexedImage& image, SDL_Surface* surface) {
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  ASSERT_EQ(surface->format->BitsPerPixel, 8);
  ASSERT_NE(surface->format->palette, nullptr);
  ASSERT_EQ(surface->w, image.width());
  ASSERT_EQ(surface->h, image.height());
  ASSERT_EQ(surface->format->palette->ncolors, static_cast<int>(image.palette().size()));
  for (std::size_t i = 0; i < image.palette().size(); ++i) {
    const SDL_Color c = surface->format->palette->colors[i];
    EXPECT_EQ((Colour{c.r, c.g, c.b}), image.palette()[i]) << "palette entry " << i;
  }
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  int wrong = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) wrong += pixels[y * surface->pitch + x] != image.at(x, y);
  EXPECT_EQ(wrong, 0) << "pixels whose index changed";
}

// A PNG written by libpng's simple API, which packs small palettes into
// 1, 2 or 4 bits per pixel and writes truecolour as asked.
std::vector<std::uint8_t> simplePng(int width, int height, png_uint_32 format, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint8_t>& colormap, int entries) {
  png_image desc{};
  desc.version = PNG_IMAGE_VERSION;
  desc.width = width;
  desc.height = height;
  desc.format = format;
  desc.colormap_entries = entries;
  png_alloc_size_t size = 0;
  // The first call, with no buffer, only reports the size needed, and the second writes into a
  // buffer of that size. A row stride of 0 lets libpng work the stride out from width and format,
  // and truecolour formats pass no colormap.
  if (!png_image_write_to_memory(&desc, nullptr, &size, 0, pixels.data(), 0,
                                 colormap.empty() ? nullptr : colormap.data()))
    throw std::runtime_error(desc.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&desc, out.data(), &size, 0, pixels.data(), 0,
                                 colormap.empty() ? nullptr : colormap.data()))
    throw std::runtime_error(desc.message);
  out.resize(size);
  return out;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  // The most significant byte comes first, as PNG stores integers: 100000 = 0x000186A0 becomes 00
  // 01 86 A0.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The chunk checksum PNG uses (CRC-32, reflected polynomial 0xEDB88320).
std::uint32_t chunkCrc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // XORed in only for a set bit, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A good PNG whose header claims another size, its checksum made right again,
// so that only the size is wrong.
std::vector<std::uint8_t> claimingSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
  // The IHDR length sits at 8, its type at 12 and its data at 16, so width is at 16 and height at
  // 20. The CRC at 29 covers the 4 type bytes and 13 data bytes, 17 bytes from offset 12.
  constexpr std::size_t ihdr = 8;  // after the signature: length, "IHDR", 13 bytes, CRC
  putBigEndian(png, ihdr + 8, width);
  putBigEndian(png, ihdr + 12, height);
  putBigEndian(png, ihdr + 21, chunkCrc(png.data() + ihdr + 4, 17));
  return png;
}

// A good PNG with an ancillary chunk after its header that claims to hold
// about two gigabytes (and holds a few bytes): what a fuzzer found.
std::vector<std::uint8_t> withHugeChunk(std::vector<std::uint8_t> png) {
  // IHDR takes 4 + 4 + 13 + 4 = 25 bytes after the 8-byte signature. The inserted bytes are a
  // 4-byte length, the type sPLT and four zero bytes, far fewer than the length claims.
  constexpr std::ptrdiff_t afterIhdr = 8 + 25;
  const std::uint8_t chunk[] = {0x7e, 0x00, 0xfd, 0xff, 's', 'P', 'L', 'T', 0, 0, 0, 0};
  png.insert(png.begin() + afterIhdr, std::begin(chunk), std::end(chunk));
  return png;
}

std::string tempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("varnel_png2bmp_" + std::string(name));
  // Leftovers from earlier runs are removed first, so the file count checked later starts from an
  // empty folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace

TEST(Png2Bmp, KeepsPaletteAndIndicesThroughPngAndBmp) {
  // Odd widths exercise the 4-byte row padding of BMP.
  struct Case {
    int width, height, colours;
  };
  const Case cases[] = {{128, 64, 2}, {13, 5, 256}, {1, 1, 1}, {31, 17, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " with " + std::to_string(c.colours) +
                 " colours");
    const IndexedImage image = patterned(c.width, c.height, ramp(c.colours));
    const IndexedImage back = IndexedImage::decodePng(image.encodePng(), "memory.png");
    EXPECT_EQ(back.palette(), image.palette());
    EXPECT_EQ(back.pixels(), image.pixels());

    // The BMP is made from the decoded copy but checked against the original, so a loss in either
    // step fails the case.
    SDL_Surface* surface = loadBmp(back.encodeBmp());
    expectSameAsSurface(image, surface);
    SDL_FreeSurface(surface);
  }
}

TEST(Png2Bmp, ReadsPackedLowBitDepthPalettes) {
  const int width = 9, height = 4;
  for (int entries : {2, 4, 16}) {
    SCOPED_TRACE(std::to_string(entries) + " palette entries");
    std::vector<std::uint8_t> colormap;
    // Entry i is (i * 15, 0, 255 - i), so entry 1 is (15, 0, 254), and pixels take (i * 5) mod
    // entries. A width of 9 makes each packed row end part way through a byte at 1, 2 and 4 bits
    // per pixel.
    for (int i = 0; i < entries; ++i)
      colormap.insert(colormap.end(), {static_cast<std::uint8_t>(i * 15), 0, static_cast<std::uint8_t>(255 - i)});
    std::vector<std::uint8_t> pixels(width * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 5) % entries);
    const auto png = simplePng(width, height, PNG_FORMAT_RGB_COLORMAP, pixels, colormap, entries);

    const IndexedImage image = IndexedImage::decodePng(png, "packed.png");
    ASSERT_EQ(image.palette().size(), static_cast<std::size_t>(entries));
    EXPECT_EQ(image.pixels(), pixels);
    EXPECT_EQ(image.palette()[1], (Colour{15, 0, 254}));
  }
}

TEST(Png2Bmp, RefusesPicturesWithoutPaletteNamingTheFile) {
  struct Case {
    png_uint_32 format;
    const char* kind;
  };
  const Case cases[] = {
      {PNG_FORMAT_RGB, "truecolour"}, {PNG_FORMAT_RGBA, "truecolour with alpha"}, {PNG_FORMAT_GRAY, "grey"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::vector<std::uint8_t> pixels(4 * 4 * PNG_IMAGE_PIXEL_CHANNELS(c.format), 200);
    const auto png = simplePng(4, 4, c.format, pixels, {}, 0);
    try {
      IndexedImage::decodePng(png, "art/photo.png");
      FAIL() << "accepted a picture without a palette";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // rfind from position 0 only matches at the start, so the message must begin with the file's
      // name and a colon.
      EXPECT_EQ(message.rfind("art/photo.png: ", 0), 0u) << message;
      EXPECT_NE(message.find("indexed"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("found a ") + c.kind + " one"), std::string::npos) << message;
    }
  }
}

TEST(Png2Bmp, RefusesBrokenFiles) {
  const IndexedImage image = patterned(8, 8, ramp(4));
  std::vector<std::uint8_t> truncated = image.encodePng();
  truncated.resize(truncated.size() / 2);
  const std::vector<std::uint8_t> notPng = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
  // Half a file, a BMP header, no bytes and a missing path must each throw std::runtime_error
  // rather than yield an image.
  EXPECT_THROW(IndexedImage::decodePng(truncated, "cut.png"), std::runtime_error);
  EXPECT_THROW(IndexedImage::decodePng(notPng, "other.png"), std::runtime_error);
  EXPECT_THROW(IndexedImage::decodePng({}, "empty.png"), std::runtime_error);
  EXPECT_THROW(IndexedImage::readPng("/nonexistent/varnel.png"), std::runtime_error);
}

TEST(Png2Bmp, RefusesWhatClaimsMoreThanAPictureBeforeAllocatingIt) {
  const std::vector<std::uint8_t> good = patterned(8, 8, ramp(4)).encodePng();
  // Rewriting the true size with a fresh CRC still reads, so the refusals below come from the
  // claimed sizes and chunk length. Each refusal message must name its file.
  ASSERT_NO_THROW(IndexedImage::decodePng(claimingSize(good, 8, 8), "same.png"));
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"wide.png", claimingSize(good, 100000, 8)},
      {"huge.png", claimingSize(good, 100000, 100000)},
      {"chunk.png", withHugeChunk(good)},
  };
  for (const auto& c : cases) {
    try {
      IndexedImage::decodePng(c.bytes, c.name);
      ADD_FAILURE() << c.name << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
}

TEST(Png2Bmp, ToolConvertsAndFailsWithoutTouchingTheOutput) {
  const std::string dir = tempDir("tool");
  const std::string tool = std::string(VARNEL_BINARY_DIR) + "/tools/png2bmp/png2bmp";
  const IndexedImage image = patterned(20, 10, ramp(3));
  writeFileAtomically(dir + "/in.png", image.encodePng());

  // The output folder does not exist yet: the tool makes it.
  const std::string out = dir + "/sub/out.bmp";
  ASSERT_EQ(std::system((tool + " " + dir + "/in.png " + out).c_str()), 0);
  SDL_Surface* surface = loadBmp(readWholeFile(out));
  expectSameAsSurface(image, surface);
  SDL_FreeSurface(surface);

  // A refused input leaves the earlier output as it was, and no temp file.
  const auto before = readWholeFile(out);
  std::vector<std::uint8_t> rgb(4 * 4 * 3, 9);
  writeFileAtomically(dir + "/rgb.png", simplePng(4, 4, PNG_FORMAT_RGB, rgb, {}, 0));
  // Standard error is discarded so the expected refusal stays out of the test log; the tool must
  // exit non-zero.
  EXPECT_NE(std::system((tool + " " + dir + "/rgb.png " + out + " 2>/dev/null").c_str()), 0);
  EXPECT_EQ(readWholeFile(out), before);
  int files = 0;
  // Only out.bmp may remain in sub; a temporary file left by the refused write would raise the
  // count.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir + "/sub")) ++files;
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}
