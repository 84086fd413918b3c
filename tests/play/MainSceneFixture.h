/*
 * Assembles the scene in the constructor and then lets tests drive it from outside. A test picks a
 * level, sends an event to the flow or presses an input axis, and runs frames until the flow
 * reaches a named state; on entry, states can call the GameManager through the action class
 * defined here. Events, achievements and save messages are copied into lists that tests can read.
 * Several managers are reached through static members, so the destructor detaches handlers and
 * saved data in a fixed order before the next test starts.
 */
#pragma once
// A main scene without a screen: the catalogue fixture under tests/data/play, the level map's
// manager, level play with its start-up, a flow whose states call level play's operations, the
// in-memory save store and the headless phone services. Instant mode: every wait ends at the next step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "dungeon/DungeonTemplates.h"
#include "dungeon/ParticleEffect.h"
#include "flow/FlowContext.h"
#include "flow/TurnLoopStateActions.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MobileServices.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StateAction.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "screens/Level1Hinter.h"
#include "screens/PopUpInfo.h"

inline std::string PlayData(const std::string& name) { return std::string(TEST_DATA_DIR) + "/play/" + name; }

// Runs the level play operation named by "call" on entry.
class CallGameManagerAction : public engine::StateAction {
 public:
  void OnCreated() override { call_ = StringField("call", ""); }
  void OnEnter() override {
    // Without a manager the action does nothing. A name that matches none of the cases below is
    // also passed over silently.
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (call_ == "FadeLevelIn") gm->FadeLevelIn();
    if (call_ == "ShowLevelClearedTween") gm->ShowLevelClearedTween();
    if (call_ == "Restart") gm->Restart();
    if (call_ == "CloseLevel") gm->CloseLevel();
    if (call_ == "FadeToLevelMap") gm->FadeToLevelMap();
    if (call_ == "PrepareReplay") {
      gm->SetIsOnReplay(true);
      // With actions on the record the level must first be rebuilt to its start; at 0 it is
      // already there and play can begin directly.
      machine().SendEvent(HistoryManager::GetActionCounts() > 0 ? "GoRestart" : "GoInGame");
    }
  }

 private:
  std::string call_;
};

class MainSceneFixture {
 public:
  // `saved` is the save file's text at start ("" for a first run).
  explicit MainSceneFixture(const std::string& saved = "") : engine_(std::make_unique<engine::Engine>(1)) {
    engine::Engine& e = *engine_;
    // Set before any component exists, so that start-up routines do not wait in real time either.
    e.clock().SetInstantMode(true);
    auto store = std::make_unique<engine::MemorySaveStore>([this](std::string_view line) { log.emplace_back(line); });
    // The text goes in before the store is handed to the engine, so Init already sees the saved
    // values.
    if (!saved.empty()) store->LoadText(saved);
    // The address is taken before the move, since the unique pointer is empty afterwards.
    saveStore = store.get();
    e.SetSaveStore(std::move(store));
    // The save data is static and may still be attached to an earlier fixture's store.
    SaveDataManager::Detach();
    SaveDataManager::Init();
    DungeonTemplates::RegisterDungeonTemplates(e.templates());

    engine::Scene& scene = e.scene();
    engine::GameObject& map = scene.CreateGameObject("LevelMap");
    levelMapData = &map.AddComponent<LevelMapData>();
    // Fatal assertions cannot be used in a constructor, so failures are recorded and set-up
    // continues.
    EXPECT_TRUE(levelMapData->Load(PlayData("catalogue.json")));
    for (const auto& p : levelMapData->problems) ADD_FAILURE() << p;
    levelMap = &map.AddComponent<LevelMapManager>();
    scene.CreateGameObject("LevelMapCamera").tag = "LevelMapCamera";
    scene.CreateGameObject("MainCamera").tag = "MainCamera";

    engine::GameObject& main = scene.CreateGameObject("Main");
    main.AddComponent<PlatformManager>().SetPlatform(Platform::STANDALONE);
    history = &main.AddComponent<HistoryManager>();
    gm = &main.AddComponent<GameManager>();
    gm->display = &display;
    main.AddComponent<GameAudioManager>();
    main.AddComponent<PopUpInfo>();
    main.AddComponent<EquipShortcutsManager>();
    main.AddComponent<Level1Hinter>();
    gm->dieParticle = &scene.CreateGameObject("DieParticle").AddComponent<ParticleEffect>();
    gm->doorDustParticle = &scene.CreateGameObject("DoorDustParticle").AddComponent<ParticleEffect>();
    // The handler receives a view, which may not outlast the call, so a string is made from it.
    // The same holds for the event list.
    achievementToken_ = GameManager::UnlockAchievementAction.Subscribe([this](std::string_view id) { achievements.emplace_back(id); });
    eventToken_ = GameManager::OnEventSent.Subscribe([this](std::string_view ev) { events.emplace_back(ev); });

    engine::StateActionRegistry registry;
    // Both sets of actions are registered before the flow is loaded, because loading turns the
    // action names in its file into objects.
    RegisterTurnLoopStateActions(registry);
    registry.Register<CallGameManagerAction>("CallGameManager");
    flowContext_.engine = &e;
    flow = engine::StateMachine::Load(PlayData("main_flow.json"), registry, &flowContext_);
    for (const auto& err : flow->errors()) ADD_FAILURE() << err;
    gm->gameStateControllerFSM = flow.get();
    e.AddStateMachine(flow.get());
    e.Frame();  // start-up
  }

  ~MainSceneFixture() {
    GameManager::UnlockAchievementAction.Unsubscribe(achievementToken_);
    GameManager::OnEventSent.Unsubscribe(eventToken_);
    // The flow leaves the engine and the manager while all three still exist. Resetting the engine
    // then destroys the scene with its components, so gm and the other raw pointers must not be
    // used below that line. The save data is detached after that, and the static hook is cleared
    // so that it cannot reach into the next test.
    engine_->RemoveStateMachine(flow.get());
    gm->gameStateControllerFSM = nullptr;
    engine_.reset();
    SaveDataManager::Detach();
    GameManager::ExecuteInAction = nullptr;
  }

  engine::Engine& engine() { return *engine_; }
  engine::ScriptedInput& input() { return dynamic_cast<engine::ScriptedInput&>(engine_->input()); }
  engine::HeadlessMobileServices& mobile() { return dynamic_cast<engine::HeadlessMobileServices&>(engine_->mobile()); }
  const std::string& State() const { return flow->ActiveStateName(); }
  bool RunUntilState(const std::string& state, int maxFrames = 2000) {
    return engine_->RunUntil([&] { return State() == state; }, maxFrames);
  }
  Level& Record(int index) { return levelMap->levelList[index]; }
  int IndexOf(const std::string& name) {
    for (std::size_t i = 0; i < levelMap->levelList.size(); ++i) {
      // Unoccupied records are passed over, even when their name matches.
      if (Record(static_cast<int>(i)).occupy && Record(static_cast<int>(i)).levelName == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no level " << name;
    // The failure is already recorded; index 0 lets the caller continue without a check.
    return 0;
  }

  // Chooses a level on the map and waits until it can be played.
  bool OpenLevel(const std::string& name) {
    gm->SetCurrentLevel(IndexOf(name));
    flow->SendEvent("GoLoadLevel");
    return RunUntilState("InGame");
  }
  // Direction letters, one turn each; false when a turn does not come to rest.
  bool Play(const std::string& letters) {
    for (char c : letters) {
      const bool vertical = c == 'U' || c == 'D';
      // Up and right are positive. Letters other than U, D and R press left, so a typing mistake
      // still makes a move.
      input().Press(vertical ? "Vertical" : "Horizontal", (c == 'U' || c == 'R') ? 1.0f : -1.0f);
      // The state is still InGame when the key goes down. Without this frame the wait below would
      // be satisfied at once, before the turn had begun.
      engine_->Frame();
      if (!engine_->RunUntil([&] { return State() == "InGame" || State() == "Cleard" || State() == "Failed"; }, 2000)) {
        return false;
      }
    }
    return true;
  }
  // The room fixture won in n actions (n even, at least 2).
  bool WinRoomIn(int n) {
    std::string moves;
    // Pairs of R and L use up actions without progress, and RD wins. For 4 actions one pair is
    // added, giving RLRD; an odd 5 would also give RLRD, hence the rule that n is even.
    for (int i = 0; i < (n - 2) / 2; ++i) moves += "RL";
    return Play(moves + "RD") && State() == "Cleard";
  }
  bool BackToMap() {
    flow->SendEvent("GoCloseLevel");
    return RunUntilState("LevelMap");
  }

  // Declared before the flow and the display, it would be destroyed after them by default. The
  // destructor resets it explicitly so that it goes first.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::StateMachine> flow;
  FlowContext flowContext_;
  HeadlessDisplay display;
  // This pointer and the four below do not own anything; the engine does.
  engine::MemorySaveStore* saveStore = nullptr;
  LevelMapData* levelMapData = nullptr;
  LevelMapManager* levelMap = nullptr;
  HistoryManager* history = nullptr;
  GameManager* gm = nullptr;
  std::vector<std::string> achievements;
  std::vector<std::string> events;
  std::vector<std::string> log;

 private:
  engine::EventToken achievementToken_ = 0;
  engine::EventToken eventToken_ = 0;
};
