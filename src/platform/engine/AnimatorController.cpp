/*
 * Turns the JSON text of an animation controller into checked states and parameters, and looks
 * both up by name. Load reads a file and passes its text to Parse, which has a reader fill the
 * controller and then builds the hash table over the state names. Problems are collected as
 * messages rather than thrown, and the faulty piece is dropped or given a default, so callers get
 * a usable object either way. The table must be built after the last state is added, since it
 * stores indices into the state list.
 */
#include "platform/engine/AnimatorController.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/engine/NameEquals.h"
#include "platform/engine/StateDataText.h"

namespace engine {

using nlohmann::json;

// Fills the controller it refers to by appending, so it expects an empty one that outlives it. It
// is a friend of that class and writes the private lists directly.
class AnimatorControllerReader {
 public:
  explicit AnimatorControllerReader(AnimatorController& c) : c_(c) {}

  void Read(const json& root) {
    if (!root.is_object()) return Error("", "the document must be an object");
    CheckKeys(root, "", {"parameters", "defaultState", "states"});
    // Parameters come before states because DeclareParameter keeps the first value given for a
    // name: a state that mentioned FaceY first would declare it at 0, and the file's start value
    // of -1 would then be ignored.
    ReadParameters(root);
    auto states = root.find("states");
    if (states == root.end() || !states->is_array()) return Error("", "needs \"states\", an array");
    std::vector<std::string> nextNames;
    // A "next" may name a state further down the array, so the names are only gathered here and
    // turned into indices once all states exist.
    for (std::size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], i, nextNames);
    ResolveNext(nextNames);
    ReadDefaultState(root);
  }

 private:
  // Builds "source: place: message", leaving the middle part out for problems of the whole
  // document. It only records, so each caller decides whether to skip the item or go on.
  void Error(const std::string& place, const std::string& message) {
    c_.errors_.push_back(c_.sourceName_ + ": " + (place.empty() ? "" : place + ": ") + message);
  }

  // An unknown key is reported, which catches misspellings, but the rest of the object is still
  // read.
  void CheckKeys(const json& obj, const std::string& place, std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end()) Error(place, "unknown field \"" + it.key() + "\"");
    }
  }

  // Returns the index of the parameter, adding it only when the name is new. Parameters are only
  // ever appended, so the indices kept in a state's variantParameters stay valid.
  int DeclareParameter(const std::string& name, float value) {
    int index = c_.FindParameter(name);
    if (index >= 0) return index;
    c_.parameters_.push_back({name, value});
    return static_cast<int>(c_.parameters_.size()) - 1;
  }

  void ReadParameters(const json& root) {
    auto params = root.find("parameters");
    if (params == root.end()) return;
    if (!params->is_object()) return Error("\"parameters\"", "must be an object of numbers");
    for (auto it = params->begin(); it != params->end(); ++it) {
      if (!it.value().is_number()) {
        Error("\"parameters\"." + it.key(), "must be a number");
        // The name stays declared at 0, so the parameter still exists despite its bad value.
        DeclareParameter(it.key(), 0);
      } else {
        DeclareParameter(it.key(), it.value().get<float>());
      }
    }
  }

  // Positive number or absent; 0 when absent or wrong.
  double PositiveNumber(const json& obj, const char* key, const std::string& place) {
    auto it = obj.find(key);
    if (it == obj.end()) return 0;
    if (!it->is_number() || it->get<double>() <= 0) {
      Error(place, std::string("\"") + key + "\" must be a positive number");
      return 0;
    }
    return it->get<double>();
  }

  std::vector<std::string> Sprites(const json& obj, const std::string& place) {
    std::vector<std::string> out;
    auto it = obj.find("frames");
    if (it == obj.end()) return out;
    if (!it->is_array()) {
      Error(place, "\"frames\" must be an array of sprite names");
      return out;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& f = (*it)[i];
      if (f.is_string()) {
        out.push_back(f.get<std::string>());
      } else {
        // A bad entry is left out rather than replaced, so the later frames move up and the count
        // shrinks: three entries with one bad at 6 frames per second make a clip of 2/6 s, not 3/6
        // s.
        Error(place + ": frames[" + std::to_string(i) + "]", "must be a sprite name");
      }
    }
    return out;
  }

  // Adds one state, or none when the entry is no object, lacks a name or repeats one. Each of
  // those exits comes before both push_backs at the end, which keeps nextNames and states_ the
  // same length and in the same order, as ResolveNext needs.
  void ReadState(const json& js, std::size_t index, std::vector<std::string>& nextNames) {
    std::string place = "states[" + std::to_string(index) + "]";
    if (!js.is_object()) return Error(place, "must be an object");
    auto name = js.find("name");
    if (name == js.end() || !name->is_string() || name->get<std::string>().empty()) {
      return Error(place, "needs \"name\", a non-empty string");
    }
    AnimatorStateData st;
    st.name = name->get<std::string>();
    place += " \"" + st.name + "\"";
    if (c_.FindState(st.name) >= 0) return Error(place, "a state of this name already exists");
    CheckKeys(js, place, {"name", "length", "loop", "next", "frameRate", "frames", "variantsBy", "variants", "events"});

    if (auto loop = js.find("loop"); loop != js.end()) {
      if (loop->is_boolean()) {
        st.loop = loop->get<bool>();
      } else {
        Error(place, "\"loop\" must be true or false");
      }
    }
    const double length = PositiveNumber(js, "length", place);
    const double rate = PositiveNumber(js, "frameRate", place);
    st.frames.sprites = Sprites(js, place);
    ReadVariants(js, place, st);

    std::size_t frameCount = st.frames.sprites.size();
    // A state drawn only through variants takes its frame count from the first one, so "frameRate"
    // alone can still give it a length.
    if (frameCount == 0 && !st.variants.empty()) frameCount = st.variants.front().frames.sprites.size();
    if (length > 0) {
      st.length = length;
    } else if (rate > 0 && frameCount > 0) {
      st.length = static_cast<double>(frameCount) / rate;
    } else {
      if (!js.contains("length")) Error(place, "needs \"length\", or \"frames\" with a \"frameRate\"");  // else told above
      // The length must stay above 0, because frame rates and event moments are divided by it
      // below.
      st.length = 1;
    }
    // The rate is the variant's own, else the state's, else the one that spreads the frames over
    // the clip: 2 frames in 0.4 s give 5 per second. This has to wait until st.length is final.
    auto settle = [&](AnimationFrames& f, double ownRate) {
      if (f.sprites.empty()) return;
      f.frameRate = ownRate > 0 ? ownRate : rate > 0 ? rate : static_cast<double>(f.sprites.size()) / st.length;
    };
    settle(st.frames, 0);
    for (auto& v : st.variants) settle(v.frames, v.frames.frameRate);

    ReadEvents(js, place, st);

    std::string next;
    if (auto n = js.find("next"); n != js.end()) {
      if (!n->is_string()) {
        Error(place, "\"next\" must be a state name");
      } else if (st.loop) {
        Error(place, "\"next\" is only for clips that do not loop");
      } else {
        next = n->get<std::string>();
      }
    }
    nextNames.push_back(next);
    c_.states_.push_back(std::move(st));
  }

  void ReadVariants(const json& js, const std::string& place, AnimatorStateData& st) {
    auto variants = js.find("variants");
    auto by = js.find("variantsBy");
    if (variants == js.end()) {
      if (by != js.end()) Error(place, "\"variantsBy\" without \"variants\"");
      return;
    }
    if (!variants->is_array()) return Error(place, "\"variants\" must be an array");
    if (by == js.end()) {
      // Both names are declared at 0 if the file did not list them, so the stored indices always
      // point at real parameters.
      st.variantParameters = {DeclareParameter("FaceX", 0), DeclareParameter("FaceY", 0)};
    } else if (!by->is_array() || by->empty() || !std::all_of(by->begin(), by->end(), [](const json& p) { return p.is_string(); })) {
      return Error(place, "\"variantsBy\" must be a non-empty array of parameter names");
    } else {
      for (const json& p : *by) st.variantParameters.push_back(DeclareParameter(p.get<std::string>(), 0));
    }
    for (std::size_t i = 0; i < variants->size(); ++i) {
      const json& vj = (*variants)[i];
      const std::string vplace = place + ": variants[" + std::to_string(i) + "]";
      if (!vj.is_object()) {
        Error(vplace, "must be an object");
        continue;
      }
      CheckKeys(vj, vplace, {"at", "frames", "frameRate"});
      auto at = vj.find("at");
      // Each kept variant has exactly one number per variant parameter, so a point can be compared
      // with the parameter values index by index.
      if (at == vj.end() || !at->is_array() || at->size() != st.variantParameters.size() ||
          !std::all_of(at->begin(), at->end(), [](const json& x) { return x.is_number(); })) {
        Error(vplace, "\"at\" must hold " + std::to_string(st.variantParameters.size()) + " numbers, one per parameter of \"variantsBy\"");
        continue;
      }
      AnimationVariantData v;
      for (const json& x : *at) v.at.push_back(x.get<float>());
      v.frames.sprites = Sprites(vj, vplace);
      v.frames.frameRate = PositiveNumber(vj, "frameRate", vplace);  // settled once the length is known
      st.variants.push_back(std::move(v));
    }
  }

  void ReadEvents(const json& js, const std::string& place, AnimatorStateData& st) {
    auto events = js.find("events");
    if (events == js.end()) return;
    if (!events->is_array()) return Error(place, "\"events\" must be an array");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const json& ej = (*events)[i];
      const std::string eplace = place + ": events[" + std::to_string(i) + "]";
      if (!ej.is_object()) {
        Error(eplace, "must be an object");
        continue;
      }
      CheckKeys(ej, eplace, {"time", "seconds", "function"});
      auto fn = ej.find("function");
      if (fn == ej.end() || !fn->is_string() || fn->get<std::string>().empty()) {
        Error(eplace, "needs \"function\", a non-empty string");
        continue;
      }
      auto t = ej.find("time");
      auto s = ej.find("seconds");
      double moment;
      // The two tests agree when both keys are absent or both are present, and either case is
      // refused.
      if ((t == ej.end()) == (s == ej.end())) {
        Error(eplace, "needs exactly one of \"time\" (normalized) and \"seconds\"");
        continue;
      } else if (t != ej.end()) {
        if (!t->is_number() || t->get<double>() < 0 || t->get<double>() > 1) {
          Error(eplace, "\"time\" must be a number from 0 to 1");
          continue;
        }
        moment = t->get<double>();
      } else {
        if (!s->is_number() || s->get<double>() < 0 || s->get<double>() > st.length) {
          Error(eplace, "\"seconds\" must be a number from 0 to the clip's length");
          continue;
        }
        // Seconds become a fraction of the clip: 0.1 s into a 0.4 s clip is moment 0.25. The range
        // check above keeps the result within 0 to 1.
        moment = s->get<double>() / st.length;
      }
      st.events.push_back({moment, fn->get<std::string>()});
    }
    // The stable sort keeps events that share a moment in the order the file lists them.
    std::stable_sort(st.events.begin(), st.events.end(), [](const auto& a, const auto& b) { return a.moment < b.moment; });
  }

  void ResolveNext(const std::vector<std::string>& nextNames) {
    for (std::size_t i = 0; i < c_.states_.size(); ++i) {
      if (nextNames[i].empty()) continue;
      int target = c_.FindState(nextNames[i]);
      if (target < 0) {
        // After this report target is still -1, so the clip simply stays on its last frame when it
        // ends.
        Error("state \"" + c_.states_[i].name + "\"", "\"next\" names no state: \"" + nextNames[i] + "\"");
      }
      c_.states_[i].next = target;
    }
  }

  void ReadDefaultState(const json& root) {
    // The fallback is set first, so a missing or wrong "defaultState" leaves the first state
    // chosen, or -1 when there are none.
    c_.defaultState_ = c_.states_.empty() ? -1 : 0;
    auto d = root.find("defaultState");
    if (d == root.end()) return;
    int found = d->is_string() ? c_.FindState(d->get<std::string>()) : -1;
    if (found < 0) return Error("\"defaultState\"", "names no state: " + d->dump());
    c_.defaultState_ = found;
  }

  AnimatorController& c_;
};

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& path) {
  std::string text;
  std::string why;
  // On failure the controller has no states and no table, so FindState scans an empty list and
  // returns -1.
  if (!ReadDataFile(path, text, &why)) {
    auto c = std::make_shared<AnimatorController>();
    c->sourceName_ = path;
    c->errors_.push_back(why);
    return c;
  }
  return Parse(text, path);
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string sourceName) {
  auto c = std::make_shared<AnimatorController>();
  c->sourceName_ = std::move(sourceName);
  json root;
  std::string syntaxError;
  if (!ParseDataText(text, root, syntaxError)) {
    c->errors_.push_back(c->sourceName_ + ": " + syntaxError);
    return c;
  }
  // Read may give up early, for instance when the root is no object. The table is then built over
  // no states, with 4 empty slots, and lookups still end at once.
  AnimatorControllerReader(*c).Read(root);
  c->BuildStateTable();
  return c;
}

void AnimatorController::BuildStateTable() {
  // Doubling from 4 keeps the size a power of two, so the mask can replace a modulo, and at most
  // half the slots fill: 3 states get 8 slots, 5 states get 16.
  std::size_t size = 4;
  while (size < 2 * states_.size()) size *= 2;
  stateTable_.assign(size, -1);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    std::size_t slot = NameHash(states_[i].name) & mask;
    while (stateTable_[slot] >= 0) slot = (slot + 1) & mask;
    // On a collision the index goes into the next free slot, wrapping at the end. FindState must
    // probe with the same hash, mask and step.
    stateTable_[slot] = static_cast<int>(i);
  }
}

int AnimatorController::FindState(std::string_view name) const {
  if (stateTable_.empty()) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
      if (NameEquals(states_[i].name, name)) return static_cast<int>(i);
    }
    return -1;
  }
  // Names are unique (the reader refuses a second state of a name), and the table always has a free slot.
  const std::size_t mask = stateTable_.size() - 1;
  for (std::size_t slot = NameHash(name) & mask;; slot = (slot + 1) & mask) {
    const int i = stateTable_[slot];
    // A free slot proves the name absent, since insertion would have used it and entries are never
    // removed.
    if (i < 0) return -1;
    if (NameEquals(states_[static_cast<std::size_t>(i)].name, name)) return i;
  }
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (NameEquals(parameters_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
