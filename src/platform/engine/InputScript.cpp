/*
 * Turns script text into input events sorted by frame. Parse cuts the text into lines, Tokenize
 * splits each into words, and LineParser fills one event according to the verb. Once the events
 * are sorted, CheckTouches follows each finger through them and LastEffectFrame yields the end
 * frame. Messages are collected over the whole text instead of stopping at the first, and a single
 * new one makes Parse return nothing.
 */
#include "platform/engine/InputScript.h"

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// Remembers the quotes because a quoted token is never read as a number: '0 press Fire "1"'
// presses the action "Fire 1" instead of giving Fire an axis of 1.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits on blanks; a double-quoted run is one token. False on an unterminated quote.
bool Tokenize(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    // Counting '\r' as a blank lets files with CRLF line ends parse the same way.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Token t;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      t.text = std::string(line.substr(i + 1, close - i - 1));
      t.quoted = true;
      i = close + 1;
    } else {
      // A quote also ends a bare word, so a"b c" gives the two tokens a and b c.
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"') ++i;
      t.text = std::string(line.substr(start, i - start));
    }
    out.push_back(std::move(t));
  }
  return true;
}

std::optional<float> ParseFloat(const Token& t) {
  if (t.quoted) return std::nullopt;
  float v = 0;
  const char* end = t.text.data() + t.text.size();
  auto [p, ec] = std::from_chars(t.text.data(), end, v);
  // The whole token must be used up, so "1x" is no number. from_chars also reads "inf" and "nan",
  // which the finite test turns away.
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ParseInt(const Token& t) {
  if (t.quoted) return std::nullopt;
  long long v = 0;
  const char* end = t.text.data() + t.text.size();
  auto [p, ec] = std::from_chars(t.text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::optional<TouchPhase> ParsePhase(const std::string& s) {
  if (s == "began") return TouchPhase::Began;
  if (s == "moved") return TouchPhase::Moved;
  if (s == "stationary") return TouchPhase::Stationary;
  if (s == "ended") return TouchPhase::Ended;
  if (s == "canceled" || s == "cancelled") return TouchPhase::Canceled;
  return std::nullopt;
}

// The action is every token between the verb and the trailing numbers the verb takes.
std::string JoinAction(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
  std::string name;
  for (std::size_t i = from; i < to; ++i) {
    // Blanks between bare words shrink to one space, while those inside a quoted token stay as
    // written.
    if (!name.empty()) name += ' ';
    name += tokens[i].text;
  }
  return name;
}

// Works on one line and writes straight into the caller's event, which may be half filled when a
// message comes back. It keeps references, so tokens and event must outlive it, and the caller
// makes sure that t_[1] exists.
class LineParser {
 public:
  LineParser(const std::vector<Token>& tokens, InputEvent& ev) : t_(tokens), ev_(ev) {}

  // Returns an error message, or an empty string when the line is good.
  // The line was a tap, which takes two events (the second is its lift-off).
  bool tap() const { return tap_; }

  std::string Parse() {
    const std::string& verb = t_[1].text;
    if (verb == "press") return Press();
    if (verb == "hold") return Hold();
    if (verb == "mouse" || verb == "click") return Mouse(verb == "click");
    if (verb == "wheel") return Wheel();
    if (verb == "key") return Key();
    if (verb == "touch") return TouchLine();
    if (verb == "swipe") return Swipe();
    return "unknown command '" + verb + "' (expected press, hold, mouse, click, wheel, key, touch or swipe)";
  }

 private:
  std::string Press() {
    ev_.verb = InputVerb::Press;
    std::size_t end = t_.size();
    // With three tokens the last is the action even if it looks like a number: "5 press 2" presses
    // "2". In "5 press Fire 0.5" the fourth token is taken off as the axis and Fire remains.
    if (end > 3) {
      if (ParseFloat(t_[end - 1])) {
        if (std::string e = Axis(t_[end - 1], "press"); !e.empty()) return e;
        --end;
      }
    }
    if (end <= 2) return "press needs an action";
    ev_.action = JoinAction(t_, 2, end);
    return {};
  }

  // Reads from the end of the line. For "10 hold Move 30 -1" the axis -1 is taken first and end
  // drops from 5 to 4, then t_[3] gives 30 frames and the action is Move.
  std::string Hold() {
    ev_.verb = InputVerb::Hold;
    if (t_.size() < 4) return "hold needs an action and a number of frames";
    std::size_t end = t_.size();
    // "hold ACTION N AXIS" when the last two values are a count and an axis.
    if (end >= 5 && ParseInt(t_[end - 2]) && ParseFloat(t_[end - 1])) {
      if (std::string e = Axis(t_[end - 1], "hold"); !e.empty()) return e;
      --end;
    }
    // end is still at least 4 here, so at least one token is left for the action.
    auto n = ParseInt(t_[end - 1]);
    if (!n) return "hold needs a number of frames after the action, got '" + t_[end - 1].text + "'";
    // The upper limit also keeps the cast to int in range.
    if (*n < 1 || *n > 1'000'000'000) return "hold frames must be at least 1, got '" + t_[end - 1].text + "'";
    ev_.frames = static_cast<int>(*n);
    ev_.action = JoinAction(t_, 2, end - 1);
    return {};
  }

  std::string Axis(const Token& t, const char* verb) {
    // Dereferenced without a test, so callers must have checked that the token parses as a float.
    const float axis = *ParseFloat(t);
    if (axis == 0.0f || axis < -1.0f || axis > 1.0f)
      return std::string(verb) + " axis must be between -1 and 1 and not 0, got '" + t.text + "'";
    ev_.value = axis;
    return {};
  }

  std::string Mouse(bool click) {
    ev_.verb = click ? InputVerb::Click : InputVerb::Mouse;
    const std::string verb = click ? "click" : "mouse";
    if (t_.size() != 4) return verb + " needs X and Y";
    return Point(2, verb);
  }

  std::string Wheel() {
    ev_.verb = InputVerb::Wheel;
    if (t_.size() != 3) return "wheel needs one delta";
    auto v = ParseFloat(t_[2]);
    if (!v) return "wheel delta must be a number, got '" + t_[2].text + "'";
    ev_.value = *v;
    return {};
  }

  std::string Key() {
    ev_.verb = InputVerb::Key;
    if (t_.size() != 2) return "key takes no values";
    return {};
  }

  // The token count picks the form: frame, verb, X and Y make 4 for a tap; an id and a phase bring
  // it to 6.
  std::string TouchLine() {
    ev_.verb = InputVerb::Touch;
    if (t_.size() == 4) {
      // A tap: the tap finger comes down at the point here and lifts off there in the next frame.
      ev_.id = InputScript::kTapFinger;
      ev_.phase = TouchPhase::Began;
      tap_ = true;
      return Point(2, "touch");
    }
    if (t_.size() != 6) return "touch needs X Y for a tap, or ID X Y and a phase";
    auto id = ParseInt(t_[2]);
    if (!id || *id < 0 || *id > 1'000'000) return "touch id must be a whole number of at least 0, got '" + t_[2].text + "'";
    ev_.id = static_cast<int>(*id);
    if (std::string e = Point(3, "touch"); !e.empty()) return e;
    auto phase = ParsePhase(t_[5].text);
    if (!phase) return "touch phase must be began, moved, stationary, ended or canceled, got '" + t_[5].text + "'";
    ev_.phase = *phase;
    return {};
  }

  std::string Swipe() {
    ev_.verb = InputVerb::Swipe;
    if (t_.size() != 4) return "swipe needs DX and DY";
    return Point(2, "swipe");
  }

  std::string Point(std::size_t at, const std::string& verb) {
    // Reads two tokens without a bounds check; each caller has already tested the line's size.
    auto x = ParseFloat(t_[at]);
    auto y = ParseFloat(t_[at + 1]);
    if (!x || !y) return verb + " coordinates must be numbers, got '" + t_[at].text + " " + t_[at + 1].text + "'";
    ev_.point = {*x, *y};
    return {};
  }

  const std::vector<Token>& t_;
  InputEvent& ev_;
  bool tap_ = false;
};

// A touch must begin before it moves or ends, and has one phase per frame.
void CheckTouches(const std::vector<InputEvent>& events, std::string_view source, std::vector<std::string>& errors) {
  std::map<int, bool> active;
  std::map<int, std::uint64_t> lastFrame;
  for (const InputEvent& ev : events) {
    if (ev.verb != InputVerb::Touch) continue;
    const std::string where = std::string(source) + ":" + std::to_string(ev.line) + ": touch " + std::to_string(ev.id);
    auto last = lastFrame.find(ev.id);
    // Comparing with the last frame alone is enough because the events arrive sorted. Taps share
    // one finger, so with taps at 10 and 11 the first lifts in frame 11, where the second is
    // refused; they need starts at least two frames apart.
    if (last != lastFrame.end() && last->second == ev.frame) {
      errors.push_back(where + " already has a phase in frame " + std::to_string(ev.frame));
      continue;
    }
    lastFrame[ev.id] = ev.frame;
    const bool isActive = active[ev.id];
    if (ev.phase == TouchPhase::Began) {
      if (isActive) errors.push_back(where + " has already begun");
      // Stays active after a repeated begin, so the phases that follow do not add messages of
      // their own.
      active[ev.id] = true;
    } else if (!isActive) {
      errors.push_back(where + " has not begun");
    } else if (ev.phase == TouchPhase::Ended || ev.phase == TouchPhase::Canceled) {
      active[ev.id] = false;
    }
  }
}

// Counts the release that follows: a press in frame 10 gives 11, and a hold of 5 frames from 10
// covers 10 to 14 and gives 15. A tap needs no case, as its lift is an event of its own.
std::uint64_t LastEffectFrame(const InputEvent& ev) {
  switch (ev.verb) {
    case InputVerb::Press:
    case InputVerb::Click: return ev.frame + 1;
    case InputVerb::Hold: return ev.frame + static_cast<std::uint64_t>(ev.frames);
    default: return ev.frame;
  }
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName,
                                              std::vector<std::string>& errors) {
  // The caller's list may already hold messages, so only growth beyond this size rejects the
  // script.
  const std::size_t errorsBefore = errors.size();
  InputScript script;
  std::vector<Token> tokens;
  int lineNo = 0;
  std::size_t pos = 0;
  // The last line may lack a newline: eol then becomes text.size() and pos ends one past it, which
  // stops the loop. An empty text runs once with an empty line and gives a script without events.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    // Cut before the quotes are looked at, so a ';' inside quotes starts a comment too.
    if (std::size_t semi = line.find(';'); semi != std::string_view::npos) line = line.substr(0, semi);
    auto fail = [&](const std::string& message) {
      errors.push_back(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + message);
    };
    tokens.clear();
    if (!Tokenize(line, tokens)) {
      fail("unterminated quote");
      continue;
    }
    if (tokens.empty()) continue;
    InputEvent ev;
    ev.line = lineNo;
    auto frame = ParseInt(tokens[0]);
    if (!frame || *frame < 0) {
      fail("a line starts with a frame number of at least 0, got '" + tokens[0].text + "'");
      continue;
    }
    ev.frame = static_cast<std::uint64_t>(*frame);
    if (tokens.size() < 2) {
      fail("missing command after the frame number");
      continue;
    }
    LineParser parser(tokens, ev);
    if (std::string message = parser.Parse(); !message.empty()) {
      fail(message);
      continue;
    }
    if (parser.tap()) {
      // Copied before ev is moved from. A tap in frame 20 becomes Began in 20 and Ended in 21.
      InputEvent lift = ev;
      lift.frame = ev.frame + 1;
      lift.phase = TouchPhase::Ended;
      script.events_.push_back(std::move(ev));
      script.events_.push_back(std::move(lift));
      continue;
    }
    script.events_.push_back(std::move(ev));
  }
  // Lines may be written in any frame order. The sort must be stable to keep the line order within
  // a frame, and must come before CheckTouches, which relies on it.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  // Rejected lines are not among the events, so a bad "began" line can also bring a "has not
  // begun" message for its later phases.
  CheckTouches(script.events_, sourceName, errors);
  if (errors.size() != errorsBefore) return std::nullopt;
  // The last event need not end last: a hold of 100 frames from 10 lasts until 110, past a press
  // in frame 50.
  for (const InputEvent& ev : script.events_) script.endFrame_ = std::max(script.endFrame_, LastEffectFrame(ev));
  return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::vector<std::string>& errors) {
  const TextFile file = ReadTextFile(path, kMaxScriptFileBytes);
  if (!file.ok()) {
    errors.push_back(file.message);
    return std::nullopt;
  }
  // Marks where this file's messages start, leaving earlier ones out of the cap. Capping follows
  // Parse, which compares list sizes to decide success.
  const std::size_t first = errors.size();
  auto script = Parse(file.text, path, errors);
  CapMessages(errors, first, path);
  return script;
}

}  // namespace engine
