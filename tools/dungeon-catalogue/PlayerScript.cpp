/*
 * Plays the whole game through its main scene with the solver's moves and records each press as a
 * numbered line of an input script. MakePlayerScript solves the occupied slots, builds the scene
 * on a scratch save folder and lets NewPlayer run it frame by frame; RunPlayerScript writes the
 * script, the problems and the summary. NewPlayer reads the scene's state name each frame, and
 * once the screen has rested Act passes control to the map, the level or a single press. The map's
 * selection arrives through a subscribed callback, so the subscription has to exist before the
 * scene is built.
 */
#include "PlayerScript.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include "CommandLine.h"
#include "SlotText.h"
#include "core/InputButtonName.h"
#include "flow/LevelMapStateAction.h"
#include "flow/MainScene.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScriptedInput.h"
#include "play/GameManager.h"
#include "solver/LevelSolver.h"
#include "solver/SessionSource.h"

namespace {

using B = InputButtonName;

// Frames a screen must rest before the player presses, and between presses that leave it where it is.
constexpr int kSettle = 20;
constexpr int kRepeat = 40;
constexpr int kMapStep = 8;  // between two arrow presses on the map

// Turns the first character of a solution code into a button; a character outside '2' to '5' gives
// SwitchToEmpty.
const std::string& SwitchFor(char equipment) {
  switch (equipment) {
    case '2': return B::SwitchToSword;
    case '3': return B::SwitchToBow;
    case '4': return B::SwitchToShield;
    case '5': return B::SwitchToGlove;
    default: return B::SwitchToEmpty;
  }
}


// Sends at most one press each time the screen has rested, so every press has its own frame number
// in the script. The scene, options, result and selection are held by reference and must outlive
// the player; the solutions are owned here.
class NewPlayer {
 public:
  // selection: where the map's frame is, kept up to date from before the scene was built.
  NewPlayer(MainScene& scene, std::map<int, std::vector<std::string>> solutions, const PlayerScriptOptions& options,
            PlayerScriptResult& result, const int& selection)
      : scene_(scene), solutions_(std::move(solutions)), options_(options), result_(result), selection_(selection) {}

  // A change of state sets the rested count to 0 and the wait to kSettle, so Act first runs 20
  // frames after the change. Act may then set another wait for the next press in the same state.
  // It runs before Frame, so that frame already sees the press recorded under its number.
  void Run() {
    std::string last;
    int rested = 0;
    for (frame_ = 0; frame_ < options_.maxFrames && !done_; ++frame_) {
      const std::string state = scene_.State();
      if (state != last) {
        last = state;
        rested = 0;
        wait_ = kSettle;
      } else {
        ++rested;
      }
      if (rested >= wait_) {
        rested = 0;
        Act(state);
      }
      scene_.engine().Frame();
    }
    result_.frames = frame_;
    if (!done_) {
      result_.problems.push_back("the player did not finish within " + std::to_string(options_.maxFrames) +
                                 " frames; the game rests in \"" + scene_.State() + "\"");
    }
    // frame_ has already moved past the last frame played, so the quit comes after every recorded
    // press.
    Line("quit");
  }

 private:
  void Line(const std::string& text) { script_ << frame_ << " " << text << "\n"; }
  // Sends the press to the scene and writes it to the script with the same axis value. Without
  // withAxis the scene gets 1.0 and the line leaves the number out.
  void Press(const std::string& action, float axis = 0.0f, bool withAxis = false) {
    scene_.input().Press(action, withAxis ? axis : 1.0f);
    std::ostringstream line;
    line << "press " << action;
    if (withAxis) line << " " << axis;
    Line(line.str());
  }
  // The run loop still plays the current frame before it sees done_ and ends.
  void Stop(const std::string& why) {
    result_.problems.push_back(why);
    done_ = true;
  }

  LevelMapManager& Map() { return scene_.levelMap(); }

  // The first level in grid order that is open, not yet won and within the rows the frame can reach.
  int NextTarget() {
    LevelMapManager& map = Map();
    for (int i = 0; i < static_cast<int>(map.levelList.size()); ++i) {
      const Level& l = map.levelList[static_cast<std::size_t>(i)];
      if (l.occupy && l.isUnlock && !l.hasGetClear && GridRow(i) <= map.unlockLevelMapLine) return i;
    }
    return -1;
  }

  int WonCount() {
    int won = 0;
    for (const Level& l : Map().levelList) won += l.occupy && l.hasGetClear ? 1 : 0;
    return won;
  }

  // Makes one step towards the next target, or selects it once the frame is there. The row is
  // settled before the column: from row 3 to a target in row 1, Vertical is pressed with +1 until
  // the rows agree, then Horizontal. The selection is read again on each call, so the next step
  // starts from where the frame really is.
  void OnMap() {
    const int won = WonCount();
    // The map is visited many times between wins; comparing with the wins already seen gives one
    // screenshot line per rise in the count.
    if (won > mapWins_) {
      mapWins_ = won;
      if (!options_.screenshotPrefix.empty() && !result_.wonNames.empty()) {
        char number[16];
        // Padding to three digits keeps the files in winning order when sorted by name: 7 becomes
        // 007.
        std::snprintf(number, sizeof number, "%03d", won);
        Line("screenshot " + options_.screenshotPrefix + "-" + number + "-" + result_.wonNames.back() + ".png");
      }
    }
    const int target = NextTarget();
    if (target < 0) {
      // Having no target is a proper end only when all occupied slots are won; otherwise it is
      // recorded as a problem.
      if (won < result_.levels) {
        Stop("no open level is left to choose, with " + std::to_string(won) + " of " + std::to_string(result_.levels) +
             " won");
      } else {
        done_ = true;
      }
      return;
    }
    wait_ = kMapStep;
    if (GridRow(selection_) != GridRow(target)) {
      Press(B::Vertical, GridRow(target) < GridRow(selection_) ? 1.0f : -1.0f, true);
    } else if (selection_ != target) {
      Press(B::Horizontal, target > selection_ ? 1.0f : -1.0f, true);
    } else {
      Press(B::Select);
      wait_ = kRepeat;
    }
  }

  // Plays one code of the slot's solution per call, or the equipment switch that must come first.
  // For "3U" with something else in hand, the first call presses SwitchToBow and leaves next_
  // alone; the following call presses Vertical with +1 and moves next_ on.
  void InLevel() {
    GameManager& gm = scene_.gameManager();
    const int slot = gm.CurrentLevelIndex();
    if (slot != playing_) {
      playing_ = slot;
      next_ = 0;
      // Zero differs from the equipment characters, so the first code of a level begins with a
      // switch press whatever the hero holds.
      equipment_ = 0;
      if (!solutions_.count(slot)) {
        Stop("no solution for the level in slot " + std::to_string(slot));
        return;
      }
    }
    const std::vector<std::string>& codes = solutions_[slot];
    if (next_ >= codes.size()) {
      Stop("the solution of the level in slot " + std::to_string(slot) + " did not win it");
      return;
    }
    const std::string& code = codes[next_];
    if (code[0] != equipment_) {
      Press(SwitchFor(code[0]));
      equipment_ = code[0];
      wait_ = kSettle;
      return;
    }
    const char d = code[1];
    Press(d == 'U' || d == 'D' ? B::Vertical : B::Horizontal, d == 'U' || d == 'R' ? 1.0f : -1.0f, true);
    ++next_;
    wait_ = kRepeat;
  }

  void Act(const std::string& state) {
    if (state == "LevelMap") return OnMap();
    if (state == "InGame") return InLevel();
    if (state == "Cleard") {
      const int slot = scene_.gameManager().CurrentLevelIndex();
      // The cleared screen can be acted on more than once for one win, so the slot is remembered
      // to keep its name from being listed twice.
      if (slot != lastWon_) {
        lastWon_ = slot;
        if (Map().levelList.Contains(slot)) result_.wonNames.push_back(Map().levelList[static_cast<std::size_t>(slot)].levelName);
      }
      wait_ = kRepeat;
      return Press(B::Select);  // the cleared screen offers the map first
    }
    if (state == "Cover" || state == "Dialogue" || state == "EndDialogue" || state == "SpecialMessage" ||
        state == "FinalMessage") {
      wait_ = kRepeat;
      return Press(B::Select);
    }
    if (state == "RequestRating" || state == "QuitGame" || state == "DungeonInfo") {
      wait_ = kRepeat;
      return Press(B::Back);
    }
    if (state == "Failed") return Stop("the hero was caught in slot " + std::to_string(scene_.gameManager().CurrentLevelIndex()));
    // Transitions: they end on their own.
    wait_ = kRepeat;
  }

  MainScene& scene_;
  std::map<int, std::vector<std::string>> solutions_;
  const PlayerScriptOptions& options_;
  PlayerScriptResult& result_;

 public:
  std::ostringstream script_;

 private:
  const int& selection_;
  long long frame_ = 0;
  int wait_ = kSettle;
  bool done_ = false;
  int playing_ = -1;
  std::size_t next_ = 0;
  char equipment_ = 0;
  int lastWon_ = -1;
  int mapWins_ = 0;
};

// Splits the solution at commas, drops spaces and keeps only codes of exactly two characters,
// which InLevel relies on when it reads both. "2U, 3R" gives "2U" and "3R"; the last one has no
// comma after it and is added after the loop.
std::vector<std::string> SplitCodes(const std::string& detail) {
  std::vector<std::string> codes;
  std::string code;
  for (char c : detail) {
    if (c == ',') {
      if (code.size() == 2) codes.push_back(code);
      code.clear();
    } else if (c != ' ') {
      code += c;
    }
  }
  if (code.size() == 2) codes.push_back(code);
  return codes;
}

}  // namespace

PlayerScriptResult MakePlayerScript(const LevelMapScriptableObject& catalogue, const PlayerScriptOptions& options) {
  PlayerScriptResult result;
  const std::filesystem::path folder = std::filesystem::path(options.cataloguePath).parent_path();
  std::map<int, std::vector<std::string>> solutions;
  for (std::size_t i = 0; i < catalogue.list.size(); ++i) {
    const Level& level = catalogue.list[i];
    if (!level.occupy) continue;
    ++result.levels;
    const SessionSource source((folder / level.templateName).string(),
                               LevelOverrides{level.levelName, level.type, level.exitDirection});
    const SolveResult r = SolveLevel(source);
    if (r.status != SolveStatus::Solved) {
      // An unsolved level is only noted here and the game is still played; the player stops if it
      // enters that slot.
      result.problems.push_back("level " + Quoted(level.levelName) + " (slot " + std::to_string(i) + ") has no solution");
      continue;
    }
    solutions[static_cast<int>(i)] = SplitCodes(r.solution);
  }

  // Declared before the scene, so it is destroyed after the scene that was given its path for
  // saving.
  const engine::ScratchFolder save("dungeon-player-script");
  if (save.path().empty()) {
    result.problems.push_back("cannot make a scratch folder for the save file");
    return result;
  }
  MainScene::Options sceneOptions;
  sceneOptions.cataloguePath = options.cataloguePath;
  sceneOptions.levelMapLayoutPath = options.layoutPath;
  sceneOptions.saveFolder = save.path().string();
  sceneOptions.realtime = true;
  sceneOptions.seed = 1;  // the game's seed when it plays a script
  sceneOptions.logger = [](std::string_view) {};
  // The map state applies the saved selection when the flow is built, so listen from before.
  int selection = 0;
  const engine::EventToken token = LevelMapStateAction::SelectionChangedAction.Subscribe([&selection](int i) { selection = i; });
  MainScene scene(sceneOptions);
  for (const std::string& e : scene.errors()) result.problems.push_back(e);
  // The solutions are moved into the player and must not be used after this line.
  NewPlayer player(scene, std::move(solutions), options, result, selection);
  player.Run();
  // The callback refers to the local selection, so it has to be removed before this function
  // returns.
  LevelMapStateAction::SelectionChangedAction.Unsubscribe(token);
  result.won = 0;
  // Wins are counted from the game's own level list, not from the names the player collected.
  for (const Level& l : scene.levelMap().levelList) result.won += l.occupy && l.hasGetClear ? 1 : 0;
  result.script = player.script_.str();
  return result;
}

int RunPlayerScript(const LevelMapScriptableObject& catalogue, const PlayerScriptOptions& options, std::ostream& script,
                    std::ostream& out, std::ostream& err) {
  const PlayerScriptResult r = MakePlayerScript(catalogue, options);
  script << "; a new player's game: every press waits for the screen to rest\n" << r.script;
  for (const std::string& p : r.problems) err << "player-script: " << p << "\n";
  out << "player-script: won " << r.won << " of " << r.levels << " levels in " << r.frames << " frames (";
  for (std::size_t i = 0; i < r.wonNames.size(); ++i) out << (i ? " " : "") << r.wonNames[i];
  out << ")\n";
  // Winning every level is not enough: a recorded problem, such as a scene error, also gives
  // kExitFailed.
  return r.won == r.levels && r.problems.empty() ? kExitPassed : kExitFailed;
}
