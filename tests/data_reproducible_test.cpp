// The same sources give the same data, byte for byte: the font and sound
// compilers run twice into fresh folders must agree with each other and with
// what the build put in data/.

#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Output {
    std::string tool;   // under the build's tools/
    std::string source; // under the source tree
    std::string data;   // under data/
};

std::vector<Output> outputs()
{
    std::vector<Output> list = {{"png2bmp/png2bmp", "assets/font/charset.png", "charset.bmp"}};
    for (const char* sound : {"beep", "fire", "impact", "item", "enemy_hit", "enemy_critical", "player_hit",
                              "jingle", "lownoise", "explosion"})
        list.push_back({"sfx/sfx", std::string("assets/sounds/") + sound + ".sfx",
                        std::string("sounds/") + sound + ".wav"});
    return list;
}

void build(const fs::path& into)
{
    for (const Output& o : outputs()) {
        const std::string command = std::string(VARNEL_BINARY_DIR) + "/tools/" + o.tool + " " +
                                    VARNEL_SOURCE_DIR + "/" + o.source + " " + (into / o.data).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
}

} // namespace

TEST(DataBuild, TwoBuildsOfFontAndSoundsGiveTheSameBytes)
{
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
