// A search plays in sessions that draw and sound nothing; the rules must not notice. Every action tried
// from every world along a solution, with its undo, gives the same world, history and outcome as in a
// session that presents everything.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Direction.h"
#include "core/EquipType.h"
#include "dungeon/Player.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SilentAudioMixer.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"
#include "solver/WorldKey.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/solver/" + name; }

std::string State(HeadlessSession& s, WorldKey& key) {
  std::string k;
  key.Read(k);
  std::string out = s.Report();
  out += "key:";
  for (unsigned char c : k) out += " " + std::to_string(c);
  out += "\n";
  return out;
}

// From each world along the solution: every equipment and direction, each undone when it counted.
std::string Transcript(const SessionSource& source, const std::string& solution, bool presented) {
  std::string error;
  std::unique_ptr<HeadlessSession> s = source.Open(error, presented);
  if (!s) return "open failed: " + error;
  WorldKey key(*s);
  std::string out = State(*s, key);
  std::string message;
  std::size_t at = 0;
  while (true) {
    for (int e = 0; e < kEquipTypeCount; ++e) {
      for (int d = 0; d < 4; ++d) {
        const int before = s->history().actionCounts;
        const auto equip = static_cast<EquipType>(e);
        const bool switched = s->hero()->currentEquip == equip || s->SwitchEquip(equip);
        const bool ended = switched && s->InputDirection(static_cast<Direction>(d));
        out += std::to_string(e) + "," + std::to_string(d) + (switched ? "" : " refused") + (ended ? "" : " stuck") + "\n";
        out += State(*s, key);
        if (s->history().actionCounts > before) {
          out += s->InputUndo() ? "undo\n" : "undo stuck\n";
          out += State(*s, key);
        }
      }
    }
    if (at >= solution.size()) break;
    const std::size_t comma = solution.find(',', at);
    const std::string token = solution.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    at = comma == std::string::npos ? solution.size() : comma + 1;
    out += "play " + token + (s->PlayToken(token, message) ? "\n" : " failed: " + message + "\n");
    out += State(*s, key);
  }
  return out;
}

class UnpresentedSession : public ::testing::TestWithParam<const char*> {};

TEST_P(UnpresentedSession, PlaysEveryActionAndUndoAsAPresentedOne) {
  const SessionSource source(Fixture(GetParam()));
  const SolveResult solved = SolveLevel(source);
  ASSERT_EQ(solved.status, SolveStatus::Solved) << solved.error;
  const std::string presented = Transcript(source, solved.solution, true);
  const std::string unpresented = Transcript(source, solved.solution, false);
  EXPECT_NE(presented.find("result: won"), std::string::npos);
  EXPECT_EQ(unpresented, presented);
}

// Shield and a trap, a trap beside the way, the bow and its arrow, stairs, the first level's hint gate,
// and a room of blocks, monsters, a door and the glove.
INSTANTIATE_TEST_SUITE_P(Fixtures, UnpresentedSession,
                         ::testing::Values("switch.txt", "greedy_trap.txt", "bow.txt", "stairs.txt", "tutorial.txt",
                                           "large.txt"));

TEST(UnpresentedSession, DrawsAndSoundsNothing) {
  std::string error;
  const std::unique_ptr<HeadlessSession> s = SessionSource(Fixture("switch.txt")).Open(error, false);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->engine().Presented());
  EXPECT_NE(dynamic_cast<engine::SilentAudioMixer*>(&s->engine().audio()), nullptr);
  engine::ParticleSystem& dust = s->engine().scene().CreateGameObject("Dust").AddComponent<engine::ParticleSystem>();
  dust.settings.burstCount = 8;
  dust.Play();
  s->engine().Frame();
  EXPECT_EQ(dust.AliveCount(), 0u);
}

}  // namespace
