// Sound definitions: any text parses without crashing; every error names the file and a line; every
// sound kept renders (at a low rate, to stay quick) to a bounded number of finite samples in [-1, 1].
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "platform/sdl/Synth.h"
#include "platform/sdl/SynthText.h"

namespace {

constexpr std::string_view kSource = "fuzz.synth";
constexpr int kRate = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const sdl::SoundFile file = sdl::ParseSoundFile(text, kSource);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& e : file.errors) {
    FUZZ_CHECK(fuzz::StartsWith(e, std::string(kSource) + ":"), "an error names the file");
    const std::size_t line = std::strtoull(e.c_str() + kSource.size() + 1, nullptr, 10);
    FUZZ_CHECK(line >= 1 && line <= lines, "an error names a line of the file");
  }
  for (const sdl::SoundDef& def : file.sounds) {
    FUZZ_CHECK(!def.layers.empty(), "a sound has layers");
    FUZZ_CHECK(def.variations >= 1 && def.variations <= 16, "variations within the limit");
    for (int v : {0, def.variations - 1}) {
      const std::vector<float> samples = sdl::RenderSound(def, v, kRate);
      FUZZ_CHECK(samples.size() <= static_cast<std::size_t>(sdl::kMaxSoundSeconds * kRate) + 1, "a sound is not endless");
      for (float s : samples) FUZZ_CHECK(std::isfinite(s) && s >= -1.0f && s <= 1.0f, "samples are finite and in range");
    }
  }
  return 0;
}
