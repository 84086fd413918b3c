// What each result screen, prompt and panel answers to on the desktop, the console and a phone: every
// input or button tried on each platform, whether it acted, and the click and select sounds it made.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "MainFlowFixture.h"
#include "flow/FlowContext.h"
#include "levelmap/LevelCell.h"
#include "levelmap/LevelMapManager.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "screens/AskRestartUIManager.h"
#include "screens/BestDetailUIManager.h"
#include "screens/ClearedUIManager.h"
#include "screens/QuitGameUIManager.h"

namespace {

using B = InputButtonName;

// The order is a contract: Check uses the index into this array to read Probe::acts, so desktop,
// console and phone must stay at 0, 1 and 2 here and in the kAll to kNotConsole masks.
constexpr Platform kPlatforms[] = {Platform::STANDALONE, Platform::SWITCH, Platform::ANDROID};
const char* Name(Platform p) { return p == Platform::STANDALONE ? "desktop" : p == Platform::SWITCH ? "console" : "phone"; }

class PanelsByPlatform : public MainFlowTest {
 public:
  // One input tried on a screen. Tests fill it by position in braces, so the order of the fields
  // matters; a probe that stops after `clicks` expects no select sound.
  struct Probe {
    std::string what;
    std::function<void(PanelsByPlatform&)> act;
    std::function<bool(PanelsByPlatform&)> acted;
    std::array<bool, 3> acts;  // desktop, console, phone
    int clicks = -1;           // click sounds when it acts; -1: not checked
    int selects = 0;           // select sounds when it acts
  };
  // `open` need not wait for `state` itself, since Check runs frames until the flow is there.
  // Waits inside `open` are for the steps in between.
  struct Screen {
    std::string state;
    std::function<void(PanelsByPlatform&)> open;  // from the level map
    std::vector<Probe> probes;
  };

  // The first level won before, with its best kept.
  static constexpr const char* kSaved =
      R"({"HasShowedDialogue": true, "PlayerLevelShowData": [true], "PlayerLevelUnlockData": [true],
          "PlayerLevelClearData": [true], "PlayerLevelHasCrownData": [true], "PlayerBestActionCounts": [2],
          "PlayerBestActionsDetailData": ["1R,1D"]})";

  void Frame() { scene->engine().Frame(); }
  // Unlike PressTo it waits for no state, because many probes expect the press to do nothing.
  void PressOnly(const std::string& action, float axis = 1.0f) {
    input().Press(action, axis);
    Frame();
    Frame();
  }
  // Calls the button's own Click, so neither pointer position nor layout plays a part. A button
  // that is not found fails the test but returns from this helper alone; the caller carries on.
  void ClickOnly(const std::string& view, const std::string& button) {
    engine::Button* b = scene->engine().ui().FindView("Game", view)->FindButton(button);
    ASSERT_NE(b, nullptr) << view << "/" << button;
    b->Click();
    Frame();
  }
  // Looked up anew on each call because Launch replaces the whole scene; a reference kept across
  // probes would dangle. The object must exist in the scene, as the result is dereferenced
  // unchecked.
  template <class T>
  T& Manager() {
    return *scene->engine().scene().FindObjectOfType<T>();
  }
  // Finds states the flow has already left again, such as "Restart", which State() would miss once
  // the frames after the input have run.
  bool Passed(const std::string& state) const {
    for (const auto& r : scene->flow().History()) {
      if (r.to == state) return true;
    }
    return false;
  }
  // The count covers the mixer's whole call log, so callers compare a count before with one after.
  // The cast to a reference throws if the engine runs on another mixer.
  int Sounds(const char* name) {
    int n = 0;
    for (const auto& c : dynamic_cast<engine::HeadlessAudioMixer&>(scene->engine().audio()).Calls().Calls()) {
      n += c.op == "PlaySound" && c.name == name;
    }
    return n;
  }

  // Into the first level by its cell, which every platform has.
  void EnterLevel() {
    // Raises the cell's click event directly, so getting into the level depends on neither keys
    // nor pointer, which differ between the platforms under test.
    LevelCell::MouseClickAction.Invoke(2);
    ASSERT_TRUE(scene->RunUntilState("InGame")) << State();
  }

  // Runs the probes in order on each platform and starts the game anew only when the last probe
  // changed something. Probes that do nothing share one run: on the console the three kNotConsole
  // clicks of the restart prompt follow each other on the same open prompt.
  void Check(const Screen& screen) {
    for (int p = 0; p < 3; ++p) {
      const Platform platform = kPlatforms[p];
      SCOPED_TRACE(Name(platform));
      // Reset for each platform, so that its first probe launches the game on that platform
      // instead of going on with the last one's scene.
      bool fresh = false;
      for (const Probe& probe : screen.probes) {
        SCOPED_TRACE(probe.what);
        if (!fresh) {
          // Written again before each launch, so progress saved by an earlier probe does not carry
          // over. The temporary stream closes at the end of this statement, which puts the file on
          // disk before Launch starts the game.
          std::ofstream(folder / "SaveFile.json") << kSaved;
          Launch(platform);
          input().PressAnyKey();
          Frame();
          ASSERT_TRUE(scene->RunUntilState("LevelMap")) << State();
          screen.open(*this);
          // A failed ASSERT inside `open` leaves only that lambda; this wait then stops Check as
          // well if the screen was not reached.
          ASSERT_TRUE(scene->RunUntilState(screen.state)) << State();
          scene->engine().RunFrames(2);
          fresh = true;
        }
        scene->flow().SetHistoryCapacity(64);
        // Taken after the screen has opened, so the sounds of getting there are not counted
        // against the probe.
        const int clicks = Sounds("Click"), selects = Sounds("UISelect");
        probe.act(*this);
        scene->engine().RunFrames(3);
        const bool acted = probe.acted(*this);
        EXPECT_EQ(acted, probe.acts[p]) << "now in " << State();
        // A probe that acted must make its exact number of sounds. One that did not act may not
        // click at all, even where its `clicks` is 1, since that number holds only for platforms
        // on which it acts.
        if (acted) {
          if (probe.clicks >= 0) {
            EXPECT_EQ(Sounds("Click") - clicks, probe.clicks) << "click sounds";
          }
          EXPECT_EQ(Sounds("UISelect") - selects, probe.selects) << "select sounds";
        } else {
          EXPECT_EQ(Sounds("Click"), clicks) << "a sound without an effect";
        }
        // Both conditions are needed: moving the selection acts without leaving the screen, and an
        // unexpected input may leave it without meeting `acted`. Either way the next probe would
        // not start from the screen as `open` left it.
        if (State() != screen.state || acted) fresh = false;
      }
    }
  }
};

using P = PanelsByPlatform;
using Probe = PanelsByPlatform::Probe;
// Mind the order of the last three arguments: `0, -1.0f, 1` means no click sound, the axis pressed
// downwards and one select sound. The lambda captures by copy, since the probe outlives the call
// and a reference to `action` would dangle.
Probe Key(const std::string& action, std::function<bool(P&)> acted, std::array<bool, 3> acts, int clicks = 1, float axis = 1.0f,
          int selects = 0) {
  return {action, [=](P& t) { t.PressOnly(action, axis); }, std::move(acted), acts, clicks, selects};
}
Probe Click(const std::string& view, const std::string& button, std::function<bool(P&)> acted, std::array<bool, 3> acts,
            int clicks = 1) {
  return {view + "/" + button, [=](P& t) { t.ClickOnly(view, button); }, std::move(acted), acts, clicks, 0};
}
// For screens the flow rests in: the state is read once, after the probe's frames have run.
std::function<bool(P&)> In(const std::string& state) {
  return [=](P& t) { return t.State() == state; };
}
// For states that are only passed through, or that lead on to another before the probe is judged.
std::function<bool(P&)> Through(const std::string& state) {
  return [=](P& t) { return t.Passed(state); };
}
// T appears in no parameter, so it has to be named at the call. The manager is fetched when the
// check runs, not when the probe is built, because no scene exists yet at that time.
template <class T>
std::function<bool(P&)> Chosen(int index) {
  return [=](P& t) { return t.Manager<T>().GetCurrentSelectButtonIndex() == index; };
}

// Read as desktop, console, phone: kKeysAndPad {true, true, false} leaves out the phone,
// kNotConsole {true, false, true} the console.
constexpr std::array<bool, 3> kAll{true, true, true}, kKeysAndPad{true, true, false}, kDesktop{true, false, false},
    kConsole{false, true, false}, kNotConsole{true, false, true};

// "Yes" is judged by three things together: the flow rests in "QuitApplication", the prompt is
// still up, and quitting was requested exactly once.
TEST_F(PanelsByPlatform, TheQuitPrompt) {
  Check({"QuitGame",
         [](P& t) { t.PressOnly(B::Back); },
         {Key(B::Select, In("LevelMap"), kKeysAndPad),  // "no" is chosen on entry
          Key(B::Vertical, Chosen<QuitGameUIManager>(QuitGameUIManager::kYesButton), kKeysAndPad, 0, -1.0f, 1),
          Key(B::Back, In("LevelMap"), kAll),
          // Bound on every platform, the console's included.
          Click("QuitGame", "No", In("LevelMap"), kAll),
          Click("QuitGame", "AirBackground", In("LevelMap"), kAll),
          Click("QuitGame", "Yes",
                [](P& t) { return t.State() == "QuitApplication" && t.Visible("QuitGame") && t.scene->flowContext().quitRequests == 1; },
                kAll)}});
}

TEST_F(PanelsByPlatform, TheRestartPrompt) {
  // "No" and "Yes" can both end in "InGame", so the Select probe also asks that the one move made
  // in `open` is still recorded, while the "Yes" click is judged by passing "Restart".
  Check({"AskRestart",
         [](P& t) {
           t.EnterLevel();
           // Set on each opening, because the game manager belongs to the scene that Launch has
           // just built.
           t.gm().isPromptOnRestart = true;
           t.PressOnly(B::Horizontal);
           ASSERT_TRUE(t.scene->RunUntilState("InGame"));
           t.PressOnly(B::Restart);
         },
         {Key(B::Select, [](P& t) { return t.State() == "InGame" && HistoryManager::GetActionCounts() == 1; }, kKeysAndPad),
          Key(B::Vertical, Chosen<AskRestartUIManager>(AskRestartUIManager::kYesButton), kKeysAndPad, 0, 1.0f, 1),
          Key(B::Back, In("InGame"), kAll),
          Click("AskRestart", "Yes", Through("Restart"), kNotConsole),
          Click("AskRestart", "No", In("InGame"), kNotConsole),
          Click("AskRestart", "AirBackground", In("InGame"), kNotConsole)}});
}

TEST_F(PanelsByPlatform, TheCredits) {
  Check({"Credits",
         [](P& t) {
           // The options are opened by key, but the credits by sending the flow its event, so this
           // test does not depend on the options' own buttons.
           t.PressOnly(B::Options);
           ASSERT_TRUE(t.scene->RunUntilState("LevelMapOptions"));
           t.scene->flow().SendEvent("ShowCredits");
         },
         {Key(B::Select, In("LevelMapOptions"), kDesktop),
          Key(B::Back, In("LevelMapOptions"), kAll),
          Click("Credits", "Back", In("LevelMapOptions"), kNotConsole),
          Click("Credits", "AirBackground", In("LevelMapOptions"), kNotConsole),
          // No platform handler here: the page counts as not opened and the credits come straight back.
          Click("Credits", "Steam",
                [](P& t) {
                  // Comparing the whole list also fails if the page is asked for twice.
                  return t.Passed("OpenSteam") && t.State() == "Credits" &&
                         t.scene->flowContext().openedUrls == std::vector<std::string>{"https://example.com/studio/store"};
                },
                kNotConsole)}});
}

TEST_F(PanelsByPlatform, TheDungeonInformation) {
  Check({"DungeonInfo",
         [](P& t) { t.PressOnly(B::Info); },
         {Key(B::Select, In("LevelMap"), kDesktop), Key(B::Info, In("LevelMap"), kAll), Key(B::Back, In("LevelMap"), kAll),
          Click("DungeonInfo", "Back", In("LevelMap"), kNotConsole),
          Click("DungeonInfo", "AirBackground", In("LevelMap"), kNotConsole)}});
}

TEST_F(PanelsByPlatform, TheClearedScreen) {
  // The state is spelled "Cleard" and the view "Cleared"; the flow and the UI look them up
  // separately, so neither string can stand in for the other.
  Check({"Cleard",
         [](P& t) {
           // Right and then down wins the level, the same two moves as the best kept in kSaved.
           // The wait between them lets the first move end before the second is pressed.
           t.EnterLevel();
           t.PressOnly(B::Horizontal);
           ASSERT_TRUE(t.scene->RunUntilState("InGame"));
           t.PressOnly(B::Vertical, -1.0f);
         },
         {Key(B::Vertical, Chosen<ClearedUIManager>(ClearedUIManager::kRestartButton), kKeysAndPad, 0, -1.0f, 1),
          Key(B::Select, Through("CloseLevel"), kKeysAndPad),  // the level map button is chosen on entry
          Key(B::Restart, Through("Restart"), kKeysAndPad),
          Key(B::Undo, Through("Undo"), kKeysAndPad),
          Key(B::ViewDetail, In("BestDetail"), kKeysAndPad),
          Key(B::Back, Through("CloseLevel"), kAll),
          Click("Cleared", "Restart", Through("Restart"), kNotConsole),
          Click("Cleared", "BestDetail", In("BestDetail"), kNotConsole)}});
}

TEST_F(PanelsByPlatform, TheBestMovesPanel) {
  // The panel opens straight from play because the save already holds a best. The console is
  // expected to replay by its own key and to ignore Vertical and Select, which work on the desktop
  // alone.
  Check({"BestDetail",
         [](P& t) {
           t.EnterLevel();
           t.PressOnly(B::ViewDetail);
         },
         {Key(B::Vertical, Chosen<BestDetailUIManager>(BestDetailUIManager::kReplayButton), kDesktop, 0, 1.0f, 1),
          Key(B::Select, In("InGame"), kDesktop),  // "back" is chosen on entry
          Key(B::Replay, Through("PrepareReplay"), kConsole),
          Key(B::ViewDetail, In("InGame"), kAll),
          Key(B::Back, In("InGame"), kAll),
          Click("BestDetail", "Replay", Through("PrepareReplay"), kNotConsole),
          Click("BestDetail", "AirBackground", In("InGame"), kNotConsole)}});
}

TEST_F(PanelsByPlatform, TheFailedScreen) {
  // Moving down first loses the level in one move. Undo acts here on being held or pressed down,
  // so those probes use Hold and OnPointerDown in place of a finished click, and expect no click
  // sound.
  Check({"Failed",
         [](P& t) {
           t.EnterLevel();
           t.PressOnly(B::Vertical, -1.0f);
         },
         {{"Undo held", [](P& t) { t.input().Hold(B::Undo, 2); t.Frame(); }, Through("Undo"), kAll, 0},
          Key(B::Restart, Through("Restart"), kAll),
          Key(B::Back, Through("CloseLevel"), kAll),
          Click("InGame", "Restart", Through("Restart"), kNotConsole),
          {"InGame/Undo pressed down",
           [](P& t) {
             t.scene->engine().ui().FindView("Game", "InGame")->FindButton("Undo")->OnPointerDown.Invoke();
             t.Frame();
           },
           Through("Undo"), kNotConsole, 0},
          // The plain detail panel over it (the level was won before), on every platform; it plays no sound.
          Key(B::ViewDetail, In("Detail"), kAll)}});
}

TEST_F(PanelsByPlatform, ThePlainDetailPanel) {
  // Reached through the failed screen, so closing it must lead back to "Failed" and not to play.
  // Here all platforms answer alike and without click sounds; the two-key probe first moves off
  // "back" and then confirms the replay.
  Check({"Detail",
         [](P& t) {
           t.EnterLevel();
           t.PressOnly(B::Vertical, -1.0f);
           ASSERT_TRUE(t.scene->RunUntilState("Failed"));
           t.PressOnly(B::ViewDetail);
         },
         {Key(B::Select, In("Failed"), kAll, 0),  // "back" is chosen on entry
          {"Horizontal, then Select",
           [](P& t) {
             t.PressOnly(B::Horizontal);
             t.PressOnly(B::Select);
           },
           Through("PrepareReplay"), kAll, 0},
          Key(B::Back, In("Failed"), kAll, 0),
          Click("Detail", "AirBackground", In("Failed"), kAll, 0),
          Click("Detail", "Replay", Through("PrepareReplay"), kAll, 0)}});
}

}  // namespace

namespace {

// A level that opens only once the two before it are won: choosing it shakes its lock and explains how
// levels open, by "Select" on the keyboard and pad, by a tap or click on every platform.
TEST_F(PanelsByPlatform, ALevelLockedBehindTwoOthersOpensTheUnlockInformation) {
  // Must be set before Launch, which copies the path into the scene's options.
  cataloguePath = std::string(TEST_DATA_DIR) + "/flow/flow_catalogue_locked.json";
  for (const Platform platform : kPlatforms) {
    SCOPED_TRACE(Name(platform));
    // Three levels are shown, two unlocked and one won, so the third is visible but locked.
    // LastLevelIndex puts the frame on slot 4, the cell that Select and the pointer call below
    // both aim at.
    std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true, "LastLevelIndex": 4,
        "PlayerLevelShowData": [true, true, true], "PlayerLevelUnlockData": [true, true, false], "PlayerLevelClearData": [true]})";
    Launch(platform);
    input().PressAnyKey();
    Frame();
    ASSERT_TRUE(scene->RunUntilState("LevelMap")) << State();
    // On the phone Select must leave the map as it is; there the panel is opened by the tap alone.
    const bool keys = platform != Platform::ANDROID;
    input().Press(B::Select);
    scene->engine().RunFrames(3);
    EXPECT_EQ(State(), keys ? "UnlockInfo" : "LevelMap");
    if (keys) {
      EXPECT_TRUE(Visible("UnlockInfo"));
      ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
      // The flow is back on the map before the panel has to be gone, so frames are run before its
      // visibility is checked.
      scene->engine().RunFrames(30);
      EXPECT_FALSE(Visible("UnlockInfo"));
    }
    if (platform != Platform::SWITCH) {
      // Calls the cell's handler directly, as a release that counts as a click. On the desktop
      // this opens the panel a second time, after Select and Back have opened and closed it.
      scene->levelMap().Cell(4)->OnPointerUp(true);
      scene->engine().RunFrames(3);
      EXPECT_EQ(State(), "UnlockInfo");
      ClickOnly("UnlockInfo", "AirBackground");
      ASSERT_TRUE(scene->RunUntilState("LevelMap")) << State();
    }
    // The level itself stays shut.
    EXPECT_FALSE(Passed("LoadLevel"));
  }
}

}  // namespace

namespace {

// The pointer on a link of the credits: its page is asked for and the credits stay, also when the page
// does not open and the credits come back within the same click.
TEST_F(PanelsByPlatform, APointerOnACreditsLinkLeavesTheCreditsUp) {
  // With the dialogue marked as seen, the title leads straight to the map.
  std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true})";
  Launch();
  input().PressAnyKey();
  Frame();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  ASSERT_TRUE(PressTo(B::Options, "LevelMapOptions"));
  scene->flow().SendEvent("ShowCredits");
  ASSERT_TRUE(scene->RunUntilState("Credits"));
  scene->engine().RunFrames(30);
  // The link's place is read only after the credits have had frames to settle, and the click goes
  // through the pointer at that point. ClickOnly would bypass the pointer and so would not test
  // this path.
  const engine::Vec2 at = scene->engine().ui().FindView("Game", "Credits")->FindRect("Facebook")->WorldRect().center();
  input().Click(at);
  scene->engine().RunFrames(5);
  // The history shows that the link's state was entered, although the flow is already back in
  // "Credits" by now.
  EXPECT_TRUE(Passed("OpenFacebook"));
  EXPECT_EQ(State(), "Credits");
  EXPECT_TRUE(Visible("Credits"));
  EXPECT_EQ(scene->flowContext().openedUrls, std::vector<std::string>{"https://example.com/studio/news"});
}

}  // namespace
