#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

// A tileset picture with the meaning of each code it draws, so the table
// for level designers is written from the same source as the pixels.
struct TileSheet {
  struct Note {
    int code;
    std::string kind;
    std::string meaning;
  };

  std::string title;
  Canvas canvas{128, 512};
  std::vector<Note> notes;

  // A later note for the same code replaces the earlier one: a setting
  // may repaint a shared tile as something of its own.
  void note(int code, std::string kind, std::string meaning) {
    for (Note& n : notes)
      if (n.code == code) {
        n = {code, std::move(kind), std::move(meaning)};
        return;
      }
    notes.push_back({code, std::move(kind), std::move(meaning)});
  }
};
