#include <cstdint>
#include <stdexcept>
#include <string>

#include "SoundDefinition.h"
#include "Synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const SoundDefinition sound = SoundDefinition::parse(text, "fuzz.sfx");
    // Render only what a sound effect can be: a few seconds at most.
    double seconds = 0;
    for (const auto& voice : sound.voices) seconds += SoundDefinition::voiceSeconds(voice);
    if (seconds < 3.0) Synthesizer::render(sound);
  } catch (const std::runtime_error&) {}
  return 0;
}
