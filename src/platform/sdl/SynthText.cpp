/*
 * Parses sound and music text into definitions, with messages for what it rejects. Both parsers
 * have the same shape: ForEachLine delivers trimmed lines without comments, a header line opens an
 * entry, and the lines below it add layers, or voices and notes. The entry being built lives in
 * current, while open and broken tell whether there is one and whether it must be dropped. finish
 * closes it after some last checks, and has to run both at the next header and after the last
 * line.
 */
#include "platform/sdl/SynthText.h"

#include "platform/sdl/TextWords.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace sdl {
namespace {

std::optional<float> Number(std::string_view s) {
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up, so '12x' fails. from_chars also reads 'inf' and 'nan', hence
  // the finite check.
  if (ec != std::errc{} || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Wave> WaveNamed(std::string_view s) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "triangle") return Wave::Triangle;
  if (s == "saw") return Wave::Saw;
  if (s == "noise") return Wave::Noise;
  return std::nullopt;
}

// Walks a file line by line; comments start with ';' anywhere on a line.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  int lineNo = 0;
  std::size_t pos = 0;
  // With <= an empty text still gets one pass; the break after the last line ends the loop.
  while (pos <= text.size()) {
    const auto nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++lineNo;
    // Cutting before trimming also removes the blanks in front of a comment, and leaves a line
    // that is only a comment empty.
    if (const auto c = line.find(';'); c != std::string_view::npos) line = line.substr(0, c);
    line = Trim(line);
    // The callbacks read w[0] without a check and rely on never getting an empty line.
    if (!line.empty()) f(line, lineNo);
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
}

// Holds a view of the file name and a pointer to the caller's error list, so both must outlive it.
class Reporter {
 public:
  Reporter(std::string_view file, std::vector<std::string>& errors) : file_(file), errors_(&errors) {}
  void operator()(int line, const std::string& msg) const {
    errors_->push_back(std::string(file_) + ":" + std::to_string(line) + ": " + msg);
  }

 private:
  std::string_view file_;
  std::vector<std::string>* errors_;
};

// Applies key=value words (from index `first`) to a layer; false after reporting the first bad one.
bool ApplyLayerKeys(const std::vector<std::string_view>& w, std::size_t first, SynthLayer& layer, int line,
                    const Reporter& report) {
  // Keys take effect as they are read, so a layer may be half changed when this returns false;
  // both callers then discard it.
  for (std::size_t i = first; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    if (eq == std::string_view::npos) {
      report(line, "expected key=value, got '" + std::string(w[i]) + "'");
      return false;
    }
    const std::string_view key = w[i].substr(0, eq);
    const auto value = Number(w[i].substr(eq + 1));
    if (!value) {
      report(line, "'" + std::string(key) + "' needs a number, got '" + std::string(w[i].substr(eq + 1)) + "'");
      return false;
    }
    const float v = *value;
    auto nonNegative = [&](float& field) {
      // The comma lets one statement report the error and return false.
      if (v < 0) return report(line, "'" + std::string(key) + "' cannot be negative"), false;
      field = v;
      return true;
    };
    bool ok = true;
    if (key == "freq" || key == "to") {
      // Zero is refused for 'to' as well; leaving the key out is how a layer goes without a sweep.
      if (v <= 0 || v > 20000) {
        report(line, "'" + std::string(key) + "' must be between 0 and 20000 Hz");
        return false;
      }
      (key == "freq" ? layer.freq : layer.to) = v;
    } else if (key == "volume") ok = nonNegative(layer.volume);
    else if (key == "duty") ok = nonNegative(layer.duty);
    else if (key == "vibrato") layer.vibratoDepth = v;
    else if (key == "rate") ok = nonNegative(layer.vibratoRate);
    else if (key == "lowpass") {
      if (v <= 0 || v > 1) return report(line, "'lowpass' must be in (0, 1]"), false;
      layer.lowpass = v;
    } else if (key == "delay") ok = nonNegative(layer.delay);
    else if (key == "every") ok = nonNegative(layer.every);
    else if (key == "repeat") {
      if (v < 1 || v > 64) return report(line, "'repeat' must be 1 to 64"), false;
      // The cast drops a fraction: repeat=2.5 gives 2 hits.
      layer.repeat = static_cast<int>(v);
    } else if (key == "attack") ok = nonNegative(layer.envelope.attack);
    else if (key == "decay") ok = nonNegative(layer.envelope.decay);
    else if (key == "sustain") ok = nonNegative(layer.envelope.sustain);
    else if (key == "hold") ok = nonNegative(layer.envelope.hold);
    else if (key == "release") ok = nonNegative(layer.envelope.release);
    else {
      report(line, "unknown key '" + std::string(key) + "'");
      return false;
    }
    if (!ok) return false;
  }
  // Bounded before rendering: a huge delay or spacing would ask for gigabytes of samples.
  const double reach = static_cast<double>(layer.delay) + (layer.repeat - 1) * static_cast<double>(layer.every) +
                       layer.envelope.Length();
  // Tested after the loop because the sum depends on several keys, which may come in any order.
  // With delay 1, repeat 3, every 2 and an envelope of 0.5 seconds, the last hit ends at 5.5
  // seconds.
  if (!(reach <= kMaxSoundSeconds)) {
    report(line, "a sound layer longer than " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " seconds");
    return false;
  }
  return true;
}

// "name=value" words of a sound or music line.
bool ReadHeaderKey(std::string_view word, std::string_view key, float& out, int line, const Reporter& report) {
  // The word must begin with the key and '=', which callers check with starts_with; the extra 1
  // steps over the '='. Range checks are also left to the caller.
  const auto value = Number(word.substr(key.size() + 1));
  if (!value) {
    report(line, "'" + std::string(key) + "' needs a number, got '" + std::string(word.substr(key.size() + 1)) + "'");
    return false;
  }
  out = *value;
  return true;
}

}  // namespace

// Reads a letter A to G, an optional # or b, and one octave digit from 0 to 8. Anything else gives
// 0, which the music parser takes as an error.
float NoteFrequency(std::string_view s) {
  if (s.size() < 2) return 0.0f;
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = s[0];
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (s[i] == '#') {
    ++semitone;
    ++i;
  } else if (s[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one character must be left. Testing that first keeps 'C#', where none is, from reading
  // past the end.
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return 0.0f;
  const int octave = s[i] - '0';
  // Semitones above or below A4 at 440 Hz: C4 gives 0 + 0 - 9 = -9, about 261.6 Hz. Cb4 has
  // semitone -1 and so lands one step under C4 without any octave correction.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return static_cast<float>(440.0 * std::pow(2.0, fromA4 / 12.0));
}

SoundFile ParseSoundFile(std::string_view text, std::string_view fileName) {
  SoundFile out;
  const Reporter report(fileName, out.errors);
  SoundDef current;
  bool open = false;
  bool broken = false;
  auto finish = [&]() {
    if (!open) return;
    // An entry that is already broken has had its message, so it gets no second one.
    if (!broken && current.layers.empty()) {
      report(current.line, "sound '" + current.name + "' has no layers");
      broken = true;
    }
    if (!broken) out.sounds.push_back(std::move(current));
    // Needed in both cases: a stored entry has been moved from, and a dropped one would leak its
    // layers and settings into the next sound.
    current = SoundDef{};
    open = false;
  };
  ForEachLine(text, [&](std::string_view line, int lineNo) {
    const auto w = Words(line);
    if (w[0] == "sound") {
      // Must come before current is touched: it stores the previous sound, which the duplicate
      // search below also has to see.
      finish();
      open = true;
      broken = false;
      current.line = lineNo;
      if (w.size() < 2) {
        report(lineNo, "sound needs a name");
        // The sound stays open though broken, so its layer lines are still checked and are not
        // reported as standing before any 'sound'.
        broken = true;
        return;
      }
      current.name = std::string(w[1]);
      // Dropped sounds are not in this list, so their names can be defined again.
      for (const auto& s : out.sounds) {
        if (s.name == current.name) {
          report(lineNo, "sound '" + current.name + "' is already defined on line " + std::to_string(s.line));
          broken = true;
          return;
        }
      }
      for (std::size_t i = 2; i < w.size() && !broken; ++i) {
        float v = 0;
        if (w[i] == "loop") {
          current.loop = true;
        } else if (w[i].starts_with("variations=")) {
          broken = !ReadHeaderKey(w[i], "variations", v, lineNo, report);
          // The range is checked on the float, before the cast cuts it to a whole number.
          if (!broken && (v < 1 || v > 16)) {
            report(lineNo, "'variations' must be 1 to 16");
            broken = true;
          }
          if (!broken) current.variations = static_cast<int>(v);
        } else if (w[i].starts_with("spread=")) {
          broken = !ReadHeaderKey(w[i], "spread", v, lineNo, report);
          // Below 1, the lowest pitch factor, 1 - spread, stays above zero; AddHit renders silence
          // for a frequency of zero.
          if (!broken && (v < 0 || v >= 1)) {
            report(lineNo, "'spread' must be from 0 to below 1");
            broken = true;
          }
          current.spread = v;
        } else if (w[i].starts_with("length=")) {
          broken = !ReadHeaderKey(w[i], "length", v, lineNo, report);
          if (!broken && (v < 0 || v > kMaxSoundSeconds)) {
            report(lineNo, "'length' must be 0 to " + std::to_string(static_cast<int>(kMaxSoundSeconds)) + " seconds");
            broken = true;
          }
          current.length = v;
        } else {
          report(lineNo, "unknown sound setting '" + std::string(w[i]) + "'");
          broken = true;
        }
      }
      return;
    }
    const auto wave = WaveNamed(w[0]);
    if (!wave) {
      report(lineNo, "expected 'sound' or a wave (sine, square, triangle, saw, noise), got '" + std::string(w[0]) + "'");
      // One bad line drops the whole sound, while a stray line before the first header has nothing
      // to spoil.
      if (open) broken = true;
      return;
    }
    if (!open) {
      report(lineNo, "a layer before any 'sound'");
      return;
    }
    SynthLayer layer;
    layer.wave = *wave;
    // Word 0 is the wave, so the keys start at word 1.
    if (!ApplyLayerKeys(w, 1, layer, lineNo, report)) {
      broken = true;
      return;
    }
    current.layers.push_back(layer);
  });
  finish();
  return out;
}

MusicFile ParseMusicFile(std::string_view text, std::string_view fileName) {
  MusicFile out;
  const Reporter report(fileName, out.errors);
  MusicDef current;
  bool open = false;
  bool broken = false;
  auto finish = [&]() {
    if (!open) return;
    // Seconds counts rests too, so a clip made only of rests passes, while voices without any
    // notes do not.
    if (!broken && (current.voices.empty() || current.Seconds() <= 0)) {
      report(current.line, "music '" + current.name + "' has no notes");
      broken = true;
    }
    // RenderMusic sizes its buffer from Seconds, so this limits it: 120 seconds at 22050 Hz are
    // 2646000 samples.
    if (!broken && current.Seconds() > 120.0f) {
      report(current.line, "music '" + current.name + "' is longer than 120 seconds");
      broken = true;
    }
    if (!broken) out.clips.push_back(std::move(current));
    current = MusicDef{};
    open = false;
  };
  ForEachLine(text, [&](std::string_view line, int lineNo) {
    const auto w = Words(line);
    if (w[0] == "music") {
      finish();
      open = true;
      broken = false;
      current.line = lineNo;
      if (w.size() < 2) {
        report(lineNo, "music needs a name");
        broken = true;
        return;
      }
      current.name = std::string(w[1]);
      for (const auto& c : out.clips) {
        if (c.name == current.name) {
          report(lineNo, "music '" + current.name + "' is already defined on line " + std::to_string(c.line));
          broken = true;
          return;
        }
      }
      for (std::size_t i = 2; i < w.size() && !broken; ++i) {
        if (w[i].starts_with("tempo=")) {
          // Read straight into current; a bad value does no harm there, because a broken clip is
          // not stored.
          broken = !ReadHeaderKey(w[i], "tempo", current.tempo, lineNo, report);
          if (!broken && (current.tempo < 20 || current.tempo > 400)) {
            report(lineNo, "'tempo' must be 20 to 400");
            broken = true;
          }
        } else {
          report(lineNo, "unknown music setting '" + std::string(w[i]) + "'");
          broken = true;
        }
      }
      return;
    }
    if (!open) {
      report(lineNo, "expected 'music' first");
      return;
    }
    // Unlike in ParseSoundFile, the rest of a broken clip is skipped, so one mistake is not
    // followed by a message for each line of notes.
    if (broken) return;
    if (w[0] == "voice") {
      const auto wave = w.size() > 1 ? WaveNamed(w[1]) : std::nullopt;
      if (!wave) {
        report(lineNo, "voice needs a wave (sine, square, triangle, saw, noise)");
        broken = true;
        return;
      }
      MusicVoice voice;
      voice.sound.wave = *wave;
      voice.sound.volume = 0.25f;
      // Set before the keys are applied so that they can override it. The plain Envelope default
      // sustains at 0, which would let long notes die away after the decay. RenderMusic works out
      // hold for each note.
      voice.sound.envelope = {0.005f, 0.05f, 0.6f, 0.0f, 0.03f};
      if (!ApplyLayerKeys(w, 2, voice.sound, lineNo, report)) {
        broken = true;
        return;
      }
      current.voices.push_back(voice);
      return;
    }
    if (current.voices.empty()) {
      report(lineNo, "notes before any 'voice'");
      broken = true;
      return;
    }
    for (std::size_t i = 0; i < w.size(); ++i) {
      std::string_view token = w[i];
      // Bar lines are for the reader only; the beats between them are not counted.
      if (token == "|") continue;
      MusicNote note;
      bool dotted = false;
      // The dot comes last in a token, so it has to go before the length after the slash is read
      // as a number.
      if (token.ends_with('.')) {
        dotted = true;
        token.remove_suffix(1);
      }
      std::string_view pitch = token;
      if (const auto slash = token.find('/'); slash != std::string_view::npos) {
        pitch = token.substr(0, slash);
        const auto d = Number(token.substr(slash + 1));
        if (!d || (*d != 1 && *d != 2 && *d != 4 && *d != 8 && *d != 16 && *d != 32)) {
          report(lineNo, "bad length in '" + std::string(w[i]) + "' (use /1, /2, /4, /8, /16 or /32)");
          broken = true;
          return;
        }
        // Beats are quarter notes: C4/8 lasts 0.5 and C4/8. lasts 0.75. Without a slash the
        // default of 1 stays.
        note.beats = 4.0f / *d;
      }
      if (dotted) note.beats *= 1.5f;
      // A rest keeps freq at 0, which RenderMusic passes over in silence while its beats still
      // move the time on. Other words must give a frequency above 0.
      if (pitch != "R") {
        note.freq = NoteFrequency(pitch);
        if (note.freq <= 0) {
          report(lineNo, "'" + std::string(w[i]) + "' is not a note (e.g. C4, F#3, Bb2, R for a rest)");
          broken = true;
          return;
        }
      }
      // Notes go to the latest voice, so a part can run over several lines until the next 'voice'.
      current.voices.back().notes.push_back(note);
    }
  });
  // No header follows the last clip, so it is closed here.
  finish();
  return out;
}

}  // namespace sdl
