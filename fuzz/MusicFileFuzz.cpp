// Music definitions: any text parses without crashing; every error names the file and a line; every
// clip kept has notes, lasts within the limit and renders (at a low rate) exactly as long as it says.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "platform/sdl/Synth.h"
#include "platform/sdl/SynthText.h"

namespace {

constexpr std::string_view kSource = "fuzz.notes";
constexpr int kRate = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const sdl::MusicFile file = sdl::ParseMusicFile(text, kSource);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& e : file.errors) {
    FUZZ_CHECK(fuzz::StartsWith(e, std::string(kSource) + ":"), "an error names the file");
    const std::size_t line = std::strtoull(e.c_str() + kSource.size() + 1, nullptr, 10);
    FUZZ_CHECK(line >= 1 && line <= lines, "an error names a line of the file");
  }
  for (const sdl::MusicDef& clip : file.clips) {
    FUZZ_CHECK(!clip.voices.empty() && clip.Seconds() > 0, "a clip has notes");
    FUZZ_CHECK(clip.Seconds() <= 120.0f, "a clip lasts within the limit");
    const std::vector<float> samples = sdl::RenderMusic(clip, kRate);
    FUZZ_CHECK(samples.size() == static_cast<std::size_t>(std::lround(clip.Seconds() * kRate)), "a clip is as long as it says");
    for (float s : samples) FUZZ_CHECK(std::isfinite(s), "samples are finite");
  }
  return 0;
}
