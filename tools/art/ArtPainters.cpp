/*
 * Turns a manifest row into its painted picture. paintRow sends each ArtId to one painter
 * function, and ArtPainters::paint checks the result against the width and height the manifest
 * records for that row before returning it. Both kinds of failure throw with a message that begins
 * with the row's source path, so the error names the file.
 */
#include "ArtPainters.h"

#include "FigurePainter.h"
#include "IconPainter.h"
#include "MapPainter.h"
#include "PicturePainter.h"
#include "SpritePainter.h"
#include "TilesetPainter.h"

#include <stdexcept>
#include <string>

namespace {

// The player's pictures keep the names the data format fixes:
// sprites/till.png (FigurePainter::playerSheet), sprites/till_map.png
// (MapPainter::walker) and pictures/till*.png (the story and ending
// pictures) are all Varnel.
Canvas paintRow(ArtId id) {
  // The switch has no default, so Charset and any id outside the listed cases leave it and reach
  // the throw below.
  switch (id) {
    case ArtId::Outdoors: return TilesetPainter::outdoors().canvas;
    case ArtId::Indoors: return TilesetPainter::indoors().canvas;
    case ArtId::Base: return TilesetPainter::base().canvas;
    case ArtId::MapTiles: return MapPainter::tiles().canvas;
    case ArtId::MapWalker: return MapPainter::walker();
    case ArtId::Player: return FigurePainter::playerSheet();
    case ArtId::Soldiers: return FigurePainter::soldierSheet();
    case ArtId::Robots: return SpritePainter::robots();
    case ArtId::Items: return SpritePainter::items();
    case ArtId::Misc: return SpritePainter::misc();
    case ArtId::Effects: return SpritePainter::effects();
    case ArtId::Splash: return PicturePainter::splash();
    case ArtId::Title: return PicturePainter::title();
    case ArtId::War: return PicturePainter::war();
    case ArtId::Resistance: return PicturePainter::resistance();
    case ArtId::SetOut: return PicturePainter::setOut();
    case ArtId::DataDisk: return PicturePainter::dataDisk();
    case ArtId::Radio: return PicturePainter::radio();
    case ArtId::Running: return PicturePainter::running();
    case ArtId::Icon: return IconPainter::icon(64);
    case ArtId::Charset: break;
  }
  throw std::logic_error(std::string(artFile(id).source) + ": no painter for this picture");
}

}  // namespace

Canvas ArtPainters::paint(ArtId id) {
  const ArtFile& file = artFile(id);
  Canvas canvas = paintRow(id);
  // A canvas that differs in either dimension is rejected rather than returned. The message gives
  // the painted size first, then the manifest size, each as width x height.
  if (canvas.width() != file.width || canvas.height() != file.height)
    throw std::runtime_error(std::string(file.source) + ": painted " + std::to_string(canvas.width()) + " x " +
                             std::to_string(canvas.height()) + ", the manifest says " + std::to_string(file.width) +
                             " x " + std::to_string(file.height));
  return canvas;
}
