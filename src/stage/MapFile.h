#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "stage/StageScreen.h"

class StageFile;

// The world map file: the stage file's chunk layout with a single screen
// record, whose spawn layer holds the map's markers. The map scene reads it
// at start-up; tools and tests write it.
class MapFile {
 public:
  static constexpr int Columns = StageScreen::Columns;
  static constexpr int Rows = StageScreen::Rows;
  static constexpr int LayerSize = StageScreen::Cells;
  static constexpr int LayersSize = 3 * LayerSize;
  enum Layer : int { Base = 0, Overlay = 1, Marker = 2 };
  // Marker code of the walker's start cell.
  static constexpr uint8_t StartMarker = 1;

  enum class ReadResult {
    Complete,   // read up to FEND
    Truncated,  // the file ended before FEND; `layers` holds the last whole record read, if any
    Missing,    // the file could not be opened
  };

  // Base, overlay and marker layers, each stored column by column.
  std::array<uint8_t, LayersSize> layers{};
  // True once a DATA record's three layers were read whole.
  bool hasLayers = false;
  // Written into HEAD; the map reader passes over it.
  std::string name = "world map";

  static constexpr int index(Layer layer, int column, int row) {
    return LayerSize * layer + StageScreen::index(column, row);
  }
  uint8_t at(Layer layer, int column, int row) const { return layers[index(layer, column, row)]; }
  uint8_t& at(Layer layer, int column, int row) { return layers[index(layer, column, row)]; }

  // Reads the file chunk by chunk, printing "Current chunk:%s\n" for every
  // tag. A DATA chunk always holds exactly one record here; a later one
  // replaces the layers. The end of the file stops reading wherever it falls,
  // and a record cut short leaves the layers as they were.
  ReadResult read(const std::string& path);
  ReadResult read(std::FILE* file);

  // The walker's start: in each column the first row holding the start
  // marker; the rightmost such column wins. False when no cell has it.
  bool findStart(int& column, int& row) const;

  // A well-formed file: HEAD (name, one screen), one DATA record with these
  // layers and no paths, FEND.
  std::vector<uint8_t> encode() const;
  // Writes encode() to `path` atomically; false with `error` set on failure.
  bool write(const std::string& path, std::string& error) const;

 private:
  // The map as the one-screen stage file it is stored as.
  StageFile toStageFile() const;
};
