#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The one way the game, its harness and its tools write a file: into a
// temporary file beside the destination, renamed over it once complete, so
// an interrupted or failed write never leaves half a file that a reader, or
// a later build taking it as up to date, would trust. The temporary's name
// carries the process id, so two writers in one folder keep apart. The
// destination's folder is created. On failure the destination is untouched
// and std::runtime_error names the file and what went wrong.
void writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writeFileAtomically(const std::string& path, std::string_view text);
// For writers that must be handed a file name (SDL_image's PNG writer):
// `write` fills the file at the temporary path it is given and returns an
// empty string, or what went wrong.
void writeFileAtomically(const std::string& path, const std::function<std::string(const std::string&)>& write);
