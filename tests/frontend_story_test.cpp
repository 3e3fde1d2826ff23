// The intro and the ending: one page scheme, told apart by their pages, their
// next scene and whether Start skips.
#include <cstring>
#include <span>

#include "frontend_fixture.h"
#include "scenes/Ending.h"
#include "scenes/Intro.h"
#include "scenes/StoryText.h"

namespace {

// One row for each scene built on the shared page scheme; startSkips says whether Start ends that
// scene at once.
struct Story {
  const char* name;
  SceneId scene;
  std::span<const StoryPage> pages;
  SceneId next;
  bool startSkips;
};
// The intro leads to the map and the ending to the results; only the intro can be skipped.
const Story Stories[] = {
    {"Intro", SceneId::Intro, story::IntroPages, SceneId::Map, true},
    {"Ending", SceneId::Ending, story::EndingPages, SceneId::Results, false},
};

// The pictures' upper part, above the credits' row 15 and the story's row 18.
constexpr SDL_Rect PictureArea{32, 48, 192, 72};

// Both story scenes are the same StoryPages type, so one fixture reads page and timer state for
// either.
struct StoryScene : Frontend {
  StoryPages& pages() { return scene<StoryPages>(); }

  // The texts a page is expected to draw, in order.
  static std::vector<FrameTrace::Text> linesOf(const StoryPage& page) {
    // Slots with a null text draw nothing, so they are left out of the expected list.
    std::vector<FrameTrace::Text> lines;
    for (const StoryLine& line : page.lines)
      if (line.text) lines.push_back({line.cellX, line.cellY, line.text});
    return lines;
  }
  // A size mismatch fails at once, so an extra or missing line fails just as a moved or changed
  // one does.
  static bool sameTexts(const std::vector<FrameTrace::Text>& a, const std::vector<FrameTrace::Text>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].cellX != b[i].cellX || a[i].cellY != b[i].cellY || a[i].text != b[i].text) return false;
    return true;
  }
};

TEST_F(StoryScene, PagesTurnByThemselvesAfter420Frames) {
  for (const Story& s : Stories) {
    SCOPED_TRACE(s.name);
    enter(s.scene);
    // The ending ignores Start, so it is held there throughout.
    if (s.startSkips)
      hold({});
    else
      hold({Button::Start});
    const int pageCount = static_cast<int>(s.pages.size());
    int requestedAt = 0;
    // The bound allows one page past the last, covering the blank page on which the next scene is
    // requested; the loop ends on that request.
    for (int update = 1; update <= 421 * (pageCount + 1) && !requestedAt; ++update) {
      game.runFrame();
      // Each page lasts 421 updates, with its timer running 0 to 420. Update 421 gives page 1 at
      // timer 0, and update 842 gives page 2 at timer 0.
      const int page = update / 421;  // the page turned to on update 421k
      const int timer = update % 421;
      ASSERT_EQ(pages().page(), page) << "update " << update;
      ASSERT_EQ(pages().pageTimer(), timer) << "update " << update;
      if (game.pendingScene() != 0) requestedAt = update;
      if (page < pageCount) {
        // Text shows from the 21st frame of each page, when the timer reaches 21.
        const bool textTime = timer > 20;
        ASSERT_TRUE(sameTexts(trace.texts, textTime ? linesOf(s.pages[page]) : std::vector<FrameTrace::Text>{}))
            << "update " << update;
      } else {
        ASSERT_TRUE(trace.texts.empty()) << "the page after the last is blank";
      }
      // The music from the first page's 21st frame on, and never before.
      ASSERT_EQ(game.currentMusic(), update > 20 ? MusicIntro : MusicNone) << "update " << update;
    }
    // The request comes on the 21st frame of the blank page: 421 × 6 + 21 = 2547 for the six intro
    // pages, and 421 × 9 + 21 = 3810 for the nine ending pages.
    EXPECT_EQ(requestedAt, 421 * pageCount + 21);
    EXPECT_EQ(game.pendingScene(), static_cast<int>(s.next));
    hold({});
    // Twenty frames cover the transition to the next scene.
    for (int i = 0; i < 20; ++i) game.runFrame();
    EXPECT_STREQ(sceneName(), s.next == SceneId::Map ? "Map" : "Results");
  }
}

TEST_F(StoryScene, PictureShowsOnceItsTimerPassesTwentyAndRestartsAfterPagesOneAndThree) {
  for (const Story& s : Stories) {
    SCOPED_TRACE(s.name);
    enter(s.scene);
    hold({Button::Fire});  // a page every 31 frames
    std::vector<int> restartedLeaving;
    int previousPage = 0;
    int previousTimer = 0;
    // The loop runs until a scene is requested, which ends the story under held Fire.
    while (game.pendingScene() == 0) {
      game.runFrame();
      const int page = pages().page();
      const int timer = pages().pictureTimer();
      // The blank page past the end and any page with a negative picture index have no picture.
      const bool hasPicture = page < static_cast<int>(s.pages.size()) && s.pages[page].picture >= 0;
      // The picture counts as shown when the picture area is not all black.
      const bool shown = !uniform(PictureArea, Black);
      ASSERT_EQ(shown, hasPicture && timer > 20) << "page " << page << ", picture timer " << timer;
      // The picture timer normally rises by one each frame; any other step must be a restart to 1
      // on a frame where the page advanced.
      if (timer != previousTimer + 1) {
        ASSERT_EQ(timer, 1);
        ASSERT_EQ(page, previousPage + 1) << "the timer restarts only on a turning frame";
        restartedLeaving.push_back(previousPage);
      }
      previousPage = page;
      previousTimer = timer;
    }
    // Only leaving pages 1 and 3 restarts the picture timer; every other turn keeps it running.
    EXPECT_EQ(restartedLeaving, (std::vector<int>{1, 3}));
  }
}

TEST_F(StoryScene, FirstPictureAndTextWaitTwentyFrames) {
  for (const Story& s : Stories) {
    SCOPED_TRACE(s.name);
    enter(s.scene);
    hold({});
    for (int update = 1; update <= 20; ++update) {
      game.runFrame();
      // For the first 20 updates the whole screen is black: no picture and no text.
      ASSERT_TRUE(screenIs(Black)) << "update " << update;
    }
    game.runFrame();
    EXPECT_FALSE(uniform(PictureArea, Black));
    EXPECT_TRUE(sameTexts(trace.texts, linesOf(s.pages[0])));
  }
}

TEST_F(StoryScene, HoldingFireShowsEachTextForTenFrames) {
  for (const Story& s : Stories) {
    SCOPED_TRACE(s.name);
    enter(s.scene);
    hold({Button::Fire});
    const int pageCount = static_cast<int>(s.pages.size());
    int textFrames = 0;
    int update = 0;
    while (game.pendingScene() == 0 && update < 1000) {
      game.runFrame();
      ++update;
      textFrames += !trace.texts.empty();
    }
    // With Fire held each page takes 31 updates, and the blank page asks for the next scene on its
    // 21st. The six intro pages give 207 updates.
    EXPECT_EQ(update, 31 * pageCount + 21);
    // Text shows on timers 21 to 30 of each 31-update page, which is 10 frames per page.
    EXPECT_EQ(textFrames, 10 * pageCount);
    EXPECT_EQ(game.pendingScene(), static_cast<int>(s.next));
  }
}

TEST_F(StoryScene, StartSkipsTheIntroAtOnceButNotTheEnding) {
  enter(SceneId::Intro);
  hold({Button::Start});
  game.runFrame();
  EXPECT_EQ(game.pendingScene(), static_cast<int>(SceneId::Map)) << "on the intro's first frame";
  EXPECT_EQ(game.currentMusic(), MusicNone) << "no music before a page's 21st frame";
  for (int i = 0; i < 20; ++i) game.runFrame();
  EXPECT_STREQ(sceneName(), "Map");

  // The ending with Start held throughout is the same as without: covered
  // frame by frame in PagesTurnByThemselvesAfter420Frames. Here: Start with
  // Fire still pages, and never leaves early.
  enter(SceneId::Ending);
  // Holding Fire turns a page after 31 frames, so 40 frames reach page 1; the held Start must not
  // end the ending meanwhile.
  hold({Button::Start, Button::Fire});
  for (int i = 0; i < 40; ++i) game.runFrame();
  EXPECT_EQ(pages().page(), 1);
  EXPECT_EQ(game.pendingScene(), 0);
}

TEST(StoryWords, EveryLineFitsItsPlaceOnTheScreen) {
  struct Layout {
    const char* name;
    std::span<const StoryPage> pages;
    int storyPages;
    int lineLength;
    std::vector<int> lineCounts;
  };
  // The intro has 6 pages, all of them story. The ending has 9 pages: 5 story pages and then 4
  // credit pages.
  const Layout layouts[] = {
      {"Intro", story::IntroPages, 6, story::IntroLineLength, {2, 3, 3, 4, 4, 4}},
      {"Ending", story::EndingPages, 5, story::EndingLineLength, {2, 3, 3, 4, 2, 2, 2, 2, 1}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    ASSERT_EQ(l.pages.size(), l.lineCounts.size());
    for (size_t p = 0; p < l.pages.size(); ++p) {
      SCOPED_TRACE(p);
      int count = 0;
      for (const StoryLine& line : l.pages[p].lines) {
        if (!line.text) continue;
        SCOPED_TRACE(line.text);
        const int length = static_cast<int>(std::strlen(line.text));
        EXPECT_GE(line.cellX, 0);
        // The screen is 32 text columns by 30 rows, so a line must end by column 32.
        EXPECT_LE(line.cellX + length, 32);
        EXPECT_TRUE(line.cellY >= 0 && line.cellY < 30);
        for (const char* c = line.text; *c; ++c) EXPECT_FALSE(*c >= 'a' && *c <= 'z') << "upper case only";
        // Story pages put their lines at column 2, one row each from row 18 down, within the
        // scene's line length and with a red channel of 255.
        if (static_cast<int>(p) < l.storyPages) {
          EXPECT_EQ(line.cellX, 2);
          EXPECT_EQ(line.cellY, 18 + count);
          EXPECT_LE(length, l.lineLength);
          EXPECT_EQ(line.ink.r, 255);
        }
        ++count;
      }
      EXPECT_EQ(count, l.lineCounts[p]);
      // A page has a picture exactly when it is a story page, so the credit pages carry a negative
      // index.
      EXPECT_EQ(l.pages[p].picture >= 0, static_cast<int>(p) < l.storyPages);
    }
  }
  // The credit pages' fixed places and inks; every credit line has words
  // and ends inside the 32 text columns.
  const StoryPage* credits = &story::EndingPages[5];
  EXPECT_EQ(credits[0].lines[0].cellX, 4);
  EXPECT_EQ(credits[0].lines[0].ink.r, 128);
  EXPECT_EQ(credits[1].lines[0].ink.r, 128);
  EXPECT_EQ(credits[1].lines[1].cellX, 8);
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE("credit page " + std::to_string(page));
    ASSERT_NE(credits[page].lines[0].text, nullptr);
    for (const StoryLine& line : credits[page].lines) {
      if (!line.text) continue;
      EXPECT_GT(std::strlen(line.text), 0u);
      EXPECT_LE(line.cellX + static_cast<int>(std::strlen(line.text)), 32) << line.text;
    }
  }
}

}  // namespace
