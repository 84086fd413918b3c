// Solution strings ("1R,2U,undo,..."): any text played on a small level never crashes or hangs the turn
// loop; a refused token is named by its position; after the play the session rests and the record holds
// two characters per counted action; the record, replayed on a fresh session, plays back to itself.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "play/GameManager.h"
#include "play/HeadlessSession.h"
#include "play/HistoryManager.h"

namespace {

// Something of every kind within a few steps of the hero.
constexpr std::string_view kLevel =
    "name: fuzz\n"
    "exit: RightUp\n"
    "grid:\n"
    "##########\n"
    "#@.w.m...#\n"
    "#a.B.T.LL#\n"
    "#g.S.h.LL#\n"
    "#s.m.S.D.G\n"
    "##########\n";

struct Played {
  bool ok = false;
  std::string message;
  std::string record;
  int counts = 0;
  LevelResult result = LevelResult::Playing;
};

Played Play(std::string_view actions) {
  HeadlessSession::Options options;
  // Instant mode: a turn that needs this many frames is stuck.
  options.maxFramesPerTurn = 5000;
  HeadlessSession session(options);
  const bool built = session.ready() && session.LoadLevelText(kLevel, "fuzz.level");
  for (const std::string& e : session.errors()) std::fprintf(stderr, "%s\n", e.c_str());
  FUZZ_CHECK(built, "the flow loads and the fuzz level builds");
  Played p;
  p.ok = session.PlayActions(actions, p.message);
  FUZZ_CHECK(session.IsInGame() || session.Result() != LevelResult::Playing, "the session rests after the play");
  p.record = session.history().actionRecorder;
  p.counts = session.history().actionCounts;
  p.result = session.Result();
  FUZZ_CHECK(p.record.size() == 2 * static_cast<std::size_t>(p.counts), "two record characters per counted action");
  session.Report();
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view actions = fuzz::Text(data, size);
  const Played first = Play(actions);
  if (!first.ok) {
    FUZZ_CHECK(fuzz::StartsWith(first.message, "token "), "a refusal names the token");
    const long position = std::strtol(first.message.c_str() + 6, nullptr, 10);
    const long tokens = static_cast<long>(std::count(actions.begin(), actions.end(), ',')) + 1;
    FUZZ_CHECK(position >= 1 && position <= tokens, "the refused token is one of the text's");
  }

  const std::string detail = GameManager::ActionsDetailFromRecord(first.record);
  const Played replay = Play(detail);
  FUZZ_CHECK(replay.ok, "the recorded actions play");
  FUZZ_CHECK(replay.record == first.record, "the recorded actions record themselves again");
  FUZZ_CHECK(replay.result == first.result, "the recorded actions end the level the same way");
  return 0;
}
