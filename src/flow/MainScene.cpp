#include "flow/MainScene.h"

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "dungeon/DungeonTemplates.h"
#include "dungeon/ParticleEffect.h"
#include "flow/GameFlowStateActions.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapManager.h"
#include "localization/LocalizationManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/UILayout.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "screens/GameUILayoutManager.h"
#include "screens/InGameUIManager.h"
#include "screens/Level1Hinter.h"
#include "screens/PopUpInfo.h"

std::string MainScene::DefaultFlowPath() { return std::string(GAME_ASSETS_DIR) + "/flow/game_flow.json"; }
std::string MainScene::DefaultViewsPath() { return std::string(GAME_ASSETS_DIR) + "/flow/game_views.json"; }
std::string MainScene::DefaultInGameViewPath() { return std::string(GAME_ASSETS_DIR) + "/ui/in_game.json"; }

MainScene::MainScene(Options options) : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(options_.seed)) {
  engine::Engine& e = *engine_;
  e.clock().SetInstantMode(!options_.realtime);
  // Services the front end brings must be in before any component or state action looks them up.
  if (options_.configureEngine) options_.configureEngine(e);
  DungeonTemplates::RegisterDungeonTemplates(e.templates());

  // The save file first: the level map's state reads the saved selection when the flow is built.
  auto store = std::make_unique<engine::JsonFileSaveStore>(options_.saveFolder, "SaveFile.json", options_.logger);
  saveStore_ = store.get();
  e.SetSaveStore(std::move(store));
  SaveDataManager::Use(e.saveStore(), options_.logger);
  LocalizationManager::Use(e.localization());
  LocalizationManager::StartLanguage(true);

  engine::Scene& scene = e.scene();
  engine::GameObject& map = scene.CreateGameObject("LevelMap");
  levelMapData_ = &map.AddComponent<LevelMapData>();
  if (!levelMapData_->Load(options_.cataloguePath) && levelMapData_->problems.empty()) {
    errors_.push_back(options_.cataloguePath + ": the catalogue could not be read");
  }
  for (const auto& p : levelMapData_->problems) errors_.push_back(p);
  levelMap_ = &map.AddComponent<LevelMapManager>();
  scene.CreateGameObject("LevelMapCamera").tag = "LevelMapCamera";
  scene.CreateGameObject("MainCamera").tag = "MainCamera";

  engine::GameObject& main = scene.CreateGameObject("Main");
  main.AddComponent<PlatformManager>().SetPlatform(options_.platform);
  // The history first: its undo handler runs before every participant's.
  history_ = &main.AddComponent<HistoryManager>();
  gameManager_ = &main.AddComponent<GameManager>();
  gameManager_->display = &display_;
  main.AddComponent<GameAudioManager>();
  main.AddComponent<PopUpInfo>();
  main.AddComponent<EquipShortcutsManager>();
  main.AddComponent<Level1Hinter>();
  gameManager_->dieParticle = &scene.CreateGameObject("DieParticle").AddComponent<ParticleEffect>();
  gameManager_->doorDustParticle = &scene.CreateGameObject("DoorDustParticle").AddComponent<ParticleEffect>();

  for (const std::string* path : {&options_.viewsPath, &options_.inGameViewPath}) {
    if (path->empty()) continue;
    const engine::UILayoutResult views = engine::LoadUILayoutFile(scene, *path);
    for (const auto& err : views.errors) errors_.push_back(err);
  }
  // The screens bind their views when created; the layout switch finds the screens when first used.
  inGameScreen_ = &main.AddComponent<InGameUIManager>();
  main.AddComponent<GameUILayoutManager>();

  engine::StateActionRegistry registry;
  RegisterGameFlowStateActions(registry);
  flowContext_.engine = &e;
  flow_ = engine::StateMachine::Load(options_.flowPath, registry, &flowContext_);
  for (const auto& err : flow_->errors()) errors_.push_back(err);
  gameManager_->gameStateControllerFSM = flow_.get();
  e.AddStateMachine(flow_.get());
}

MainScene::~MainScene() {
  // The active state leaves while its screen still exists, so nothing keeps listening after this.
  flow_->Stop();
  engine_->RemoveStateMachine(flow_.get());
  if (gameManager_) gameManager_->gameStateControllerFSM = nullptr;
  // The static managers let go of the engine's services before they go.
  LocalizationManager::Detach();
  SaveDataManager::Detach();
  // The scene goes next: its components leave the static callbacks before the flow's actions go.
  engine_.reset();
  GameManager::ExecuteInAction = nullptr;
}

engine::ScriptedInput& MainScene::input() { return dynamic_cast<engine::ScriptedInput&>(engine_->input()); }

const std::string& MainScene::State() const { return flow_->ActiveStateName(); }

bool MainScene::RunUntilState(const std::string& state, int maxFrames) {
  return engine_->RunUntil([&] { return flow_->ActiveStateName() == state; }, maxFrames);
}
