#pragma once
// The labels of the keys and pad buttons that work now: read from the bindings file the player may
// edit (assets/input/bindings.json, its names as the file writes them) and published as the text
// tokens "KEY_<Action>" (the action's first key) and "PAD_<Action>" (its first pad button), which the
// screens' hints and texts show. An action the file does not bind gets an empty label.
#include <map>
#include <string>
#include <string_view>

namespace engine {
class LocalizationService;
}

namespace KeyLabels {

struct Labels {
  std::map<std::string, std::string, std::less<>> keys;
  std::map<std::string, std::string, std::less<>> pads;
};

std::string DefaultBindingsPath();
// Never throws: a file that does not parse gives no labels (the game keeps its own bindings then).
Labels Parse(std::string_view bindingsText);
Labels Load(const std::string& path);
// Short labels of the file's names: "Escape" is "Esc", "Return" "Enter"; "a" is "A", "leftshoulder" "LB".
std::string KeyName(std::string_view name);
std::string PadName(std::string_view name);
void Publish(engine::LocalizationService& localization, const Labels& labels);

}  // namespace KeyLabels
