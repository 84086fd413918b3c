#pragma once
// A small level built from an ASCII grid (column x, row y at world (x, -y)) with the real turn driver
// (GameManager, HistoryManager) and the hooks the rules call, so a test can play actions and look at
// the world as a grid again.
//
// Legend: '#' wall, '.' floor, '@' hero, 'G' goal, 'm' monster, 'L' large monster (2 by 2), 'D' door,
// 'T' trap, 'S' stairs, 'B' block, 'h' chair, 'w' sword, 'a' bow, 's' shield, 'g' glove, 'A' arrow
// (drawn only). Grid() draws the world in the same legend; an open door is '_'.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "core/LevelTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

class Player;
class GameManager;
class HistoryManager;
class GameAudioManager;
class PopUpInfo;
class EquipShortcutsManager;
class Level1Hinter;
class ParticleEffect;

struct WorldOptions {
  std::string levelName = "7";
  LevelType levelType = LevelType::Normal;
  ExitDirection exit = ExitDirection::None;
  bool instant = true;
};

class DungeonWorld {
 public:
  explicit DungeonWorld(const std::vector<std::string>& rows, WorldOptions options = {});
  ~DungeonWorld();
  DungeonWorld(const DungeonWorld&) = delete;
  DungeonWorld& operator=(const DungeonWorld&) = delete;

  // Puts the kind among the hero's held equipment, as if the level had started with it, and takes it
  // in hand unless told not to.
  void Give(EquipType equip, bool inHand = true);

  // One direction input, played until the turn has ended. Returns the flow event that ended it
  // ("State/GoInGame", "State/GoFailed", "State/GoLevelClearedTween") or "" if none came.
  std::string Act(Direction direction);
  // One undo as the undo state does it; returns "FINISHED" once the rewind is over.
  std::string Undo();

  // The world drawn in the legend.
  std::vector<std::string> Grid() const;
  // The hero's notifications and the monsters' and doors' ones since the last Act/Undo, in order.
  const std::vector<std::string>& Notes() const { return notes_; }
  std::string NotesText() const;

  int ActionCount() const;
  std::string Record() const;
  // Every history participant's snapshot count, and whether each equals action count + 1.
  bool SnapshotsConsistent() const;
  // Whether every participant's live state equals its newest snapshot.
  bool AllMatchLastSnapshot() const;

  engine::GameObject* ObjectAt(int x, int y, const std::string& tag) const;
  engine::Vec2 HeroCell() const;

  mutable engine::Engine engine;
  GameManager* gm = nullptr;
  HistoryManager* history = nullptr;
  GameAudioManager* audio = nullptr;
  PopUpInfo* popUp = nullptr;
  EquipShortcutsManager* bar = nullptr;
  Level1Hinter* hinter = nullptr;
  ParticleEffect* dieParticle = nullptr;
  ParticleEffect* doorDust = nullptr;
  Player* player = nullptr;
  engine::GameObject* root = nullptr;
  int width = 0;
  int height = 0;

 private:
  std::string RunUntilEvent(const std::vector<std::string>& endings);
  void Subscribe();
  void Unsubscribe();

  std::vector<std::string> notes_;
  std::vector<std::string> flowEvents_;
  std::vector<std::function<void()>> cleanup_;
};

std::string Joined(const std::vector<std::string>& rows);
