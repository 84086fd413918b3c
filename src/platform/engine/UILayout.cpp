/*
 * Turns JSON text into UI views made of game objects and components in a scene. LoadUILayout
 * checks and parses the text, then LayoutReader walks the document, building each view's root and
 * widget tree before handing it to the view service. Problems inside the document are collected in
 * the result as messages with a path to the spot, and reading mostly goes on with defaults, so one
 * load can report many mistakes and still yield views. Text that cannot be parsed yields errors
 * and no views.
 */
#include "platform/engine/UILayout.h"

#include "platform/engine/JsonNesting.h"
#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"

namespace engine {
namespace {

using nlohmann::json;

// A named pair of anchor corners, with y running from 0 at the top to 1 at the bottom. In the
// table below min equals max except for stretch, which spans 0 to 1 on both axes.
struct AnchorPreset {
  const char* name;
  Vec2 min;
  Vec2 max;
};
constexpr AnchorPreset kAnchorPresets[] = {
    {"topLeft", {0, 0}, {0, 0}},       {"top", {0.5f, 0}, {0.5f, 0}},       {"topRight", {1, 0}, {1, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottomLeft", {0, 1}, {0, 1}},    {"bottom", {0.5f, 1}, {0.5f, 1}},    {"bottomRight", {1, 1}, {1, 1}},
    {"stretch", {0, 0}, {1, 1}},
};

// Reads hex digits of either case and scales the result to 0 to 1: "80" becomes 8 * 16 + 0 = 128,
// then about 0.502. Any other character gives nullopt. Callers pass exactly two characters, which
// keeps v within 255.
std::optional<float> HexByte(std::string_view s) {
  int v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v * 16 + d;
  }
  return static_cast<float>(v) / 255.0f;
}

// Walks one parsed document and builds as it goes. Each reader takes the JSON path of its object
// along, so a message can name the exact place, such as /views/0/children/2/size. The scene and
// the result are held by reference and must outlive the reader.
class LayoutReader {
 public:
  LayoutReader(Scene& scene, std::string_view source, UILayoutResult& result)
      : scene_(scene), ui_(scene.engine().ui()), source_(source), result_(result) {}

  void Read(const json& doc) {
    if (!doc.is_object()) {
      Error("", "a layout is an object with a \"views\" array");
      return;
    }
    CheckKeys(doc, "", {"views"});
    auto views = doc.find("views");
    if (views == doc.end() || !views->is_array()) {
      Error("", "a layout is an object with a \"views\" array");
      return;
    }
    // Shared by all views of this document, so a repeat is found wherever it stands in the array.
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t i = 0; i < views->size(); ++i) ReadView((*views)[i], "/views/" + std::to_string(i), seen);
  }

 private:
  void Error(const std::string& place, const std::string& message) {
    result_.errors.push_back(source_ + ": " + (place.empty() ? "/" : place) + ": " + message);
  }

  // Reports keys outside the allowed list, which catches misspellings that would otherwise just
  // leave a default in place. It does not stop the caller from reading the known keys. A key added
  // to a reader must be added to its list too.
  void CheckKeys(const json& obj, const std::string& place, std::initializer_list<std::string_view> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        Error(place + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }

  // The member if present; a wrong type is reported and reads as absent.
  const json* Member(const json& obj, const char* key, const std::string& place, bool (json::*isType)() const noexcept,
                     const char* expected) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    // The type test is passed in as a pointer to a json member function, so a single helper serves
    // numbers, booleans, strings, arrays and objects.
    if (!((*it).*isType)()) {
      Error(place + "/" + key, std::string("expected ") + expected);
      return nullptr;
    }
    return &*it;
  }

  // A number outside lo to hi is reported and replaced by def, not clamped: a showDuration of 90
  // keeps the default instead of becoming 60.
  float Number(const json& obj, const char* key, const std::string& place, float def,
               float lo = -1e9f, float hi = 1e9f) {
    const json* v = Member(obj, key, place, &json::is_number, "a number");
    if (!v) return def;
    const double d = v->get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, would be
    // refused as well.
    if (!(d >= lo && d <= hi)) {
      std::ostringstream msg;
      msg << "expected a number from " << lo << " to " << hi << ", got " << v->dump();
      Error(place + "/" + key, msg.str());
      return def;
    }
    return static_cast<float>(d);
  }

  int Integer(const json& obj, const char* key, const std::string& place, int def) {
    // The parser stores 3.0 as a floating-point number, so it is refused here although its value
    // is whole.
    const json* v = Member(obj, key, place, &json::is_number_integer, "a whole number");
    if (!v) return def;
    const auto n = v->get<long long>();
    // Checked while still a long long, before the cast to int could change the value.
    if (n < -1'000'000 || n > 1'000'000) {
      Error(place + "/" + key, "expected a whole number from -1000000 to 1000000");
      return def;
    }
    return static_cast<int>(n);
  }

  bool Bool(const json& obj, const char* key, const std::string& place, bool def) {
    const json* v = Member(obj, key, place, &json::is_boolean, "true or false");
    return v ? v->get<bool>() : def;
  }

  std::string String(const json& obj, const char* key, const std::string& place, std::string def) {
    const json* v = Member(obj, key, place, &json::is_string, "a string");
    return v ? v->get<std::string>() : def;
  }

  // Absent and malformed both come back as nullopt, so callers assign only on success and
  // otherwise leave the component's own default alone. Only the malformed case adds an error.
  std::optional<Vec2> Pair(const json& obj, const char* key, const std::string& place) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    const json& v = *it;
    auto inRange = [](const json& n) { return n.is_number() && std::fabs(n.get<double>()) <= 1e6; };
    // The order matters: the array type and the size are tested before v[0] and v[1] are touched.
    if (!v.is_array() || v.size() != 2 || !inRange(v[0]) || !inRange(v[1])) {
      Error(place + "/" + key, "expected [x, y] (two numbers from -1000000 to 1000000)");
      return std::nullopt;
    }
    return Vec2{v[0].get<float>(), v[1].get<float>()};
  }

  // Accepts a hex string or an array of three or four numbers. Every form that fails falls through
  // to the one error at the end, and def is returned.
  Color ColorOf(const json& obj, const char* key, const std::string& place, Color def) {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    const json& v = *it;
    const std::string where = place + "/" + key;
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      // Seven characters are # and three byte pairs, nine add a pair for alpha. Without that pair
      // alpha is 1, so "#ff0000" is opaque red.
      if (s.size() == 7 || s.size() == 9) {
        if (s[0] == '#') {
          auto r = HexByte(std::string_view(s).substr(1, 2));
          auto g = HexByte(std::string_view(s).substr(3, 2));
          auto b = HexByte(std::string_view(s).substr(5, 2));
          auto a = s.size() == 9 ? HexByte(std::string_view(s).substr(7, 2)) : std::optional<float>(1.0f);
          if (r && g && b && a) return Color{*r, *g, *b, *a};
        }
      }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      float c[4] = {1, 1, 1, 1};
      bool good = true;
      for (std::size_t i = 0; i < v.size(); ++i) {
        // Once good is false the && chain stops, so get is never called on an element that is not
        // a number. With three elements c[3] keeps its initial 1 as alpha.
        good = good && v[i].is_number() && v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
        if (good) c[i] = v[i].get<float>();
      }
      if (good) return Color{c[0], c[1], c[2], c[3]};
    }
    Error(where, "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] from 0 to 1");
    return def;
  }

  const json* Object(const json& obj, const char* key, const std::string& place) {
    return Member(obj, key, place, &json::is_object, "an object");
  }

  // Identity is settled first: an entry without a name or with a repeated category and name
  // returns before anything in the scene changes. Later mistakes, such as a bad duration, only
  // fall back to defaults and the view is still built.
  void ReadView(const json& v, const std::string& place, std::set<std::pair<std::string, std::string>>& seen) {
    if (!v.is_object()) {
      Error(place, "a view is an object");
      return;
    }
    CheckKeys(v, place, {"category", "name", "showDuration", "hideDuration", "animation", "disableInteraction",
                         "sortOrder", "visible", "canvasScaler", "canvasGroup", "children"});
    const std::string name = String(v, "name", place, "");
    if (name.empty()) {
      Error(place, "a view needs a \"name\"; skipped");
      return;
    }
    // The default takes part in the duplicate check, so a view without a category collides with
    // one of the same name that spells out "Game".
    const std::string category = String(v, "category", place, "Game");
    if (!seen.insert({category, name}).second) {
      // Replacing it would free a view this load has already handed out.
      Error(place + "/name", "view \"" + name + "\" is defined twice; the second is skipped");
      return;
    }

    UIViewSettings settings;
    // The default comes from the freshly constructed settings, so UIViewSettings decides the
    // duration when the key is missing or bad.
    settings.showDuration = Number(v, "showDuration", place, static_cast<float>(settings.showDuration), 0, 60);
    settings.hideDuration = Number(v, "hideDuration", place, static_cast<float>(settings.hideDuration), 0, 60);
    const std::string animation = String(v, "animation", place, "fade");
    if (animation == "none") settings.animation = UIViewAnimation::None;
    else if (animation == "scale") settings.animation = UIViewAnimation::Scale;
    else if (animation == "fade") settings.animation = UIViewAnimation::Fade;
    else Error(place + "/animation", "expected \"fade\", \"scale\" or \"none\", got \"" + animation + "\"");
    settings.disableInteractionWhileAnimating = Bool(v, "disableInteraction", place, true);
    settings.sortOrder = Integer(v, "sortOrder", place, 0);
    const bool visible = Bool(v, "visible", place, false);

    // Replaces a view of the same category and name that was there before this load. Views made by
    // this load cannot be hit, because the seen check has already turned repeats away.
    if (UIView* old = ui_.FindView(category, name)) scene_.Destroy(old->root());
    GameObject& root = scene_.CreateGameObject(name);
    root.layer = Layers::UI;
    root.AddComponent<RectTransform>().Stretch();
    if (const json* scaler = Object(v, "canvasScaler", place)) ReadScaler(*scaler, place + "/canvasScaler", root);
    if (const json* group = Object(v, "canvasGroup", place)) ReadGroup(*group, place + "/canvasGroup", root);
    ReadChildren(v, place, root);
    // The view is registered last, when its root already holds the scaler, the group and the whole
    // widget tree.
    result_.views.push_back(&ui_.AddView(category, name, settings, &root, visible));
  }

  // Calls ReadNode for each child, which calls back here for its own children, so the recursion
  // follows the nesting of the document. A missing children key simply means no children.
  void ReadChildren(const json& v, const std::string& place, GameObject& parent) {
    const json* children = Member(v, "children", place, &json::is_array, "an array of widgets");
    if (!children) return;
    // A new set for each parent: names must differ among siblings, but widgets under different
    // parents may share one.
    std::set<std::string> names;
    for (std::size_t i = 0; i < children->size(); ++i) {
      const std::string where = place + "/children/" + std::to_string(i);
      const json& c = (*children)[i];
      if (!c.is_object()) {
        Error(where, "a widget is an object");
        continue;
      }
      ReadNode(c, where, parent, names);
    }
  }

  void ReadNode(const json& n, const std::string& place, GameObject& parent, std::set<std::string>& siblingNames) {
    CheckKeys(n, place, {"name", "active", "position", "size", "anchor", "anchorMin", "anchorMax", "pivot", "scale",
                         "canvasGroup", "image", "text", "button", "slider", "children"});
    // A naming mistake is reported but the widget is still created, so its components and children
    // are read and their mistakes appear in the same load.
    std::string name = String(n, "name", place, "");
    if (name.empty()) Error(place, "a widget needs a \"name\"");
    else if (name.find('/') != std::string::npos) Error(place + "/name", "a name cannot contain '/'");
    else if (!siblingNames.insert(name).second) Error(place + "/name", "\"" + name + "\" is already a sibling's name");

    GameObject& go = scene_.CreateGameObject(name, &parent);
    go.layer = Layers::UI;
    auto& rt = go.AddComponent<RectTransform>();
    if (auto p = Pair(n, "position", place)) rt.SetAnchoredPosition(*p);
    if (auto s = Pair(n, "size", place)) rt.sizeDelta = *s;
    if (auto p = Pair(n, "pivot", place)) rt.pivot = *p;
    // The layout gives only x and y; z is set to 1 so the depth scale stays neutral.
    if (auto s = Pair(n, "scale", place)) go.transform().localScale = {s->x, s->y, 1};
    ReadAnchors(n, place, rt);

    if (const json* group = Object(n, "canvasGroup", place)) ReadGroup(*group, place + "/canvasGroup", go);
    if (const json* image = Object(n, "image", place)) ReadImage(*image, place + "/image", go);
    if (const json* text = Object(n, "text", place)) ReadText(*text, place + "/text", go);
    const json* button = Object(n, "button", place);
    const json* slider = Object(n, "slider", place);
    // Only the button is read in this case, so mistakes inside the slider object go unreported
    // until the conflict is resolved.
    if (button && slider) Error(place, "a widget is a button or a slider, not both; the slider is dropped");
    if (button) ReadButton(*button, place + "/button", go);
    else if (slider) ReadSlider(*slider, place + "/slider", go);
    ReadChildren(n, place, go);
    // Set once the subtree is built, so every widget has been created the same way.
    go.SetActive(Bool(n, "active", place, true));
  }

  // The anchor key takes precedence. It is either a preset name, so "bottom" sets both corners to
  // (0.5, 1), or a pair passed to SetAnchors. If it stands beside anchorMin or anchorMax the clash
  // is reported and anchor is still the one applied.
  void ReadAnchors(const json& n, const std::string& place, RectTransform& rt) {
    auto it = n.find("anchor");
    if (it != n.end()) {
      if (n.contains("anchorMin") || n.contains("anchorMax"))
        Error(place + "/anchor", "give \"anchor\" or \"anchorMin\" and \"anchorMax\", not both");
      if (it->is_string()) {
        const std::string preset = it->get<std::string>();
        for (const AnchorPreset& a : kAnchorPresets) {
          if (preset == a.name) {
            rt.anchorMin = a.min;
            rt.anchorMax = a.max;
            return;
          }
        }
        Error(place + "/anchor", "unknown anchor preset \"" + preset + "\"");
      } else if (auto p = Pair(n, "anchor", place)) {
        rt.SetAnchors(*p);
      }
      // Reached after a pair or a bad value; anchorMin and anchorMax are skipped whenever anchor
      // is present, even if it could not be used.
      return;
    }
    // The corners are independent here: giving just one leaves the other at the component's
    // default.
    if (auto p = Pair(n, "anchorMin", place)) rt.anchorMin = *p;
    if (auto p = Pair(n, "anchorMax", place)) rt.anchorMax = *p;
  }

  void ReadScaler(const json& s, const std::string& place, GameObject& go) {
    CheckKeys(s, place, {"referenceResolution", "match"});
    auto& scaler = go.AddComponent<CanvasScaler>();
    if (auto r = Pair(s, "referenceResolution", place)) {
      // Pair lets zero and negative numbers through, so the sign is checked here; a refused size
      // keeps the scaler's default resolution.
      if (r->x > 0 && r->y > 0) scaler.referenceResolution = *r;
      else Error(place + "/referenceResolution", "expected a width and height above 0");
    }
    scaler.matchWidthOrHeight = Number(s, "match", place, 0, 0, 1);
  }

  void ReadGroup(const json& g, const std::string& place, GameObject& go) {
    CheckKeys(g, place, {"alpha", "interactable", "blocksRaycasts"});
    auto& group = go.AddComponent<CanvasGroup>();
    group.alpha = Number(g, "alpha", place, 1, 0, 1);
    group.interactable = Bool(g, "interactable", place, true);
    group.blocksRaycasts = Bool(g, "blocksRaycasts", place, true);
  }

  void ReadImage(const json& i, const std::string& place, GameObject& go) {
    CheckKeys(i, place, {"sprite", "color", "fill", "enabled", "raycastTarget"});
    auto& image = go.AddComponent<Image>();
    image.sprite = String(i, "sprite", place, "");
    image.color = ColorOf(i, "color", place, Color::White());
    image.SetFillAmount(Number(i, "fill", place, 1, 0, 1));
    image.raycastTarget = Bool(i, "raycastTarget", place, true);
    image.SetEnabled(Bool(i, "enabled", place, true));
  }

  void ReadText(const json& t, const std::string& place, GameObject& go) {
    CheckKeys(t, place, {"text", "key", "color", "fontSize", "align", "raycastTarget"});
    auto& text = go.AddComponent<Text>();
    text.text = String(t, "text", place, "");
    text.translationKey = String(t, "key", place, "");
    text.color = ColorOf(t, "color", place, Color::White());
    // The component's current size serves as the default, so a missing key changes nothing.
    // Integer allows values down to -1000000, hence the separate check for sizes below 1, which
    // end up as 16.
    text.fontSize = Integer(t, "fontSize", place, text.fontSize);
    if (text.fontSize < 1) {
      Error(place + "/fontSize", "expected a size of at least 1");
      text.fontSize = 16;
    }
    const std::string align = String(t, "align", place, "left");
    if (align == "center") text.alignment = TextAlignment::Center;
    else if (align == "right") text.alignment = TextAlignment::Right;
    else if (align != "left") Error(place + "/align", "expected \"left\", \"center\" or \"right\", got \"" + align + "\"");
    // Text is no raycast target unless the layout asks for it, whereas ReadImage defaults to true.
    text.raycastTarget = Bool(t, "raycastTarget", place, false);
  }

  void ReadButton(const json& b, const std::string& place, GameObject& go) {
    CheckKeys(b, place, {"interactable"});
    go.AddComponent<Button>().interactable = Bool(b, "interactable", place, true);
  }

  void ReadSlider(const json& s, const std::string& place, GameObject& go) {
    CheckKeys(s, place, {"min", "max", "wholeNumbers", "value", "interactable"});
    auto& slider = go.AddComponent<Slider>();
    slider.interactable = Bool(s, "interactable", place, true);
    float lo = Number(s, "min", place, 0);
    float hi = Number(s, "max", place, 1);
    // Equal bounds pass; only a reversed pair is replaced. With min 5 and max 2 the range becomes
    // 0 to 1, and because lo is updated too, a missing value then defaults to 0 rather than 5.
    if (hi < lo) {
      Error(place + "/max", "max is below min; the range 0 to 1 is used");
      lo = 0;
      hi = 1;
    }
    // Range and whole-number mode are set before the value, so the slider has its final limits
    // when the value arrives.
    slider.SetRange(lo, hi);
    slider.SetWholeNumbers(Bool(s, "wholeNumbers", place, false));
    const float value = Number(s, "value", place, lo);
    if (value < lo || value > hi) Error(place + "/value", "the value lies outside min to max; it is clamped");
    slider.SetValueWithoutNotify(value);
  }

  Scene& scene_;
  UIViewService& ui_;
  std::string source_;
  UILayoutResult& result_;
};

std::string ParseErrorMessage(std::string_view text, std::string_view source, const json::parse_error& e) {
  // Line and column of the byte where reading stopped.
  const std::size_t stop = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < stop; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::string what = e.what();
  // Drop the library's own prefix up to and including "line L, column C: ".
  if (auto at = what.find("column"); at != std::string::npos) {
    // If either marker is missing the message is kept whole, so a differently worded library text
    // still gets through.
    if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
  }
  return std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON: " + what;
}

}  // namespace

UILayoutResult LoadUILayout(Scene& scene, std::string_view jsonText, std::string_view sourceName) {
  UILayoutResult result;
  // Runs before the parser sees the text, and a reported problem ends the load with that single
  // error.
  if (const auto deep = JsonNestingProblem(jsonText)) {
    result.errors.push_back(std::string(sourceName) + ": " + *deep);
    return result;
  }
  json doc;
  try {
    doc = json::parse(jsonText.begin(), jsonText.end(), nullptr, true, true);
  } catch (const json::parse_error& e) {
    // parse_error derives from json::exception, so its handler must come first for the message to
    // carry a line and column.
    result.errors.push_back(ParseErrorMessage(jsonText, sourceName, e));
    return result;
  } catch (const json::exception& e) {  // e.g. a number too large to hold
    result.errors.push_back(std::string(sourceName) + ": " + e.what());
    return result;
  }
  LayoutReader(scene, sourceName, result).Read(doc);
  return result;
}

// The path doubles as the source name, so each message from the layout begins with it. A file that
// cannot be read returns the reader's own message and never touches the scene.
UILayoutResult LoadUILayoutFile(Scene& scene, const std::string& path) {
  const TextFile file = ReadTextFile(path, kMaxDataFileBytes);
  if (!file.ok()) {
    UILayoutResult result;
    result.errors.push_back(file.message);
    return result;
  }
  UILayoutResult result = LoadUILayout(scene, file.text, path);
  CapMessages(result.errors, 0, path);
  return result;
}

}  // namespace engine
