// The same sources give the same data, byte for byte: the font and sound
// compilers run twice into fresh folders must agree with each other and with
// what the build put in data/.

#include "WholeFile.h"
#include "info/SoundInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Output {
  std::string tool;    // under the build's tools/
  std::string source;  // under the source tree
  std::string data;    // under data/
};

std::vector<Output> outputs() {
  std::vector<Output> list = {{"png2bmp/png2bmp", "assets/font/charset.png", "charset.bmp"}};
  for (const char* sound : SoundNames)
    list.push_back(
        {"sfx/sfx", std::string("assets/sounds/") + sound + ".sfx", std::string("sounds/") + sound + ".wav"});
  return list;
}

void build(const fs::path& into) {
  for (const Output& o : outputs()) {
    const std::string command = std::string(VARNEL_BINARY_DIR) + "/tools/" + o.tool + " " + VARNEL_SOURCE_DIR + "/" +
                                o.source + " " + (into / o.data).string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
}

}  // namespace

TEST(DataBuild, TwoBuildsOfFontAndSoundsGiveTheSameBytes) {
  const fs::path root = fs::temp_directory_path() / "varnel_reproducible";
  fs::remove_all(root);
  build(root / "first");
  build(root / "second");
  for (const Output& o : outputs()) {
    SCOPED_TRACE(o.data);
    const auto first = readWholeFile((root / "first" / o.data).string());
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readWholeFile((root / "second" / o.data).string()));
    EXPECT_EQ(first, readWholeFile("data/" + o.data)) << "data/ is not what its sources make";
  }
  fs::remove_all(root);
}

// A stage's Tiled file is its only source: the stage and map files in data/ are
// what stagec makes of the .tmj files and their tilesets alone, copied away from
// everything else in the repository.
TEST(DataBuild, StagesComeFromTheirTiledFilesAlone) {
  const fs::path root = fs::temp_directory_path() / "varnel_stages_alone";
  fs::remove_all(root);
  const fs::path sources = fs::path(VARNEL_SOURCE_DIR) / "assets" / "stages";
  fs::create_directories(root / "stages");
  fs::copy(sources / "tilesets", root / "stages" / "tilesets", fs::copy_options::recursive);
  int compiled = 0;
  for (const auto& file : fs::directory_iterator(sources)) {
    const std::string leaf = file.path().filename().string();
    if (file.path().extension() != ".tmj") continue;
    SCOPED_TRACE(leaf);
    fs::copy_file(file.path(), root / "stages" / leaf);
    const std::string name = file.path().stem().string();
    const fs::path out = root / (name + ".dat");
    const std::string command = std::string(VARNEL_BINARY_DIR) + "/tools/stagec/stagec " +
                                (name == "map" ? "map " : "stage ") + (root / "stages" / leaf).string() + " " +
                                out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto alone = readWholeFile(out.string());
    const auto built = readWholeFile("data/stages/" + name + ".dat");
    EXPECT_FALSE(alone.empty());
    EXPECT_TRUE(alone == built) << "data/stages/" << name << ".dat (" << built.size() << " bytes) is not what " << leaf
                                << " makes (" << alone.size() << " bytes)";
    ++compiled;
  }
  EXPECT_GT(compiled, 1) << "no stage sources found in " << sources;
  fs::remove_all(root);
}
