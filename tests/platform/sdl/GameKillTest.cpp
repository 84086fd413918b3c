// The running game killed at random moments while it saves: every kill leaves a save the game reads as it
// was written (never set aside as broken), and every win the game showed is in it.
//
// The suite kills a few times; DUNGEON_KILL_TEST_KILLS=N (scripts/kill-test) runs a long series and
// prints the figures.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonFileSaveStore.h"

namespace fs = std::filesystem;

namespace {

// The opening and the first level (as the README's example: a press completes the dialogue's page being
// typed, the next turns it), then the map's options screen opened and
// closed every 40 frames: each close writes the save, so most moments of a run are near a write.
std::string KillScript() {
  std::string s =
      "70 press Select\n200 press Select\n210 press Select\n220 press Select\n230 press Select\n240 press Select\n"
      "250 press Select\n260 press Select\n270 press Select\n280 press Select\n290 press Select\n"
      "430 press Horizontal 1\n480 press Vertical -1\n520 press SwitchNext\n540 press Horizontal -1\n"
      "600 press SwitchPrevious\n620 press Horizontal -1\n760 press Select\n";
  for (int f = 1000; f < 3400; f += 40) s += std::to_string(f) + " press Options\n" + std::to_string(f + 20) + " press Back\n";
  return s + "3500 quit\n";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game headless on dir; its trace of states goes to traceFile.
pid_t Start(const fs::path& dir, const fs::path& script, const fs::path& traceFile) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(traceFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, STDERR_FILENO);
      ::dup2(fd, STDOUT_FILENO);
    }
    ::setenv("DUNGEON_TRACE_STATES", "1", 1);
    const std::string dirArg = dir.string();
    const std::string scriptArg = script.string();
    ::execl(DUNGEON_PATH, DUNGEON_PATH, "--headless", "--save-dir", dirArg.c_str(), "--input-script", scriptArg.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

struct Figures {
  int kills = 0;         // runs killed before they ended
  int ended = 0;         // runs that ended before the kill came
  int duringWins = 0;    // kills after the win, while the map's writes were going on
  int unreadable = 0;    // saves the game would set aside
  int lostProgress = 0;  // a win shown on screen but missing from the save
};

}  // namespace

TEST(GameKill, KillingTheGameWhileItSavesLosesNothing) {
  const char* env = std::getenv("DUNGEON_KILL_TEST_KILLS");
  const int kills = env ? std::max(1, std::atoi(env)) : 6;
  const engine::ScratchFolder scratch("game-kill");
  ASSERT_FALSE(scratch.path().empty());
  const fs::path script = scratch.path() / "script.txt";
  std::ofstream(script) << KillScript();

  // One whole run first: how long a run takes on this machine, and that it wins and saves at all.
  const auto begin = std::chrono::steady_clock::now();
  {
    const fs::path dir = scratch.path() / "whole";
    const pid_t pid = Start(dir, script, scratch.path() / "whole.log");
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(scratch.path() / "whole.log");
    engine::JsonFileSaveStore store(dir, "SaveFile.json", [](std::string_view) {});
    ASSERT_EQ(store.LastLoadResult(), engine::SaveLoadResult::Loaded);
    ASSERT_TRUE(store.GetBoolArray("PlayerLevelClearData").at(0)) << "the script wins the first level";
  }
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);

  std::mt19937 random(20261226);
  std::uniform_int_distribution<long long> moment(0, whole.count());
  Figures f;
  for (int i = 0; i < kills; ++i) {
    const fs::path dir = scratch.path() / ("run" + std::to_string(i));
    const fs::path trace = scratch.path() / "run.log";
    // Emptied here, not only by the child: a kill before the child opens it must not leave the last
    // run's trace to be read as this one's.
    std::ofstream(trace, std::ios::trunc).close();
    const pid_t pid = Start(dir, script, trace);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    const bool killed = ::kill(pid, SIGKILL) == 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (killed && WIFSIGNALED(status)) {
      ++f.kills;
    } else {
      ++f.ended;
    }
    // The cleared screen comes after the win's write: once it was shown, the win must be on disk.
    const bool won = ReadAll(trace).find("state \"Cleard\"") != std::string::npos;
    if (won && WIFSIGNALED(status)) ++f.duringWins;
    std::vector<std::string> log;
    engine::JsonFileSaveStore store(dir, "SaveFile.json", [&](std::string_view l) { log.emplace_back(l); });
    const engine::SaveLoadResult r = store.LastLoadResult();
    if (r == engine::SaveLoadResult::StartedEmpty || r == engine::SaveLoadResult::Unreadable) {
      ++f.unreadable;
      ADD_FAILURE() << "kill " << i << ": " << (log.empty() ? "" : log.front());
    }
    const std::vector<bool> cleared = store.GetBoolArray("PlayerLevelClearData");
    if (won && (cleared.empty() || !cleared[0])) {
      ++f.lostProgress;
      ADD_FAILURE() << "kill " << i << ": the first level was won but the save does not say so (load result "
                    << static_cast<int>(r) << ")";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::printf("game kill test: %d kills (%d after the win), %d runs ended first, %d unreadable saves, %d lost progress\n",
              f.kills, f.duringWins, f.ended, f.unreadable, f.lostProgress);
  EXPECT_EQ(f.unreadable, 0);
  EXPECT_EQ(f.lostProgress, 0);
  EXPECT_GT(f.kills, 0);
}
