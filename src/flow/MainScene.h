#pragma once
// The whole main scene without a screen, in an Engine of its own: the level catalogue and the level
// map's manager, level play (GameManager, HistoryManager) with its start-up, the save file in a
// folder, the localization wiring, the "Game" UI views with the in-game screen, and the game flow
// state machine driving it all. The SDL front end builds the same scene and draws it.
//
// The save data and localization managers and the dungeon's callbacks are static, so only one main
// scene may be alive at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "flow/FlowContext.h"
#include "platform/engine/ServiceLog.h"
#include "play/Display.h"

namespace engine {
class Engine;
class JsonFileSaveStore;
class ScriptedInput;
class StateMachine;
}  // namespace engine
class GameManager;
class HistoryManager;
class InGameUIManager;
class LevelMapData;
class LevelMapManager;
class SceneLoader;
class TouchEffectManager;
class MobileNotifications;

class MainScene {
 public:
  struct Options {
    std::string cataloguePath;  // the level catalogue (JSON); templates relative to its folder
    std::string saveFolder;     // where "SaveFile.json" is kept
    std::string flowPath = DefaultFlowPath();
    std::string viewsPath = DefaultViewsPath();
    Platform platform = Platform::STANDALONE;
    // false: instant mode (every wait and tween ends at the next step); true: 60 frames a second.
    bool realtime = false;
    std::uint64_t seed = 1;
    // Log lines of the save file and the localization (stderr when empty).
    engine::LogSink logger;
    // The in-game screen's layout, loaded after the views above (its "InGame" replaces theirs); empty: none.
    std::string inGameViewPath = DefaultInGameViewPath();
    // Runs once the engine exists, before anything of the scene is built, so a front end can put in
    // its own input service and mixer. The save store is the scene's own and is set after this.
    std::function<void(engine::Engine&)> configureEngine;
    // Every *.json language file of this folder, in the order its languages.json gives (none when empty or missing).
    std::string languageFolder = DefaultLanguageFolder();
    // Reloads the scene when the player wipes the progress; without one nothing is reloaded.
    SceneLoader* sceneLoader = nullptr;
    // The window the game sets sizes and frame rates on; the scene's own headless display when null.
    Display* display = nullptr;
    // The screen in pixels, for the choices made from its shape; 0 by 0 takes the upright default.
    ScreenResolution screenSize{};
    // The level map's layout, roads and zones; empty: cells on the plain grid as the catalogue makes
    // them, and no roads or zone frames.
    std::string levelMapLayoutPath;
    std::string roadsPath;
    std::string zonesPath;
  };
  // Where the cover's decoration stands in the world, far from any level.
  static constexpr float kCoverCentreX = 1000.0f;
  static constexpr float kCoverCentreY = 1000.0f;
  static std::string DefaultFlowPath();
  static std::string DefaultViewsPath();
  static std::string DefaultInGameViewPath();
  static std::string DefaultLanguageFolder();
  static std::string DefaultLevelMapLayoutPath();
  static std::string DefaultRoadsPath();
  static std::string DefaultZonesPath();

  explicit MainScene(Options options);
  ~MainScene();
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  // Problems met while building (catalogue, views, flow), each naming its file and place. The scene
  // runs with whatever loaded.
  const std::vector<std::string>& errors() const { return errors_; }
  // The part of errors() the game cannot run without: the flow's wiring or the level catalogue could
  // not be read. A front end shows them and stops instead of running a game that cannot be played.
  const std::vector<std::string>& fatalErrors() const { return fatalErrors_; }

  engine::Engine& engine() { return *engine_; }
  // The scripted input; only while configureEngine has not put in another kind.
  engine::ScriptedInput& input();
  engine::StateMachine& flow() { return *flow_; }
  FlowContext& flowContext() { return flowContext_; }
  GameManager& gameManager() { return *gameManager_; }
  HistoryManager& history() { return *history_; }
  InGameUIManager& inGameScreen() { return *inGameScreen_; }
  LevelMapManager& levelMap() { return *levelMap_; }
  LevelMapData& levelMapData() { return *levelMapData_; }
  engine::JsonFileSaveStore& saveStore() { return *saveStore_; }
  HeadlessDisplay& display() { return display_; }

  // The application went to the background (true) or came back; it is quitting. Phones leave a
  // reminder then (MobileNotifications).
  void ApplicationPause(bool isPaused);
  void ApplicationQuit();

  const std::string& State() const;
  // Runs frames until the flow is in that state; false if maxFrames passed first.
  bool RunUntilState(const std::string& state, int maxFrames = 5000);

 private:
  static void AttachCoverScreen(engine::Engine& e, ScreenResolution screenSize);

  Options options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::StateMachine> flow_;
  FlowContext flowContext_;
  HeadlessDisplay display_;
  engine::JsonFileSaveStore* saveStore_ = nullptr;
  GameManager* gameManager_ = nullptr;
  HistoryManager* history_ = nullptr;
  InGameUIManager* inGameScreen_ = nullptr;
  TouchEffectManager* touchEffects_ = nullptr;
  MobileNotifications* notifications_ = nullptr;
  LevelMapManager* levelMap_ = nullptr;
  LevelMapData* levelMapData_ = nullptr;
  std::vector<std::string> errors_;
  std::vector<std::string> fatalErrors_;
};
