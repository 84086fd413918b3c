#pragma once
// Object templates: code factories registered by name and filled from data.
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Scene;

class ObjectTemplates {
 public:
  using Factory = std::function<void(GameObject&)>;

  // The factory fills a freshly created object (components, tag, children).
  void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
  bool Has(const std::string& name) const { return factories_.count(name) != 0; }
  // Fills go from the template; false if the name is unknown.
  bool Fill(const std::string& name, GameObject& go) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return false;
    it->second(go);
    return true;
  }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace engine
