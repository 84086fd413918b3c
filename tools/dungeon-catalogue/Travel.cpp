#include "Travel.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "SlotText.h"
#include "core/PlatformManager.h"
#include "levelmap/LevelMapData.h"
#include "levelmap/LevelMapLayout.h"
#include "levelmap/LevelMapManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"

namespace {

// The main scene's level play and level map, without screens or flow, on an in-memory save file.
class TravelScene {
 public:
  TravelScene(const LevelMapScriptableObject& catalogue, const std::string& saved, std::vector<std::string>& log)
      : engine_(std::make_unique<engine::Engine>(1)) {
    engine::Engine& e = *engine_;
    e.clock().SetInstantMode(true);
    auto store = std::make_unique<engine::MemorySaveStore>([&log](std::string_view line) { log.emplace_back(line); });
    if (!saved.empty()) store->LoadText(saved, "the travel's save file");
    store_ = store.get();
    e.SetSaveStore(std::move(store));
    // Start-up attaches the engine's store; a store left attached by an earlier scene must not be used.
    SaveDataManager::Detach();
    SaveDataManager::Init();

    engine::Scene& scene = e.scene();
    engine::GameObject& map = scene.CreateGameObject("LevelMap");
    map.AddComponent<LevelMapData>().Use(catalogue, ".");
    levelMap_ = &map.AddComponent<LevelMapManager>();
    levelMap_->coordinatePoints = DefaultCoordinatePoints(catalogue.list.size());
    scene.CreateGameObject("LevelMapCamera").tag = "LevelMapCamera";
    scene.CreateGameObject("MainCamera").tag = "MainCamera";

    engine::GameObject& main = scene.CreateGameObject("Main");
    main.AddComponent<PlatformManager>().SetPlatform(Platform::STANDALONE);
    history_ = &main.AddComponent<HistoryManager>();
    gm_ = &main.AddComponent<GameManager>();
    e.Frame();  // start-up: the save file into the arrays and the records, the unlocked line
  }

  ~TravelScene() {
    engine_.reset();
    SaveDataManager::Detach();
  }
  TravelScene(const TravelScene&) = delete;
  TravelScene& operator=(const TravelScene&) = delete;

  LevelMapManager& map() { return *levelMap_; }
  GameManager& gm() { return *gm_; }
  std::string SavedText() const { return store_->WrittenText(); }

  // What the selection frame may stand on and "Select" enters: columns 0 to 5 of rows 0 to the unlocked line.
  bool Selectable(int slot) {
    const Level& l = levelMap_->levelList[static_cast<std::size_t>(slot)];
    return l.occupy && l.isUnlock && GridRow(slot) <= levelMap_->unlockLevelMapLine;
  }

  // The level entered from the map and won in n actions, as the goal scores it.
  void Win(int slot, int n) {
    gm_->SetCurrentLevel(slot);
    gm_->UpdateLevelInfo();
    history_->actionCounts = n;
    history_->actionRecorder.clear();
    for (int i = 0; i < n; ++i) history_->actionRecorder += "1R";
    gm_->DoWhenPlayerOnGoal();
    // The way back to the map consumes the result.
    gm_->TakeLevelInfoUpdate();
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::MemorySaveStore* store_ = nullptr;
  LevelMapManager* levelMap_ = nullptr;
  HistoryManager* history_ = nullptr;
  GameManager* gm_ = nullptr;
};

std::string Named(int slot, const Level& l) { return "level " + Quoted(l.levelName) + " (slot " + std::to_string(slot) + ")"; }

// Why a level was never entered, judged on the map the travel ended with.
std::string WhyUnreachable(TravelScene& scene, int slot) {
  const Level& l = scene.map().levelList[static_cast<std::size_t>(slot)];
  if (l.isUnlock) {
    return "it is unlocked but lies in row " + std::to_string(GridRow(slot)) + ", below row " +
           std::to_string(scene.map().unlockLevelMapLine) + ", the lowest the selection reaches";
  }
  if (l.type == LevelType::Secret && l.isShow) {
    return "it is shown but stays locked (" + std::to_string(scene.gm().Progress().crownCounts) + " crowns, " +
           std::to_string(l.crownsRequire) + " required)";
  }
  return l.isShow ? "it is shown but stays locked" : "it stays hidden and locked";
}

struct Flags {
  bool isShow, isUnlock, hasGetClear, hasGetCrown;
  bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const Level& l) { return {l.isShow, l.isUnlock, l.hasGetClear, l.hasGetCrown}; }

std::string FlagsText(const Flags& f) {
  std::string out = f.isShow ? "shown" : "hidden";
  out += f.isUnlock ? ", unlocked" : ", locked";
  if (f.hasGetClear) out += ", won";
  if (f.hasGetCrown) out += ", crowned";
  return out;
}

}  // namespace

TravelResult Travel(const LevelMapScriptableObject& catalogue) {
  TravelResult result;
  const int slots = static_cast<int>(catalogue.list.size());
  for (const Level& l : catalogue.list) result.levels += l.occupy ? 1 : 0;

  std::vector<Flags> ended(catalogue.list.size(), Flags{});
  int endedLine = 0;
  std::string saved;
  {
    TravelScene scene(catalogue, "", result.log);
    for (;;) {
      std::optional<int> next;
      for (int i = 0; i < slots && !next; ++i) {
        if (scene.Selectable(i) && !scene.map().levelList[static_cast<std::size_t>(i)].hasGetClear) next = i;
      }
      if (!next) break;
      const Level& l = scene.map().levelList[static_cast<std::size_t>(*next)];
      // No win has fewer than one action; a standard count below that earns no crown.
      scene.Win(*next, std::max(1, l.standardActions));
      result.wonSlots.push_back(*next);
    }
    result.won = static_cast<int>(result.wonSlots.size());
    result.crowns = scene.gm().Progress().crownCounts;
    for (int i = 0; i < slots; ++i) {
      const Level& l = scene.map().levelList[static_cast<std::size_t>(i)];
      ended[static_cast<std::size_t>(i)] = FlagsOf(l);
      if (l.occupy && !l.hasGetClear && result.problems.empty()) {
        result.problems.push_back("travel: " + Named(i, l) + " cannot be reached: " + WhyUnreachable(scene, i));
      }
    }
    endedLine = scene.map().unlockLevelMapLine;
    saved = scene.SavedText();
  }

  // The player quits and starts again: the save file must bring back the same map.
  if (!saved.empty()) {
    TravelScene restarted(catalogue, saved, result.log);
    for (int i = 0; i < slots; ++i) {
      const Level& l = restarted.map().levelList[static_cast<std::size_t>(i)];
      const Flags before = ended[static_cast<std::size_t>(i)];
      if (l.occupy && FlagsOf(l) != before) {
        result.problems.push_back("travel: after a restart " + Named(i, l) + " is " + FlagsText(FlagsOf(l)) +
                                  "; before it was " + FlagsText(before));
      }
    }
    if (restarted.map().unlockLevelMapLine != endedLine) {
      result.problems.push_back("travel: after a restart the selection reaches row " +
                                std::to_string(restarted.map().unlockLevelMapLine) + "; before it reached row " +
                                std::to_string(endedLine));
    }
  }
  return result;
}

int RunTravel(const LevelMapScriptableObject& catalogue, std::ostream& out, std::ostream& err) {
  const TravelResult r = Travel(catalogue);
  for (const std::string& line : r.log) err << "travel: save file: " << line << "\n";
  for (const std::string& line : r.problems) out << line << "\n";
  out << "Travel Test: " << (r.problems.empty() ? "Passed" : "Failed") << ", the player won " << r.won << " of "
      << r.levels << (r.levels == 1 ? " level" : " levels") << " (" << r.crowns << (r.crowns == 1 ? " crown" : " crowns")
      << ")\n";
  return r.problems.empty() ? kExitPassed : kExitFailed;
}
