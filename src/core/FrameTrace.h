#pragma once
#include <string>
#include <vector>

// What a frame did besides drawing pixels, recorded for the replay harness:
// the sounds it started and every text it drew. Empty unless a harness asked.
struct FrameTrace {
  struct Text {
    int cellX;
    int cellY;
    std::string text;
  };
  std::vector<int> sounds;
  std::vector<Text> texts;

  void clear() {
    sounds.clear();
    texts.clear();
  }
};
