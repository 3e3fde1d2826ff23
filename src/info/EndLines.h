/*
 * Gives the line shown for each EndState; the assert keeps exactly one line per state.
 */
#pragma once
#include <iterator>

#include "info/EndState.h"

// The line shown while the stage ends, by EndState.
constexpr const char* EndLines[] = {"STAGE CLEARED!", "STAGE CLEARED!", "MAX HEALTH UP!", "KEYCARD OBTAINED!",
                                    "MAIN GATE OPENED!"};
static_assert(std::size(EndLines) == static_cast<std::size_t>(EndState::GateOpened) + 1);

constexpr const char* endLine(EndState state) {
  const auto kind = static_cast<int32_t>(state);
  // None and any out-of-range state fall back to row 0, so a state of 7 shows STAGE CLEARED!
  return EndLines[kind > 0 && kind < static_cast<int32_t>(std::size(EndLines)) ? kind : 0];
}
