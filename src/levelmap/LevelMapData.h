#pragma once
// The level map scene's hold on the catalogue: Data is the catalogue asset whose records the whole game
// shares (progression changes their progress flags in place). Loaded from the catalogue's JSON file;
// level templates are level files named relative to that file's folder.
#include <memory>
#include <string>
#include <vector>

#include "levelmap/LevelMapScriptableObject.h"
#include "platform/engine/Component.h"

namespace engine {
class Scene;
}

class LevelMapData : public engine::Component {
 public:
  // The registered instance; if none is registered and a scene is given, the one found in it (kept).
  static LevelMapData* Instance(engine::Scene* scene = nullptr);

  LevelMapScriptableObject* Data = nullptr;
  // Folder that template names are relative to.
  std::string dataFolder;
  // What was wrong with the last file loaded ("FILE: /list/4/type: ..."); the rest of it is used.
  std::vector<std::string> problems;

  // Loads the catalogue file and keeps it as Data; false (with problems, and an empty catalogue)
  // when the file cannot be read at all.
  bool Load(const std::string& path);
  // Uses a catalogue built in code.
  void Use(LevelMapScriptableObject catalogue, std::string folder);
  // The level file of a template name.
  std::string TemplatePath(const std::string& templateName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<LevelMapScriptableObject> owned_;
  static inline thread_local LevelMapData* instance_ = nullptr;
};
