// stagec: the stage tools. Compiles stages and the world map drawn in Tiled
// into the files the game reads, checks them for the mistakes a designer
// makes, draws overview pictures for review, draws the icon tilesets that
// spawn codes and map markers are painted with, and prints the codes' table.

#include "IconSheet.h"
#include "core/AtomicFile.h"
#include "core/Picture.h"
#include "core/PicturePng.h"
#include "core/TraceLog.h"
#include "stage/MapFile.h"
#include "MapChecker.h"
#include "OverlayCover.h"
#include "OverviewRenderer.h"
#include "SpawnTable.h"
#include "StageChecker.h"
#include "StageCompiler.h"
#include "ToolMain.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// The stem must be exactly "map", so map.tmj and map.dat qualify but worldmap.tmj does not, unless
// --map forces it.
bool isWorldMap(const std::string& path, bool forced) { return forced || std::filesystem::path(path).stem() == "map"; }

// Reads a built .dat with the game's own reader; its trace lines are the
// game's business, not the checker's, so they are kept off the terminal.
StageFile readData(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) throw std::runtime_error(path + ": cannot open the file");
  // Held until the function returns, so it covers stage.read.
  const TraceLog::Redirect quiet(nullptr);
  StageFile stage;
  stage.read(file);
  std::fclose(file);
  return stage;
}

// Takes the digits after "stage" in the stem: stage12.dat gives 12, while a bare "stage", a stem
// with any non-digit after it, or one not starting with "stage" gives nothing.
std::optional<int> stageNumberOf(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  if (stem.rfind("stage", 0) != 0 || stem.size() == 5) return std::nullopt;
  for (std::size_t i = 5; i < stem.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return std::nullopt;
  return std::stoi(stem.substr(5));
}

// Compiles (for a .tmj) or reads (for a .dat) one file and checks it.
// Returns the report; `stage` or `map` receives the result.
Report compileAndCheck(const std::string& path, bool worldMap, CompiledStage& stage, StageFile& map) {
  Report report;
  // Any extension but .dat is taken as a Tiled source and goes to TiledMap::load, which throws
  // TiledMap::Error for a file it cannot read.
  const bool source = std::filesystem::path(path).extension() != ".dat";
  if (worldMap) {
    if (source)
      map = StageCompiler::compileWorldMap(TiledMap::load(path), report);
    else
      map = readData(path);
    // Checks run only on an error-free compile or read; the one-screen rule also guards the
    // screens.front() reads in MapChecker here and in main.
    if (report.errors() == 0) {
      if (map.screens.size() != 1)
        report.error(Report::Check::Source, {},
                     "a world map holds exactly one screen, this one holds " + std::to_string(map.screens.size()));
      else
        MapChecker(map.screens.front()).run(report);
    }
    return report;
  }
  if (source) {
    const TiledMap tiled = TiledMap::load(path);
    stage = StageCompiler::compileStage(tiled, report);
    // Measured from the Tiled source, so only .tmj input gets it.
    stage.overlayHides = OverlayCover::measure(tiled);
  } else {
    stage.file = readData(path);
    // A built file's number comes from its name, stage7.dat giving 7; -1 when the name has no
    // number.
    stage.number = stageNumberOf(path).value_or(-1);
  }
  if (report.errors() == 0) StageChecker(stage).run(report);
  return report;
}

// Prints the findings under the tool's name and the file, and makes the report an exit status: 1
// for any error, 0 when there are only warnings or none.
int finish(const Report& report, const std::string& path) {
  report.print(std::cerr, "stagec", path);
  return report.errors() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "stagec: the stage tools of Varnel - The Hollow Ember.\n"
      "Stages and the world map are drawn in Tiled (JSON maps, .tmj; see assets/stages/README.md).\n"
      "Findings go to standard error as stagec: FILE: WHERE: error|warning: WHAT; any error makes stagec\n"
      "exit non-zero and leaves the output untouched. Outputs are written to a temporary file\n"
      "and renamed into place."};
  // Exactly one subcommand must be given, so exactly one of the parsed() branches below runs.
  app.require_subcommand(1);

  // The subcommands share these variables; only the chosen one fills them.
  std::string input, output, spritesDir;
  bool forceMap = false;
  std::vector<std::string> inputs;

  CLI::App* stage = app.add_subcommand("stage",
                                       "Compile a stage: reads STAGE.tmj (and its .tsj tilesets), checks it, "
                                       "writes OUTPUT.dat (the game's stage file).");
  stage->add_option("STAGE.tmj", input, "the stage drawn in Tiled")->required()->check(CLI::ExistingFile);
  stage->add_option("OUTPUT.dat", output, "the stage file to write, e.g. data/stages/stage3.dat")->required();

  CLI::App* map = app.add_subcommand("map",
                                     "Compile the world map: reads MAP.tmj, checks it, writes OUTPUT.dat "
                                     "(data/stages/map.dat).");
  map->add_option("MAP.tmj", input, "the world map drawn in Tiled")->required()->check(CLI::ExistingFile);
  map->add_option("OUTPUT.dat", output, "the map file to write")->required();

  CLI::App* check = app.add_subcommand(
      "check",
      "Check stages and world maps without writing anything: Tiled sources (.tmj) or built files (.dat). "
      "A file whose name is map.* is taken as the world map.");
  check->add_option("FILES", inputs, "files to check")->required()->check(CLI::ExistingFile);
  check->add_flag("--map", forceMap, "take every file as a world map");

  CLI::App* overview = app.add_subcommand(
      "overview",
      "Draw a review picture: reads STAGE.tmj (or MAP.tmj), its tilesets' pictures and the built sprite "
      "sheets, writes OUTPUT.png with every screen on its grid, one panel per grid layer.");
  overview->add_option("SOURCE.tmj", input, "the stage or world map drawn in Tiled")
      ->required()
      ->check(CLI::ExistingFile);
  overview->add_option("OUTPUT.png", output, "the picture to write")->required();
  overview->add_option("--sprites", spritesDir,
                       "folder of the built sprite sheets (data/sprites); without it, "
                       "spawns are drawn as their icons");
  overview->add_flag("--map", forceMap, "take the source as the world map");

  std::string iconDir;
  CLI::App* icons = app.add_subcommand(
      "icons",
      "Draw the icon tilesets: writes DIR/spawns.png, DIR/spawns.tsj, DIR/markers.png and DIR/markers.tsj "
      "(one icon per spawn code and per map marker code).");
  icons->add_option("DIR", iconDir, "folder to write into, e.g. assets/stages/tilesets")->required();

  CLI::App* legend = app.add_subcommand(
      "legend",
      "Print the table of spawn codes, in Markdown, as assets/stages/README.md shows it (the game's own "
      "table; a test holds the README to it).");

  return runTool("stagec", app, argc, argv, [&] {
    if (stage->parsed() || map->parsed()) {
      CompiledStage compiled;
      StageFile world;
      const bool isMap = map->parsed();
      // Only the variable matching the mode is filled: world for the map, compiled for a stage.
      const Report report = compileAndCheck(input, isMap, compiled, world);
      // On any error nothing is written, so an existing output file stays as it was.
      if (report.errors() == 0 && isMap) {
        MapFile file;
        file.name = world.name;
        const StageScreen& screen = world.screens.front();
        // The map's single screen is copied cell by cell into MapFile's three planes, the screen's
        // spawn plane becoming the marker plane; StageScreen::index turns (column, row) into the
        // flat position.
        for (int c = 0; c < MapFile::Columns; ++c)
          for (int r = 0; r < MapFile::Rows; ++r) {
            const std::size_t i = static_cast<std::size_t>(StageScreen::index(c, r));
            file.at(MapFile::Base, c, r) = screen.base[i];
            file.at(MapFile::Overlay, c, r) = screen.overlay[i];
            file.at(MapFile::Marker, c, r) = screen.spawn[i];
          }
        writeFileAtomically(output, file.encode());
      } else if (report.errors() == 0) {
        writeFileAtomically(output, compiled.file.encode());
      }
      return finish(report, input);
    }
    if (check->parsed()) {
      // Every file is checked, even after a failure; an exception from loading or reading is
      // reported and counted like a failed report, and any failure makes the exit status 1.
      int failed = 0;
      for (const std::string& path : inputs) {
        // Fresh per file, so no result carries over from the previous one.
        CompiledStage compiled;
        StageFile world;
        try {
          failed += finish(compileAndCheck(path, isWorldMap(path, forceMap), compiled, world), path);
        } catch (const std::exception& e) {
          toolError("stagec", e.what());
          ++failed;
        }
      }
      return failed == 0 ? 0 : 1;
    }
    if (overview->parsed()) {
      // Unlike check, overview always compiles from the Tiled source, even for a name ending in
      // .dat.
      const TiledMap source = TiledMap::load(input);
      Report report;
      OverviewRenderer renderer(source, spritesDir);
      SDL_Surface* picture = nullptr;
      if (isWorldMap(input, forceMap)) {
        const StageFile world = StageCompiler::compileWorldMap(source, report);
        if (report.errors() == 0) picture = renderer.renderWorldMap(world.screens.front());
      } else {
        const CompiledStage compiled = StageCompiler::compileStage(source, report);
        if (report.errors() == 0) picture = renderer.renderStage(compiled);
      }
      // picture stays null after a compile error, so no PNG is written; the report is still
      // printed and decides the status.
      if (picture) {
        savePicturePng(picture, output);
        SDL_FreeSurface(picture);
      }
      return finish(report, input);
    }
    if (legend->parsed()) {
      // Prints the game's own code table, so it cannot fail on input.
      std::cout << spawns::markdownTable();
      return 0;
    }
    if (icons->parsed()) {
      namespace fs = std::filesystem;
      const fs::path dir(iconDir);
      // Each tileset is given its picture's bare file name, which is resolved against the .tsj's
      // own folder, so each pair must stay together in DIR.
      writeFileAtomically((dir / "spawns.png").string(), IconSheet::spawnIcons().encodePng());
      writeFileAtomically((dir / "markers.png").string(), IconSheet::markerIcons().encodePng());
      writeFileAtomically((dir / "spawns.tsj").string(), IconSheet::spawnTileset("spawns.png"));
      writeFileAtomically((dir / "markers.tsj").string(), IconSheet::markerTileset("markers.png"));
      return 0;
    }
    // Only reached if none of the five branches matched, which the one-subcommand rule rules out;
    // the lambda still needs a status.
    return 0;
  });
}
