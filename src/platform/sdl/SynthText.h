#pragma once
// The text formats of synthesized audio. Pure, no SDL. Problems are "FILE:LINE: message"; a broken sound
// or clip is left out, the rest still loads.
//
// Sounds (one group each; a layer line adds an oscillator to the sound above it):
//   sound Footsteps loop variations=4 spread=0.1 length=0.5
//     noise freq=3000 lowpass=0.3 volume=0.4 attack=0.001 decay=0.05 repeat=2 every=0.25
//     sine freq=120 to=60 volume=0.5 decay=0.08
// Layer keys: freq to volume duty vibrato (semitones) rate (Hz) lowpass delay repeat every, and the
// envelope attack decay sustain hold release (seconds, sustain a level). Waves: sine square triangle saw noise.
//
// Music (voices play side by side; the clip is as long as its longest voice and loops):
//   music MapEarly tempo=96
//     voice triangle volume=0.3 attack=0.01 decay=0.1 sustain=0.6 release=0.05
//       C4 E4 G4/2 | A4/8 A4/8 R/4 C5/2.
// A note is a letter, an optional # or b, an octave, and an optional /N (1 whole ... 16 sixteenth, default
// a quarter) with an optional dot; R is a rest; | is ignored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/Synth.h"

namespace sdl {

struct SoundFile {
  std::vector<SoundDef> sounds;
  std::vector<std::string> errors;
};

struct MusicFile {
  std::vector<MusicDef> clips;
  std::vector<std::string> errors;
};

SoundFile ParseSoundFile(std::string_view text, std::string_view fileName);
MusicFile ParseMusicFile(std::string_view text, std::string_view fileName);

// A note name such as "C4", "F#3" or "Bb2" in Hz (A4 = 440); 0 when it is not one.
float NoteFrequency(std::string_view name);

}  // namespace sdl
