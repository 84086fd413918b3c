/*
 * Builds a playable level from rows of characters, runs turns and undos through the real managers,
 * and reads the outcome back as rows. The constructor creates the managers, places a template for
 * each cell, subscribes to the game's static events and records the first snapshot. Act and Undo
 * empty the recorded events, start the operation and run the engine until a flow event ends it, so
 * both depend on the listeners being in place. Snapshot checks and Grid then look at the settled
 * scene. The destructor takes the listeners away again, since the events outlive the world.
 */
#include "DungeonWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "audio/GameAudioManager.h"
#include "core/TagStrings.h"
#include "dungeon/Legend.h"
#include "dungeon/Arrow.h"
#include "dungeon/Door.h"
#include "dungeon/DungeonTemplates.h"
#include "dungeon/HistoryParticipant.h"
#include "dungeon/Monster.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/Player.h"
#include "dungeon/Weapon.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "dungeon/TutorialGate.h"
#include "screens/Level1Hinter.h"
#include "screens/PopUpInfo.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Returns a function that removes exactly this subscription. It keeps a reference to the event, so
// the event has to outlive it, which static events do.
template <class Ev, class F>
std::function<void()> Listen(Ev& ev, F f) {
  const engine::EventToken t = ev.Subscribe(std::move(f));
  return [&ev, t] { ev.Unsubscribe(t); };
}

}  // namespace

// The last row gets its line break too, so two grids compare equal only when both their rows and
// their number of rows agree.
std::string Joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& r : rows) out += r + "\n";
  return out;
}

namespace {
// The dungeon's callbacks and the scene singletons are static: two worlds alive at once would hear
// each other.
int liveWorlds = 0;
}  // namespace

DungeonWorld::DungeonWorld(const std::vector<std::string>& rows, WorldOptions options) {
  // The failure does not stop the constructor, and the count rises in either case, so the
  // decrement in the destructor always balances it.
  if (liveWorlds++ > 0) ADD_FAILURE() << "only one DungeonWorld may be alive at a time";
  engine.clock().SetInstantMode(options.instant);
  // The templates have to be registered before the loop below instantiates them by name.
  DungeonTemplates::RegisterDungeonTemplates(engine.templates());
  engine::Scene& scene = engine.scene();
  // The hint index is static, so a value left by an earlier test would otherwise limit what the
  // hero may do here.
  TutorialGate::currentIndex = 0;

  GameObject& main = scene.CreateGameObject("Main");
  history = &main.AddComponent<HistoryManager>();
  audio = &main.AddComponent<GameAudioManager>();
  gm = &main.AddComponent<GameManager>();
  popUp = &main.AddComponent<PopUpInfo>();
  bar = &main.AddComponent<EquipShortcutsManager>();
  hinter = &main.AddComponent<Level1Hinter>();
  dieParticle = &scene.CreateGameObject("DieParticle").AddComponent<ParticleEffect>();
  doorDust = &scene.CreateGameObject("DoorDust").AddComponent<ParticleEffect>();
  gm->dieParticle = dieParticle;
  gm->doorDustParticle = doorDust;
  gm->SetLevelIdentity(options.levelName, options.levelType, options.exit);

  root = &scene.CreateGameObject("Level");
  height = static_cast<int>(rows.size());
  // The width comes from the first row, and Grid drops whatever lies outside it, so the rows
  // should be equally long.
  width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  // A copy is needed because the cells of a large monster are blanked while the grid is read.
  std::vector<std::string> grid = rows;
  GameObject* hero = nullptr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < static_cast<int>(grid[y].size()); ++x) {
      const char c = grid[y][x];
      // Reading from the top left meets the square's first cell before the others, and blanking
      // all four keeps the rest from making more monsters. The neighbours are reached without a
      // bounds check, so the whole square has to lie inside the grid.
      if (c == 'L') {
        // A 2 by 2 square of 'L', from its top left, stands at the corner its cells share.
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) grid[y + dy][x + dx] = '.';
        GameObject* go = scene.Instantiate("LargeMonster", root);
        // A square whose top left is column 2, row 1 gets its centre at (2.5, -1.5).
        go->transform().localPosition = {x + 0.5f, -y - 0.5f, 0};
        continue;
      }
      // The game's own legend; the fixture places the hero at once instead of a start marker.
      const std::string_view name = c == Legend::kHero ? Legend::kHeroTemplate : Legend::TemplateFor(c);
      if (name.empty()) continue;
      GameObject* go = scene.Instantiate(std::string(name), root);
      // Rows count downwards while world y points up, hence the minus: column 3, row 2 lands at
      // (3, -2).
      go->transform().localPosition = {static_cast<float>(x), static_cast<float>(-y), 0};
      // Without an '@' in the rows player stays null, and Give, Act and HeroCell must not be
      // called.
      if (c == '@') {
        player = go->GetComponent<Player>();
        hero = go;
      }
    }
  }
  // The monsters are counted by tag once they all stand in the scene. A large one counts once,
  // although it covers four cells.
  gm->HoldLevel(root, hero,
                static_cast<int>(scene.FindGameObjectsWithTag(TagStrings::Monster).size() +
                                 scene.FindGameObjectsWithTag(TagStrings::LargeMonster).size()));
  Subscribe();
  // The order counts: the history starts empty, one frame runs, and only then is the starting
  // state recorded. That recording is the extra one in the action count + 1 that
  // SnapshotsConsistent expects.
  HistoryManager::Reset();
  engine.Frame();
  HistoryManager::RecordData();
}

DungeonWorld::~DungeonWorld() {
  --liveWorlds;
  Unsubscribe();
  TutorialGate::currentIndex = 0;
}

void DungeonWorld::Subscribe() {
  // Makes a listener that appends a fixed text. The text is captured by value because the listener
  // outlives this function, and the world by pointer, which is why the listeners must go before
  // the world does.
  auto note = [this](std::string s) { return [this, s] { notes_.push_back(s); }; };
  cleanup_.push_back(Listen(Player::OnIdle, note("Idle")));
  cleanup_.push_back(Listen(Player::OnRealActionFinished, note("RealActionFinished")));
  cleanup_.push_back(Listen(Player::OnGoal, note("Goal")));
  cleanup_.push_back(Listen(Player::OnTrap, note("Trap")));
  cleanup_.push_back(Listen(Player::OnUndoFinished, note("UndoFinished")));
  cleanup_.push_back(Listen(Player::OnArrowShoot, note("ArrowShoot")));
  cleanup_.push_back(Listen(Monster::OnDead, note("Dead")));
  cleanup_.push_back(Listen(Monster::OnRecovered, note("Recovered")));
  cleanup_.push_back(Listen(Door::DoorOpened, note("DoorOpened")));
  cleanup_.push_back(Listen(Player::OnEquipGet, [this](EquipType e) {
    notes_.push_back("EquipGet:" + std::string(EquipTypeName(e)));
  }));
  cleanup_.push_back(Listen(Player::OnEquipSwitched, [this](EquipType e) {
    notes_.push_back("EquipSwitched:" + std::string(EquipTypeName(e)));
  }));
  // Flow events are kept apart from the notes because RunUntilEvent searches them for the end of a
  // turn.
  cleanup_.push_back(
      Listen(GameManager::OnEventSent, [this](std::string_view e) { flowEvents_.emplace_back(e); }));
}

void DungeonWorld::Unsubscribe() {
  for (auto& f : cleanup_) f();
  cleanup_.clear();
}

void DungeonWorld::Give(EquipType equip, bool inHand) {
  switch (equip) {
    case EquipType::Sword: player->hasSword = true; break;
    // The bow comes with its arrow. A test that wants it empty clears hasArrow afterwards.
    case EquipType::Bow:
      player->hasBow = true;
      player->hasArrow = true;
      break;
    case EquipType::Shield: player->hasShield = true; break;
    case EquipType::Glove: player->hasGlove = true; break;
    default: break;
  }
  player->UpdateEquipInfo();
  // As if the level had started with it: the newest snapshot holds it too.
  if (!player->playerData.empty()) {
    // Without these copies the hero's live state would differ from its newest snapshot although no
    // action has been played.
    PlayerData& last = player->playerData.back();
    last.hasSword = player->hasSword;
    last.hasBow = player->hasBow;
    last.hasArrow = player->hasArrow;
    last.hasShield = player->hasShield;
    last.hasGlove = player->hasGlove;
  }
  // SwitchEquip applies its usual checks, so the flags and the equipment info have to be up to
  // date by now.
  if (inHand && equip != EquipType::Empty) player->SwitchEquip(equip);
}

// Returns the earliest recorded event that matches any of the endings, whatever their order in the
// list. The caller has to empty flowEvents_ first, or an event from the previous turn would end
// the run at once.
std::string DungeonWorld::RunUntilEvent(const std::vector<std::string>& endings) {
  std::string ended;
  auto done = [&] {
    for (const auto& e : flowEvents_) {
      for (const auto& want : endings) {
        if (e == want) {
          ended = e;
          return true;
        }
      }
    }
    return false;
  };
  // The limit keeps a turn that never ends from hanging the test. The result is then still the
  // empty string.
  engine.RunUntil(done, 3000);
  return ended;
}

std::string DungeonWorld::Act(Direction direction) {
  notes_.clear();
  // Cleared before the input is given, because the action may send events before the engine runs
  // its next frame, and those have to count.
  flowEvents_.clear();
  player->DoActionWhenGetDirectionInput(direction);
  return RunUntilEvent({"State/GoInGame", "State/GoFailed", "State/GoLevelClearedTween"});
}

std::string DungeonWorld::Undo() {
  notes_.clear();
  flowEvents_.clear();
  gm->Undo();
  return RunUntilEvent({"FINISHED"});
}

// Joins the notes with commas and no spaces, as in "EquipGet:Sword,RealActionFinished,Idle".
std::string DungeonWorld::NotesText() const {
  std::string out;
  for (const auto& n : notes_) out += (out.empty() ? "" : ",") + n;
  return out;
}

int DungeonWorld::ActionCount() const { return history->actionCounts; }
std::string DungeonWorld::Record() const { return history->actionRecorder; }

bool DungeonWorld::SnapshotsConsistent() const {
  // After two actions each participant must hold three snapshots: the starting one and one for
  // each action.
  const auto want = static_cast<std::size_t>(ActionCount() + 1);
  for (auto* p : engine.scene().FindObjectsOfType<HistoryParticipant>()) {
    if (p->SnapshotCount() != want) return false;
  }
  return true;
}

bool DungeonWorld::AllMatchLastSnapshot() const {
  for (auto* p : engine.scene().FindObjectsOfType<HistoryParticipant>()) {
    if (!p->MatchesLastSnapshot()) return false;
  }
  return true;
}

GameObject* DungeonWorld::ObjectAt(int x, int y, const std::string& tag) const {
  for (const auto& o : engine.scene().objects()) {
    if (o->tag != tag) continue;
    const auto p = o->transform().position();
    // Rounding accepts an object slightly off its cell. A large monster sits on a shared corner,
    // and halves round away from zero, so one centred at (2.5, -1.5) is found only at column 3,
    // row 2, the bottom right of its square.
    if (std::lround(p.x) == x && std::lround(-p.y) == y) return o.get();
  }
  return nullptr;
}

Vec2 DungeonWorld::HeroCell() const {
  const auto p = player->transform().position();
  return {static_cast<float>(std::lround(p.x)), static_cast<float>(std::lround(-p.y))};
}

// Several objects can share a cell, so each kind has a rank and the highest is drawn: a hero (8)
// standing on a goal (2) shows as '@'.
std::vector<std::string> DungeonWorld::Grid() const {
  std::vector<std::string> out(height, std::string(width, '.'));
  std::vector<std::vector<int>> rank(height, std::vector<int>(width, 0));
  auto put = [&](float fx, float fy, char c, int r) {
    const int x = static_cast<int>(std::lround(fx)), y = static_cast<int>(std::lround(-fy));
    // Of two objects with equal rank the later one in the scene's list wins. Objects beyond the
    // grid are left out.
    if (y < 0 || y >= height || x < 0 || x >= width || rank[y][x] > r) return;
    out[y][x] = c;
    rank[y][x] = r;
  };
  for (const auto& o : engine.scene().objects()) {
    const auto p = o->transform().position();
    const std::string& t = o->tag;
    if (t == TagStrings::Wall) put(p.x, p.y, '#', 1);
    else if (t == TagStrings::Goal) put(p.x, p.y, 'G', 2);
    else if (t == TagStrings::Stairs) put(p.x, p.y, 'S', 2);
    else if (t == TagStrings::Trap) put(p.x, p.y, 'T', 2);
    else if (t == TagStrings::Door) put(p.x, p.y, o->GetComponent<Door>()->isUnlocked ? '_' : 'D', 3);
    else if (t == TagStrings::Arrow) {
      // An arrow that is not on the ground is not drawn, so the cell shows whatever else is there.
      if (o->GetComponent<Arrow>()->isOnTheGround) put(p.x, p.y, 'A', 4);
    } else if (auto* w = o->GetComponent<Weapon>()) {
      // A weapon with none of the three tags named here is drawn as the glove.
      const char c = t == TagStrings::Sword ? 'w' : t == TagStrings::BowArrow ? 'a' : t == TagStrings::Shield ? 's' : 'g';
      if (w->isOnTheGround) put(p.x, p.y, c, 4);
    } else if (t == TagStrings::Chair) put(p.x, p.y, 'h', 5);
    else if (t == TagStrings::Pushable) put(p.x, p.y, 'B', 6);
    else if (t == TagStrings::Monster) {
      // Dead monsters remain in the scene, so they are recognised by their flag and not by their
      // absence.
      if (o->GetComponent<Monster>()->isAlive) put(p.x, p.y, 'm', 7);
    } else if (t == TagStrings::LargeMonster) {
      if (o->GetComponent<Monster>()->isAlive) {
        // Half a cell either way from the centre gives the four cells: (2.5, -1.5) covers columns
        // 2 and 3 in rows 1 and 2.
        for (float dx : {-0.5f, 0.5f})
          for (float dy : {-0.5f, 0.5f}) put(p.x + dx, p.y + dy, 'L', 7);
      }
    } else if (t == TagStrings::Player) {
      if (o->GetComponent<engine::SpriteRenderer>()->visible) put(p.x, p.y, '@', 8);
    }
  }
  return out;
}
