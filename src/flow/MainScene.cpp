/*
 * Builds the whole game in one constructor and takes it down in the destructor. The constructor
 * fills an engine with save data, languages, the level map, the managers and the screens, and
 * loads the flow state machine last, because its actions look those things up as they are created.
 * The order of the steps therefore matters, and a component moved upwards may miss what it
 * searches for. Problems gather in errors_ without stopping the build; a broken catalogue or flow
 * is also listed in fatalErrors_.
 */
#include "flow/MainScene.h"

#include <algorithm>
#include <filesystem>

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "dungeon/DungeonTemplates.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/ParticleLooks.h"
#include "flow/GameFlowStateActions.h"
#include "levelmap/CameraMovementController.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapHinterManager.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/LevelMapPointer.h"
#include "levelmap/LevelMapUIManager.h"
#include "levelmap/RoadTileManager.h"
#include "levelmap/ZoneTileManager.h"
#include "levelmap/LevelMapManager.h"
#include "localization/LanguageList.h"
#include "localization/LocalizationManager.h"
#include "mobile/MobileNotifications.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/Localization.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StateDataText.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/UILayout.h"
#include "play/GameManager.h"
#include "play/GameMaster.h"
#include "dungeon/CoverMonster.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/UIViews.h"
#include "input/GameInputManager.h"
#include "input/TouchEffectManager.h"
#include "input/TouchManager.h"
#include "input/UiPointerDriver.h"
#include "screens/DialogueManager.h"
#include "screens/GameTitleImageSetter.h"
#include "screens/PixelPerfectCameraManager.h"
#include "screens/VersionText.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "screens/GameUILayoutManager.h"
#include "screens/InGameUIManager.h"
#include "screens/KeyLabels.h"
#include "screens/Level1Hinter.h"
#include "screens/Level2Hinter.h"
#include "screens/UndoRestartHinter.h"
#include "screens/MenuScreens.h"
#include "screens/PopUpInfo.h"

// GAME_ASSETS_DIR is put in at compile time, so these defaults all lie under one folder fixed by
// the build.
std::string MainScene::DefaultFlowPath() { return std::string(GAME_ASSETS_DIR) + "/flow/game_flow.json"; }
std::string MainScene::DefaultViewsPath() { return std::string(GAME_ASSETS_DIR) + "/flow/game_views.json"; }
std::string MainScene::DefaultInGameViewPath() { return std::string(GAME_ASSETS_DIR) + "/ui/in_game.json"; }
std::string MainScene::DefaultLanguageFolder() { return std::string(GAME_ASSETS_DIR) + "/localization"; }
// The leading :: picks the free function; without it this member would call itself without end.
std::string MainScene::DefaultLevelMapLayoutPath() { return ::DefaultLevelMapLayoutPath(); }
std::string MainScene::DefaultRoadsPath() { return RoadTileManager::DefaultRoadTablePath(); }
std::string MainScene::DefaultZonesPath() { return ZoneTileManager::DefaultZoneTablePath(); }

namespace {
// The language list of the folder, if it has one; without it every language file loads in name order.
LanguageList ReadLanguageList(const std::string& folder, const engine::LogSink& log) {
  // No folder or no list file gives an empty list in silence; only a list that exists but cannot
  // be read is logged.
  if (folder.empty()) return {};
  const std::string path = (std::filesystem::path(folder) / LanguageList::kFileName).string();
  // With an error code, a file system error does not throw here and simply counts as no list.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  std::string text;
  if (!engine::ReadDataFile(path, text)) {
    if (log) log(path + ": cannot be read");
    return {};
  }
  return ParseLanguageList(text, path, log);
}
}  // namespace

// Members are initialised in the order of their declaration, so options_ has to be declared before
// engine_, which takes its seed from it.
MainScene::MainScene(Options options) : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(options_.seed)) {
  engine::Engine& e = *engine_;
  e.clock().SetInstantMode(!options_.realtime);
  // Services the front end brings must be in before any component or state action looks them up.
  if (options_.configureEngine) options_.configureEngine(e);
  DungeonTemplates::RegisterDungeonTemplates(e.templates());

  // The save file first: the level map's state reads the saved selection when the flow is built.
  auto store = std::make_unique<engine::JsonFileSaveStore>(options_.saveFolder, "SaveFile.json", options_.logger);
  // Taken before the move below empties the local pointer; the engine owns the store from then on
  // and saveStore_ only refers to it.
  saveStore_ = store.get();
  e.SetSaveStore(std::move(store));
  SaveDataManager::Use(e.saveStore(), options_.logger);
  const LanguageList languages = ReadLanguageList(options_.languageFolder, options_.logger);
  e.localization().SetDefaultLanguage(languages.defaultLanguage);
  e.localization().SetDetection(languages.detection);
  // A faulty language file is noted and the rest still load, so languages never end up among the
  // fatal errors.
  for (const auto& file : OrderedLanguageFiles(options_.languageFolder, languages)) {
    if (!e.localization().LoadLanguageFile(file)) errors_.push_back(file.string() + ": the language file has problems (see the log)");
  }
  LocalizationManager::Use(e.localization());
  KeyLabels::Publish(e.localization(), KeyLabels::Load(KeyLabels::DefaultBindingsPath()));
  // Comes after the default, the detection rules, the files and the key labels, so the language
  // starts with all of them in place.
  LocalizationManager::StartLanguage(true);

  engine::Scene& scene = e.scene();
  // The map's camera and tile layers come before the map's manager, which finds them when created.
  engine::GameObject& mapCamera = scene.CreateGameObject("LevelMapCamera");
  mapCamera.tag = "LevelMapCamera";
  CameraMovementController& cameraController = mapCamera.AddComponent<CameraMovementController>();
  RoadTileManager& roads = scene.CreateGameObject("RoadTileMap").AddComponent<RoadTileManager>();
  ZoneTileManager& zones = scene.CreateGameObject("ZoneFrameTileMap").AddComponent<ZoneTileManager>();
  // An empty path leaves the layer unloaded without an error. A failed load is reported, yet the
  // map is still built; the zones below work the same way.
  if (!options_.roadsPath.empty() && !roads.Load(options_.roadsPath)) {
    errors_.insert(errors_.end(), roads.problems.begin(), roads.problems.end());
  }
  if (!options_.zonesPath.empty() && !zones.Load(options_.zonesPath)) {
    errors_.insert(errors_.end(), zones.problems.begin(), zones.problems.end());
  }
  engine::GameObject& map = scene.CreateGameObject("LevelMap");
  levelMapData_ = &map.AddComponent<LevelMapData>();
  // A failed catalogue is fatal. The extra message makes sure that fatalErrors_ is not left empty
  // when the loader itself named no problem.
  if (!levelMapData_->Load(options_.cataloguePath)) {
    fatalErrors_ = levelMapData_->problems;
    if (fatalErrors_.empty()) fatalErrors_.push_back(options_.cataloguePath + ": the catalogue could not be read");
  }
  // Copied after a successful load too, so smaller faults in the catalogue are also reported.
  for (const auto& p : levelMapData_->problems) errors_.push_back(p);
  levelMap_ = &map.AddComponent<LevelMapManager>();
  LevelMapLayout layout;
  if (!options_.levelMapLayoutPath.empty()) {
    LevelMapLayoutLoadResult loaded = LoadLevelMapLayout(options_.levelMapLayoutPath);
    for (const auto& p : loaded.problems) errors_.push_back(p);
    layout = std::move(loaded.layout);
  }
  // Runs with a default layout when no path is given. The camera set-up that follows reads
  // coordinatePoints, so the map has to be regenerated first.
  levelMap_->RegenerateLevelMap(layout);
  cameraController.ApplySceneValues(levelMap_->coordinatePoints);
  // Above the top row: the way in from the cover moves down onto the map.
  if (!levelMap_->coordinatePoints.empty()) mapCamera.transform().localPosition = {0, levelMap_->coordinatePoints[0].y + 8.0f, 0};
  map.AddComponent<LevelMapPointer>();
  scene.CreateGameObject("MainCamera").tag = "MainCamera";

  engine::GameObject& main = scene.CreateGameObject("Main");
  // Set right away, so that components added to this object later can already read the platform.
  main.AddComponent<PlatformManager>().SetPlatform(options_.platform);
  // The history first: its undo handler runs before every participant's.
  history_ = &main.AddComponent<HistoryManager>();
  gameManager_ = &main.AddComponent<GameManager>();
  // The caller's display wins; otherwise the scene's own member serves, so the pointer is not null
  // either way.
  gameManager_->display = options_.display ? options_.display : &display_;
  main.AddComponent<PixelPerfectCameraManager>().screenSize = options_.screenSize;
  main.AddComponent<GameAudioManager>();
  main.AddComponent<GameMaster>().sceneLoader = options_.sceneLoader;
  notifications_ = &main.AddComponent<MobileNotifications>();
  PopUpInfo::Create(scene);
  main.AddComponent<EquipShortcutsManager>();
  main.AddComponent<Level1Hinter>();
  // The manager keeps plain pointers to these two effects while the scene owns their objects; both
  // get their looks here, before play starts.
  gameManager_->dieParticle = &scene.CreateGameObject("DieParticle").AddComponent<ParticleEffect>();
  gameManager_->doorDustParticle = &scene.CreateGameObject("DoorDustParticle").AddComponent<ParticleEffect>();
  ParticleLooks::MonsterDie(*gameManager_->dieParticle);
  ParticleLooks::DoorDust(*gameManager_->doorDustParticle);

  // An empty path leaves its layout out, and errors in the first file do not keep the second from
  // loading.
  for (const std::string* path : {&options_.viewsPath, &options_.inGameViewPath}) {
    if (path->empty()) continue;
    const engine::UILayoutResult views = engine::LoadUILayoutFile(scene, *path);
    for (const auto& err : views.errors) errors_.push_back(err);
  }
  // The screens bind their views when created; the layout switch finds the screens when first used.
  inGameScreen_ = &main.AddComponent<InGameUIManager>();
  // Has to exist before the flow is loaded: LevelMapStateAction searches the scene for this
  // component in OnCreated and keeps the pointer it finds.
  levelMap_->levelMapUIManager = &map.AddComponent<LevelMapUIManager>();
  scene.CreateGameObject("LevelMapHinter", &map).AddComponent<LevelMapHinterManager>();
  AttachCoverScreen(e, options_.screenSize);
  main.AddComponent<DialogueManager>();
  main.AddComponent<Level2Hinter>();
  main.AddComponent<UndoRestartHinter>();
  MenuScreens::Attach(main);
  main.AddComponent<UiPointerDriver>();
  main.AddComponent<GameInputManager>();
  main.AddComponent<TouchManager>();
  engine::GameObject& touches = scene.CreateGameObject("TouchEffects");
  touchEffects_ = &touches.AddComponent<TouchEffectManager>();
  // Found by name, so the object created above must go on being called "MainCamera".
  touchEffects_->camera = scene.Find("MainCamera");
  main.AddComponent<GameUILayoutManager>();

  engine::StateActionRegistry registry;
  // The action types have to be registered before the load below, which takes them from this
  // registry.
  RegisterGameFlowStateActions(registry);
  // Needed before the load as well: LevelEndHoldStateAction copies this pointer in OnCreated and
  // does nothing for good if it is null then.
  flowContext_.engine = &e;
  flow_ = engine::StateMachine::Load(options_.flowPath, registry, &flowContext_);
  for (const auto& err : flow_->errors()) errors_.push_back(err);
  // A flow with a broken part could strand the player on any screen; better to say so at once.
  fatalErrors_.insert(fatalErrors_.end(), flow_->errors().begin(), flow_->errors().end());
  // Both components only borrow the machine; flow_ owns it, and the destructor clears these
  // pointers again.
  gameManager_->gameStateControllerFSM = flow_.get();
  touchEffects_->gameStateControllerFSM = flow_.get();
  e.AddStateMachine(flow_.get());
}

// Dresses the cover: the title and the version text get their components if the loaded view has
// them, and six monsters are set around the centre. Without a cover view the first part is skipped
// and the monsters are still made.
void MainScene::AttachCoverScreen(engine::Engine& e, ScreenResolution screenSize) {
  engine::UIView* cover = e.ui().FindView("Game", "Cover");
  if (cover) {
    if (engine::GameObject* title = cover->Find("Title")) title->AddComponent<GameTitleImageSetter>().screenSize = screenSize;
    if (engine::GameObject* version = cover->Find("Version")) version->AddComponent<VersionText>();
  }
  // The monsters that stand about on the cover, each in one of the eight looks.
  static const std::shared_ptr<const engine::AnimatorController> looks = [] {
    // Writes one JSON variant for each look. For i = 1 it adds a comma and then {"at": [1],
    // "frames": ["cover_monster_1_0", "cover_monster_1_1"]}; the first entry has no comma before
    // it, which keeps the array valid.
    std::string variants;
    for (int i = 0; i < 8; ++i) {
      const std::string n = "cover_monster_" + std::to_string(i);
      variants += std::string(i ? "," : "") + "{\"at\": [" + std::to_string(i) + "], \"frames\": [\"" + n + "_0\", \"" + n + "_1\"]}";
    }
    return engine::AnimatorController::Parse(
        R"({ "parameters": { "Index": 0 }, "states": [ { "name": "Idle", "loop": true, "frameRate": 3,
             "variantsBy": ["Index"], "variants": [)" + variants + "] } ] }",
        "the cover monsters");
  }();
  engine::Scene& scene = e.scene();
  engine::GameObject& decor = scene.CreateGameObject("CoverDecor");
  decor.transform().SetPosition({kCoverCentreX, kCoverCentreY, 0});
  // Offsets from the cover's centre, three on the left mirrored by three on the right; the middle
  // stays free from -2 to 2.
  static constexpr float kPlaces[][2] = {{-6, -2}, {-4, -3}, {-2, -2.5f}, {2, -2.5f}, {4, -3}, {6, -2}};
  for (const auto& p : kPlaces) {
    engine::GameObject& m = scene.CreateGameObject("CoverMonster", &decor);
    m.transform().SetPosition({kCoverCentreX + p[0], kCoverCentreY + p[1], 0});
    m.AddComponent<engine::SpriteRenderer>().sprite = "cover_monster_0_0";
    // All the monsters share one controller, which is parsed on the first call and kept for any
    // later scene.
    m.AddComponent<engine::Animator>(looks);
    m.AddComponent<CoverMonster>();
  }
}

// Takes things apart so that nothing is left pointing at something already gone. flow_ itself is
// destroyed only after this body, together with the other members, and so outlives the engine.
MainScene::~MainScene() {
  // The active state leaves while its screen still exists, so nothing keeps listening after this.
  flow_->Stop();
  // The engine was given a plain pointer to the machine and has to forget it before the machine
  // goes.
  engine_->RemoveStateMachine(flow_.get());
  // These components live on until the engine is reset below, so they must not keep the stopped
  // machine until then.
  if (gameManager_) gameManager_->gameStateControllerFSM = nullptr;
  if (touchEffects_) touchEffects_->gameStateControllerFSM = nullptr;
  // The static managers let go of the engine's services before they go.
  LocalizationManager::Detach();
  SaveDataManager::Detach();
  // The scene goes next: its components leave the static callbacks before the flow's actions go.
  engine_.reset();
  // This callback is static and would outlive the scene; clearing it keeps a later scene from
  // calling into this one.
  GameManager::ExecuteInAction = nullptr;
}

// The cast throws std::bad_cast when the engine's input is of another kind, so call this only
// where scripted input is in use.
engine::ScriptedInput& MainScene::input() { return dynamic_cast<engine::ScriptedInput&>(engine_->input()); }

const std::string& MainScene::State() const { return flow_->ActiveStateName(); }

void MainScene::ApplicationPause(bool isPaused) {
  // Only the notifications hear of a pause; neither the engine's clock nor the flow is stopped
  // here.
  if (notifications_) notifications_->OnApplicationPause(isPaused);
}

void MainScene::ApplicationQuit() {
  if (notifications_) notifications_->OnApplicationQuit();
}

// Runs frames until the named state is active or maxFrames is reached. The name must match the
// flow's exactly, case included; with a misspelt one only the frame limit ends the run.
bool MainScene::RunUntilState(const std::string& state, int maxFrames) {
  return engine_->RunUntil([&] { return flow_->ActiveStateName() == state; }, maxFrames);
}
