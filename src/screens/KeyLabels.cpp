/*
 * Turns the bindings file into short labels and hands them to the localization service as text
 * tokens. Load reads the file and passes its text to Parse, which takes the first key and first
 * pad button of each action and shortens them through KeyName and PadName; Publish then writes the
 * result out. Unreadable, oversized or malformed input ends in empty Labels, and a malformed
 * action is skipped without losing the others.
 */
#include "screens/KeyLabels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Localization.h"

namespace KeyLabels {

namespace {

// 1,048,576 bytes; a file of exactly this size is still accepted.
constexpr std::size_t kMaxBindingsBytes = 1u << 20;

// The first name of a "keys" or "buttons" entry: a list of names, or an object of name: axis.
std::string FirstName(const nlohmann::ordered_json& entry) {
  if (entry.is_array()) {
    for (const auto& n : entry) {
      if (n.is_string()) return n.get<std::string>();
    }
  } else if (entry.is_object()) {
    // Returns on the first pass. The ordered JSON type keeps the file's order, so this is the name
    // written first, where plain json would give the alphabetically first.
    for (const auto& [name, value] : entry.items()) return name;
  }
  // Reached for an empty list or object and for other types; Parse takes the empty string as no
  // binding.
  return {};
}

}  // namespace

std::string DefaultBindingsPath() { return std::string(GAME_ASSETS_DIR) + "/input/bindings.json"; }

Labels Parse(std::string_view text) {
  Labels out;
  // The last two arguments turn exceptions off, so bad text gives a discarded value, and allow
  // comments in the file.
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) return out;
  const auto actions = doc.find("actions");
  if (actions == doc.end() || !actions->is_object()) return out;
  for (const auto& [action, binding] : actions->items()) {
    if (!binding.is_object()) continue;
    if (const auto keys = binding.find("keys"); keys != binding.end()) {
      // With "keys": ["Left Shift", "A"] FirstName gives "Left Shift" and the stored label is
      // "Shift".
      if (std::string k = FirstName(*keys); !k.empty()) out.keys[action] = KeyName(k);
    }
    if (const auto buttons = binding.find("buttons"); buttons != binding.end()) {
      if (std::string b = FirstName(*buttons); !b.empty()) out.pads[action] = PadName(b);
    }
  }
  return out;
}

Labels Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  if (s.size() > kMaxBindingsBytes) return {};
  return Parse(s);
}

std::string KeyName(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kShort = {
      {"Escape", "Esc"},       {"Return", "Enter"},    {"Keypad Enter", "Enter"}, {"Delete", "Del"},
      {"Left Shift", "Shift"}, {"Right Shift", "Shift"}, {"Left Ctrl", "Ctrl"},   {"Right Ctrl", "Ctrl"},
      {"Left Alt", "Alt"},     {"Right Alt", "Alt"},   {"Backspace", "Bksp"},     {"Page Up", "PgUp"},
      {"Page Down", "PgDn"}};
  // The match is exact and case-sensitive; a name not in the table, such as "F5", is its own
  // label.
  if (const auto it = kShort.find(name); it != kShort.end()) return std::string(it->second);
  return std::string(name);
}

std::string PadName(std::string_view name) {
  static const std::map<std::string_view, std::string_view> kShort = {
      {"a", "A"},           {"b", "B"},          {"x", "X"},          {"y", "Y"},
      {"start", "Start"},   {"back", "View"},    {"guide", "Home"},   {"leftshoulder", "LB"},
      {"rightshoulder", "RB"}, {"leftstick", "LS"}, {"rightstick", "RS"}, {"dpup", "Up"},
      {"dpdown", "Down"},   {"dpleft", "Left"},  {"dpright", "Right"}};
  if (const auto it = kShort.find(name); it != kShort.end()) return std::string(it->second);
  return std::string(name);
}

void Publish(engine::LocalizationService& localization, const Labels& labels) {
  // An action "Undo" sets "KEY_Undo" here and "PAD_Undo" below; only actions present in the maps
  // are touched.
  for (const auto& [action, label] : labels.keys) localization.SetToken("KEY_" + action, label);
  for (const auto& [action, label] : labels.pads) localization.SetToken("PAD_" + action, label);
}

}  // namespace KeyLabels
