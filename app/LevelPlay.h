#pragma once
// Level play inside the front end's engine: the turn loop's flow, the history, the game manager and the
// dungeon's templates, with one level file built at a time. Loading another level (or the same one again,
// for a restart) takes the current one down and starts the flow from its loading state.
//
// The engine's services (input above all) must be installed before this is made: the flow's state
// actions keep the input service they find when they are created.
#include <memory>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "flow/FlowContext.h"
#include "play/LevelFile.h"

namespace engine {
class Engine;
class GameObject;
class StateMachine;
}  // namespace engine
class GameManager;
class Player;

namespace dungeon_app {

class LevelPlay {
 public:
  // flowPath: the turn loop's flow file; empty for the shipped one.
  LevelPlay(engine::Engine& engine, Platform platform, const std::string& flowPath = {});
  ~LevelPlay();
  LevelPlay(const LevelPlay&) = delete;
  LevelPlay& operator=(const LevelPlay&) = delete;

  // Problems of the flow file; level play cannot start when there are any.
  const std::vector<std::string>& errors() const { return errors_; }

  // Parses and builds the level; the turn loop takes it from the next frame on. False with messages
  // naming the file and the place (the earlier level, if any, is already gone).
  bool Load(const std::string& path, std::vector<std::string>& messages);
  bool Reload(std::vector<std::string>& messages) { return Load(path_, messages); }
  // Takes the level down; the flow rests.
  void Close();

  bool loaded() const { return loaded_; }
  const std::string& path() const { return path_; }
  const LevelFile& level() const { return level_; }
  // The flow's state: "LoadLevel", "InGame", "InAction", "Undo", "Cleard", "Failed"; empty when closed.
  const std::string& State() const;
  bool Won() const;
  bool Lost() const;
  int ActionCount() const;
  Player* Hero() const;
  GameManager& gameManager() { return *gameManager_; }

 private:
  engine::Engine* engine_;
  std::unique_ptr<engine::StateMachine> flow_;
  FlowContext flowContext_;
  GameManager* gameManager_ = nullptr;
  LevelFile level_;
  std::string path_;
  bool loaded_ = false;
  std::vector<std::string> errors_;
};

}  // namespace dungeon_app
