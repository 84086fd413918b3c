/*
 * Turns JSON text into a complete set of bindings by copying the built-in set and overwriting the
 * parts that read well. Load reads the file and hands its text to Parse, which parses it and
 * passes the root object to Reader. Reader works down from sections to actions to single names and
 * appends to the caller's message list as it goes. That list also steers the reading: an action is
 * accepted when reading it added no message.
 */
#include "platform/sdl/InputBindings.h"

#include "platform/engine/JsonNesting.h"
#include "platform/engine/JsonPointer.h"
#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdl {
namespace {

using Json = nlohmann::ordered_json;  // keeps the file's order, so bindings read back in the order written

// Leaving out the value gives 1, the same as a name in a plain list gets in Reader::One, so both
// routes produce equal bindings.
InputBinding Key(SDL_Scancode key, float value = 1.0f) { return {BindingSource::Key, key, value}; }
InputBinding Button(SDL_GameControllerButton button, float value = 1.0f) {
  return {BindingSource::PadButton, button, value};
}
InputBinding Stick(SDL_GameControllerAxis axis, float factor) { return {BindingSource::PadAxis, axis, factor}; }
InputBinding Wheel(float factor) { return {BindingSource::Wheel, 0, factor}; }

// The action names here are the whole vocabulary of the file: Reader::Actions looks names up in a
// copy of this list and refuses others. A new action needs an entry here before a file can bind
// it.
InputBindings MakeDefaults() {
  InputBindings b;
  auto add = [&](const char* action, std::vector<InputBinding> bindings) { b.actions.push_back({action, std::move(bindings)}); };
  // Opposite directions share one action through the sign: up and W give 1, down and S give -1.
  add("Vertical", {Key(SDL_SCANCODE_UP, 1), Key(SDL_SCANCODE_W, 1), Key(SDL_SCANCODE_DOWN, -1), Key(SDL_SCANCODE_S, -1),
                   Button(SDL_CONTROLLER_BUTTON_DPAD_UP, 1), Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1),
                   Stick(SDL_CONTROLLER_AXIS_LEFTY, -1)});  // the stick's y grows downwards
  add("Horizontal", {Key(SDL_SCANCODE_RIGHT, 1), Key(SDL_SCANCODE_D, 1), Key(SDL_SCANCODE_LEFT, -1), Key(SDL_SCANCODE_A, -1),
                     Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1), Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1),
                     Stick(SDL_CONTROLLER_AXIS_LEFTX, 1)});
  add("Select", {Key(SDL_SCANCODE_RETURN), Key(SDL_SCANCODE_SPACE), Key(SDL_SCANCODE_KP_ENTER), Button(SDL_CONTROLLER_BUTTON_A)});
  add("Back", {Key(SDL_SCANCODE_ESCAPE), Button(SDL_CONTROLLER_BUTTON_B)});
  add("Options", {Key(SDL_SCANCODE_O), Button(SDL_CONTROLLER_BUTTON_START)});
  add("LevelMenu", {Key(SDL_SCANCODE_M)});
  add("Restart", {Key(SDL_SCANCODE_R), Button(SDL_CONTROLLER_BUTTON_Y)});
  add("Undo", {Key(SDL_SCANCODE_Z), Key(SDL_SCANCODE_BACKSPACE), Button(SDL_CONTROLLER_BUTTON_X)});
  add("ViewDetail", {Key(SDL_SCANCODE_TAB), Button(SDL_CONTROLLER_BUTTON_BACK)});
  // The Y button is bound to Restart as well. An input may belong to several actions, so a lookup
  // from button to action has no single answer.
  add("Replay", {Key(SDL_SCANCODE_P), Button(SDL_CONTROLLER_BUTTON_Y)});
  add("SwitchPrevious", {Key(SDL_SCANCODE_Q), Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  add("SwitchNext", {Key(SDL_SCANCODE_E), Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  add("Mouse ScrollWheel", {Wheel(1)});
  add("SwitchToEmpty", {Key(SDL_SCANCODE_1)});
  add("SwitchToSword", {Key(SDL_SCANCODE_2)});
  add("SwitchToBow", {Key(SDL_SCANCODE_3)});
  add("SwitchToShield", {Key(SDL_SCANCODE_4)});
  add("SwitchToGlove", {Key(SDL_SCANCODE_5)});
  add("Info", {Key(SDL_SCANCODE_I), Button(SDL_CONTROLLER_BUTTON_BACK)});
  add("Reset", {Key(SDL_SCANCODE_DELETE)});
  add("PreviousLanguage", {Key(SDL_SCANCODE_LEFTBRACKET), Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  add("NextLanguage", {Key(SDL_SCANCODE_RIGHTBRACKET), Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)});
  add("StopReplay", {Key(SDL_SCANCODE_X), Key(SDL_SCANCODE_ESCAPE), Button(SDL_CONTROLLER_BUTTON_B)});
  return b;
}

std::string LineColumn(std::string_view text, std::size_t byte) {
  // The parser counts the byte it stopped at from 1.
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  int line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// The parser's own words without its code and position, which the message gives in the usual form.
std::string ParseReason(const char* what) {
  std::string_view s(what);
  // Searching with a space skips the "parse_error" inside the exception's code. The reason starts
  // after the next ": "; if either is not found, the whole text is kept.
  const auto at = s.find("parse error");
  const auto colon = at == std::string_view::npos ? std::string_view::npos : s.find(": ", at);
  return std::string(colon == std::string_view::npos ? s : s.substr(colon + 2));
}

// The type test must come first, because get<double> throws on a string or an object, and Reader
// runs outside the try block in Parse.
bool IsNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// An axis value or a factor: non-zero, and small enough to stay finite as a float.
constexpr double kMaxFactor = 100;
bool IsFactor(const Json& v) { return IsNumber(v) && v.get<double>() != 0 && std::fabs(v.get<double>()) <= kMaxFactor; }

// Checks the parsed values and stores the good ones. It keeps a view of the source name and a
// reference to the message list, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view source, std::vector<std::string>& messages) : source_(source), messages_(messages) {}

  // Being void, it can stand in a return statement, which is how the methods below report and
  // leave in one step.
  void Problem(const std::string& place, const std::string& what) {
    messages_.push_back(std::string(source_) + ": " + place + ": " + what);
  }

  // Expects out to hold the defaults already. A bad or unknown field leaves its part as it was and
  // the loop goes on, so one run can report several problems.
  void Root(const Json& root, InputBindings& out) {
    for (auto it = root.begin(); it != root.end(); ++it) {
      const std::string& key = it.key();
      const std::string place = "/" + engine::JsonPointerPart(key);
      if (key == "shortPressTime") {
        // Both ends are allowed, so 0 is valid.
        if (IsNumber(*it) && it->get<double>() >= 0 && it->get<double>() <= 10) {
          out.shortPressTime = it->get<double>();
        } else {
          Problem(place, "must be a number of seconds from 0 to 10 (the default " + Format(out.shortPressTime) + " is used)");
        }
      } else if (key == "stick") {
        Stick(*it, place, out.stick);
      } else if (key == "swipe") {
        Swipe(*it, place, out.swipe);
      } else if (key == "actions") {
        Actions(*it, place, out);
      } else {
        Problem(place, "unknown field \"" + key + "\" (ignored)");
      }
    }
  }

 private:
  // Stream output gives six significant digits and drops trailing zeros, so the float 0.2 shows as
  // "0.2" after widening to double.
  static std::string Format(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  // A number inside [lo, hi] (or (lo, hi] when loOpen), or a message and false.
  bool Number(const Json& obj, const char* key, const std::string& place, double lo, bool loOpen, double hi, double& value) {
    auto it = obj.find(key);
    // A missing field is no error: value keeps the default the caller put in.
    if (it == obj.end()) return true;
    const bool ok = IsNumber(*it) && (loOpen ? it->get<double>() > lo : it->get<double>() >= lo) && it->get<double>() <= hi;
    if (!ok) {
      Problem(place + "/" + key, std::string("must be a number ") + (loOpen ? "above " : "from ") + Format(lo) + " to " +
                                     Format(hi) + " (the default " + Format(value) + " is used)");
      return false;
    }
    value = it->get<double>();
    return true;
  }

  // Reports and does nothing more, so the known fields beside an unknown one are still read.
  void UnknownFields(const Json& obj, const std::string& place, std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end())
        Problem(place + "/" + engine::JsonPointerPart(it.key()), "unknown field \"" + it.key() + "\" (ignored)");
    }
  }

  void Stick(const Json& js, const std::string& place, StickSettings& stick) {
    if (!js.is_object()) return Problem(place, "must be an object with \"deadZone\" and \"press\" (the defaults are used)");
    UnknownFields(js, place, {"deadZone", "press"});
    // Read into copies so the pair can be checked together before either is stored. With deadZone
    // 0.6 and no press, 0.6 is compared with the default press of 0.5, and the file's dead zone is
    // dropped too.
    double dead = stick.deadZone, press = stick.press;
    Number(js, "deadZone", place, 0, false, 0.95, dead);
    Number(js, "press", place, 0, true, 1, press);
    if (press < dead) return Problem(place, "\"press\" must not be below \"deadZone\" (the defaults are used)");
    stick = {static_cast<float>(dead), static_cast<float>(press)};
  }

  void Swipe(const Json& js, const std::string& place, SwipeSettings& swipe) {
    if (!js.is_object()) return Problem(place, "must be an object with \"minDistance\" and \"maxSeconds\" (the defaults are used)");
    UnknownFields(js, place, {"minDistance", "maxSeconds"});
    // The two swipe values do not depend on each other, so a bad one leaves the other in force.
    // The distance takes a detour through a double because Number writes to one.
    double distance = swipe.minDistance;
    Number(js, "minDistance", place, 0, true, 1000, distance);
    swipe.minDistance = static_cast<float>(distance);
    Number(js, "maxSeconds", place, 0, true, 10, swipe.maxSeconds);
  }

  void Actions(const Json& js, const std::string& place, InputBindings& out) {
    if (!js.is_object()) return Problem(place, "must be an object of actions (the built-in bindings are used)");
    for (auto it = js.begin(); it != js.end(); ++it) {
      const std::string aplace = place + "/" + engine::JsonPointerPart(it.key());
      auto target = std::find_if(out.actions.begin(), out.actions.end(), [&](const ActionBinding& a) { return a.action == it.key(); });
      if (target == out.actions.end()) {
        Problem(aplace, "unknown action \"" + it.key() + "\" (ignored)");
        continue;
      }
      // Starts empty, so a listed action replaces its built-in bindings and does not add to them.
      // An empty object causes no message and therefore leaves the action with no bindings at all.
      ActionBinding read{it.key(), {}};
      // The message count is the success test. Whatever adds a message below, even an unknown
      // field, changes the size and discards what was read for this action. A new check that must
      // not reject the action cannot report through Problem here.
      const std::size_t before = messages_.size();
      Action(*it, aplace, read);
      if (messages_.size() == before) {
        *target = std::move(read);
      } else {
        // Every message this action caused gets the consequence added at its end, such as "; Undo
        // keeps its built-in bindings".
        for (std::size_t i = before; i < messages_.size(); ++i) messages_[i] += "; " + it.key() + " keeps its built-in bindings";
      }
    }
  }

  // Appends bindings in the order the fields are written. A bad field does not end the loop, so
  // further mistakes in the same action are reported too.
  void Action(const Json& js, const std::string& place, ActionBinding& out) {
    if (!js.is_object()) return Problem(place, "must be an object with \"keys\", \"buttons\", \"axes\" or \"wheel\"");
    for (auto it = js.begin(); it != js.end(); ++it) {
      const std::string& key = it.key();
      const std::string fplace = place + "/" + engine::JsonPointerPart(key);
      if (key == "keys") {
        Named(*it, fplace, BindingSource::Key, out);
      } else if (key == "buttons") {
        Named(*it, fplace, BindingSource::PadButton, out);
      } else if (key == "axes") {
        Named(*it, fplace, BindingSource::PadAxis, out);
      } else if (key == "wheel") {
        if (IsFactor(*it)) {
          // This is the free helper Wheel. Inside Reader the name Stick means the member, which
          // hides the free helper Stick.
          out.bindings.push_back(Wheel(it->get<float>()));
        } else {
          Problem(fplace, "must be a non-zero number from -100 to 100 (the wheel's factor)");
        }
      } else {
        Problem(fplace, "unknown field \"" + key + "\"");
      }
    }
  }

  // The result follows SDL's own conventions, 0 for an unknown key but -1 for an unknown button or
  // axis, so it must be judged by Known with the same kind.
  static int Lookup(BindingSource kind, const std::string& name) {
    switch (kind) {
      case BindingSource::Key: return SDL_GetScancodeFromName(name.c_str());
      case BindingSource::PadButton: return SDL_GameControllerGetButtonFromString(name.c_str());
      case BindingSource::PadAxis:
        // SDL reads a leading sign as part of the name; here the factor gives the sign.
        if (!name.empty() && (name[0] == '+' || name[0] == '-')) return SDL_CONTROLLER_AXIS_INVALID;
        return SDL_GameControllerGetAxisFromString(name.c_str());
      case BindingSource::Wheel: break;
    }
    return -1;
  }

  // For buttons and axes 0 is a real code (A and the left stick's x), so those kinds test for a
  // negative value.
  static bool Known(BindingSource kind, int code) {
    return kind == BindingSource::Key ? code != SDL_SCANCODE_UNKNOWN : code >= 0;
  }

  static const char* KindName(BindingSource kind) {
    switch (kind) {
      case BindingSource::Key: return "key";
      case BindingSource::PadButton: return "controller button";
      case BindingSource::PadAxis: return "controller axis";
      case BindingSource::Wheel: break;
    }
    return "wheel";
  }

  // A null value means the name came from a plain list and gets 1. The name is checked before the
  // value, so an entry wrong in both gives one message.
  void One(BindingSource kind, const std::string& name, const Json* value, const std::string& place, ActionBinding& out) {
    const int code = Lookup(kind, name);
    if (!Known(kind, code)) return Problem(place, std::string("unknown ") + KindName(kind) + " name \"" + name + "\"");
    float v = 1.0f;
    if (value) {
      if (!IsFactor(*value)) {
        return Problem(place, "must be a non-zero number from -100 to 100 (the axis value it gives" +
                                  std::string(kind == BindingSource::PadAxis ? ", -1 inverts" : "") + ")");
      }
      v = value->get<float>();
    }
    out.bindings.push_back({kind, code, v});
  }

  // Takes two forms. The list ["Up", "W"] gives both keys the value 1; the object {"Up": 1,
  // "Down": -1} gives each name its own. A list entry that is not a string is reported and
  // skipped.
  void Named(const Json& js, const std::string& place, BindingSource kind, ActionBinding& out) {
    if (js.is_array()) {
      for (std::size_t i = 0; i < js.size(); ++i) {
        const std::string iplace = place + "/" + std::to_string(i);
        if (!js[i].is_string()) {
          Problem(iplace, std::string("must be a ") + KindName(kind) + " name");
          continue;
        }
        One(kind, js[i].get<std::string>(), nullptr, iplace, out);
      }
    } else if (js.is_object()) {
      for (auto it = js.begin(); it != js.end(); ++it) One(kind, it.key(), &*it, place + "/" + engine::JsonPointerPart(it.key()), out);
    } else {
      Problem(place, std::string("must be a list of ") + KindName(kind) + " names or an object of name: axis value");
    }
  }

  std::string_view source_;
  std::vector<std::string>& messages_;
};

}  // namespace

const InputBindings& InputBindings::Defaults() {
  // Built on the first call and once only, even with several threads. Parse works on a copy, so
  // the shared set stays unchanged.
  static const InputBindings defaults = MakeDefaults();
  return defaults;
}

// The pointer leads into actions and is valid until that vector changes or its owner goes away. An
// unknown name gives null.
const ActionBinding* InputBindings::Find(std::string_view action) const {
  for (const ActionBinding& a : actions) {
    if (a.action == action) return &a;
  }
  return nullptr;
}

InputBindings InputBindings::Parse(std::string_view text, std::string_view source, std::vector<std::string>& messages) {
  InputBindings out = Defaults();
  // Must run before Json::parse, so that text it objects to does not reach the parser.
  if (const auto deep = engine::JsonNestingProblem(text)) {
    messages.push_back(std::string(source) + ": " + *deep + " (the built-in bindings are used)");
    return out;
  }
  Json root;
  try {
    // Exceptions are left on because the handlers below build the messages from them. Comments in
    // the file are skipped by the parser.
    root = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // This handler has to stay ahead of the general one: parse_error derives from Json::exception,
    // and only parse_error carries the byte position.
    messages.push_back(std::string(source) + ":" + LineColumn(text, e.byte) + ": " + ParseReason(e.what()) +
                       " (the built-in bindings are used)");
    return out;
  } catch (const Json::exception& e) {  // e.g. a number too large to hold
    messages.push_back(std::string(source) + ": " + e.what() + " (the built-in bindings are used)");
    return out;
  }
  Reader reader(source, messages);
  if (!root.is_object()) {
    reader.Problem("/", "must be an object (the built-in bindings are used)");
    return out;
  }
  reader.Root(root, out);
  return out;
}

InputBindings InputBindings::Load(const std::string& path, std::vector<std::string>& messages) {
  const engine::TextFile file = engine::ReadTextFile(path, engine::kMaxDataFileBytes);
  if (!file.ok()) {
    messages.push_back(file.message + " (the built-in bindings are used)");
    return Defaults();
  }
  // The list may already hold messages from earlier work, so the start of this file's own is
  // remembered for CapMessages.
  const std::size_t first = messages.size();
  InputBindings bindings = Parse(file.text, path, messages);
  engine::CapMessages(messages, first, path);
  return bindings;
}

std::string BindingName(const InputBinding& b) {
  const char* name = nullptr;
  switch (b.source) {
    case BindingSource::Key: name = SDL_GetScancodeName(static_cast<SDL_Scancode>(b.code)); break;
    case BindingSource::PadButton:
      name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b.code));
      break;
    case BindingSource::PadAxis: name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(b.code)); break;
    case BindingSource::Wheel: name = "wheel"; break;
  }
  // SDL gives null for an invalid button or axis, and a std::string must not be built from null.
  return name ? name : "";
}

}  // namespace sdl
