/*
 * Holds an 8-bit palette image and moves it between memory and files. decodePng reads PNG bytes
 * through libpng into an IndexedImage and refuses anything that is not palettized or that uses a
 * colour past its palette. encodePng writes the image back as an 8-bit palettized PNG, and
 * encodeBmp builds an uncompressed 8-bit BMP by hand. The libpng work runs in small helpers that
 * call setjmp, while the public methods own every object with a destructor and turn a failed
 * longjmp into a runtime_error carrying libpng's message. Pixels are stored row by row, top row
 * first, one palette index per byte.
 */
#include "IndexedImage.h"

#include "WholeFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <png.h>

// Every pixel starts at index 0, the palette's first colour; with at most 256 palette entries
// every index fits the single byte each pixel holds.
IndexedImage::IndexedImage(int width, int height, std::vector<Colour> palette)
    : width_(width),
      height_(height),
      palette_(std::move(palette)),
      pixels_(static_cast<std::size_t>(width) * height, 0) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("IndexedImage: size must be positive");
  if (palette_.empty() || palette_.size() > 256)
    throw std::invalid_argument("IndexedImage: a palette holds 1 to 256 colours");
}

namespace {

// libpng reports errors by longjmp. The functions that call setjmp keep only
// plain pointers and integers in their own frames, so jumping back to them
// skips no destructor; everything with one lives in the caller.
struct PngError {
  // Zeroed so the message is a valid empty string if libpng fails without giving one.
  char message[256] = {};
};

// Installed as libpng's error callback: copies the message, cut to 255 characters, into the
// caller's PngError and jumps back to the setjmp in decodeIndexed or encodeIndexed.
void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngError*>(png_get_error_ptr(png));
  std::snprintf(error->message, sizeof error->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors stop decoding or encoding.
void onPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position;
};

// Feeds libpng from the byte vector. Comparing count with the bytes left, instead of adding it to
// position, cannot overflow because position never passes size; a short file raises a libpng error
// instead of reading past the end.
void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position) png_error(png, "file ends too early");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// Appends encoded bytes to the vector given as the io pointer; flushNothing pairs with it because
// there is no stream to flush.
void writeToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

// Filled by decodeIndexed but living in decodePng's frame, so its vectors are freed normally even
// after a longjmp.
struct DecodedPng {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int colourType = 0;
  std::vector<IndexedImage::Colour> palette;
  std::vector<std::uint8_t> pixels;
  std::vector<png_bytep> rows;
};

// Returns false with the message in `error` on failure. A picture that is
// not indexed returns true with its colour type set, for the caller to refuse.
constexpr png_uint_32 MaxPngSide = 4096;

// A picture wider or taller than MaxPngSide is refused inside png_read_info, through the limits
// decodePng sets beforehand.
bool decodeIndexed(png_structp png, png_infop info, MemoryReader* reader, DecodedPng* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, readFromMemory);
  png_read_info(png, info);
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  out->colourType = png_get_color_type(png, info);
  if (out->colourType != PNG_COLOR_TYPE_PALETTE) return true;

  png_colorp entries = nullptr;
  int count = 0;
  // An indexed picture must carry a PLTE chunk with at least one entry.
  if (png_get_PLTE(png, info, &entries, &count) != PNG_INFO_PLTE || count <= 0)
    png_error(png, "indexed PNG without a palette");
  out->palette.resize(count);
  for (int i = 0; i < count; ++i) out->palette[i] = {entries[i].red, entries[i].green, entries[i].blue};

  // One byte per pixel whatever the stored bit depth; the transparency
  // chunk is left aside (the game keys its pictures by colour).
  png_set_packing(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // After packing, a row must be exactly one byte per pixel; any other layout is refused instead
  // of being copied wrongly.
  if (png_get_rowbytes(png, info) != out->width) png_error(png, "unexpected row layout");
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  out->rows.resize(out->height);
  for (png_uint_32 y = 0; y < out->height; ++y)
    out->rows[y] = out->pixels.data() + static_cast<std::size_t>(y) * out->width;
  png_read_image(png, out->rows.data());
  png_read_end(png, nullptr);
  return true;
}

bool encodeIndexed(png_structp png, png_infop info, const IndexedImage* image, png_colorp palette, png_bytep* rows,
                   std::vector<std::uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeToVector, flushNothing);
  // The output depends only on the pixels and the palette, so the same image always encodes to the
  // same bytes.
  png_set_compression_level(png, 9);
  // Always 8 bits per pixel and no interlacing; no transparency or other extra chunk is set, so
  // only header, palette and pixel data are written.
  png_set_IHDR(png, info, image->width(), image->height(), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(image->palette().size()));
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Only reached for colour types other than palette, so the palette case needs no name.
const char* colourTypeName(int type) {
  switch (type) {
    case PNG_COLOR_TYPE_GRAY: return "grey";
    case PNG_COLOR_TYPE_GRAY_ALPHA: return "grey with alpha";
    case PNG_COLOR_TYPE_RGB: return "truecolour";
    case PNG_COLOR_TYPE_RGB_ALPHA: return "truecolour with alpha";
    default: return "unknown";
  }
}

// Little-endian, as BMP headers require: low byte first.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// putU32(0x12345678) writes the bytes 78 56 34 12.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  putU16(out, value & 0xFFFF);
  putU16(out, value >> 16);
}

}  // namespace

IndexedImage IndexedImage::readPng(const std::string& path) { return decodePng(readWholeFile(path), path); }

IndexedImage IndexedImage::decodePng(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  // The eight-byte signature check runs before libpng is set up, so short or foreign files get a
  // plain message.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) throw std::runtime_error(name + ": not a PNG file");

  PngError error;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::runtime_error(name + ": out of memory");
  }
  // Our pictures are a few hundred pixels a side: refuse what claims far more
  // before we allocate for it. Only the header, palette and pixels are read;
  // every other chunk is skipped unread, so a forged chunk length cannot make
  // libpng ask for gigabytes.
  png_set_user_limits(png, MaxPngSide, MaxPngSide);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  DecodedPng decoded;
  // Whether decoding worked or not, the libpng structs are destroyed before any exception is
  // thrown.
  const bool ok = decodeIndexed(png, info, &reader, &decoded);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw std::runtime_error(name + ": broken PNG: " + error.message);
  if (decoded.colourType != PNG_COLOR_TYPE_PALETTE)
    throw std::runtime_error(name + ": expected an indexed (palettized) PNG, found a " +
                             colourTypeName(decoded.colourType) + " one; save it with a colour palette");

  IndexedImage image(static_cast<int>(decoded.width), static_cast<int>(decoded.height), std::move(decoded.palette));
  for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
    // PLTE may list fewer colours than a byte can index; a pixel using index 20 with a 16-colour
    // palette is reported with its x and y.
    if (decoded.pixels[i] >= image.palette_.size()) {
      throw std::runtime_error(name + ": pixel (" + std::to_string(i % decoded.width) + ", " +
                               std::to_string(i / decoded.width) + ") uses colour " +
                               std::to_string(decoded.pixels[i]) + " but the palette has " +
                               std::to_string(image.palette_.size()) + " entries");
    }
  }
  // Replaces the constructor's zero-filled pixels with the decoded ones, all checked against the
  // palette above.
  image.pixels_ = std::move(decoded.pixels);
  return image;
}

std::vector<std::uint8_t> IndexedImage::encodePng() const {
  std::vector<png_color> palette;
  for (const Colour& c : palette_) palette.push_back({c.r, c.g, c.b});
  std::vector<png_bytep> rows(height_);
  // libpng takes non-const rows but only reads them when writing.
  auto* base = const_cast<std::uint8_t*>(pixels_.data());
  for (int y = 0; y < height_; ++y) rows[y] = base + static_cast<std::size_t>(y) * width_;

  PngError error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("PNG encoder: out of memory");
  }
  std::vector<std::uint8_t> out;
  // Handing everything over as pointers keeps encodeIndexed's frame free of destructors across the
  // longjmp.
  const bool ok = encodeIndexed(png, info, this, palette.data(), rows.data(), &out);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw std::runtime_error(std::string("PNG encoder: ") + error.message);
  return out;
}

std::vector<std::uint8_t> IndexedImage::encodeBmp() const {
  constexpr std::uint32_t fileHeaderSize = 14;
  constexpr std::uint32_t infoHeaderSize = 40;
  constexpr std::uint32_t pixelsPerMetre = 2835;                                // 72 dpi, what paint programs expect
  // Width rounded up to a multiple of four: 13 pixels give a 16-byte stride with 3 padding bytes.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width_) + 3) & ~3u;  // rows pad to 4 bytes
  const std::uint32_t colours = static_cast<std::uint32_t>(palette_.size());
  // Pixels start after both headers and four bytes per palette entry: 14 + 40 + 1024 = 1078 for a
  // full 256-colour palette.
  const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * colours;
  const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height_);

  std::vector<std::uint8_t> out;
  out.reserve(pixelOffset + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  putU32(out, pixelOffset + pixelBytes);
  putU32(out, 0);  // two reserved words
  putU32(out, pixelOffset);

  putU32(out, infoHeaderSize);
  putU32(out, static_cast<std::uint32_t>(width_));
  putU32(out, static_cast<std::uint32_t>(height_));  // positive height: rows stored bottom-up
  putU16(out, 1);                                    // planes
  putU16(out, 8);                                    // bits per pixel
  putU32(out, 0);                                    // no compression
  putU32(out, pixelBytes);
  putU32(out, pixelsPerMetre);
  putU32(out, pixelsPerMetre);
  putU32(out, colours);  // colours used: exactly the palette's entries
  putU32(out, colours);  // colours important

  // Palette entries are stored blue, green, red and a zero byte.
  for (const Colour& c : palette_) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // Bottom row written first to match the positive height, each row padded with zeros up to the
  // stride.
  for (int y = height_ - 1; y >= 0; --y) {
    const std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    out.insert(out.end(), row, row + width_);
    out.insert(out.end(), stride - static_cast<std::uint32_t>(width_), 0);
  }
  return out;
}
