// The game flow's transitions, walked from input: each walk starts a run of the game on a given
// save file and, step by step, gives one input and names the state the flow must come to rest in
// (and, where the way matters, a state it must have passed on the way).
#include <functional>
#include <string>
#include <vector>

#include "MainFlowFixture.h"
#include "flow/FlowContext.h"
#include "flow/OpenUrlAction.h"
#include "platform/engine/MobileServices.h"

namespace {

// One input and the state it must lead to. The text in what appears in the failure trace, so a
// failed step can be found in a long walk.
struct Step {
  std::string what;
  // Takes the base fixture because steps are built by free functions, outside any running test;
  // Run passes itself in when the step's turn comes.
  std::function<void(MainFlowTest&)> act;
  std::string expected;
  std::string via;  // a state passed on the way, or ""
};

struct Walk {
  const char* name;
  std::string saved;  // the save file at start; "" for a first run
  std::vector<Step> steps;
};

// A per-level flag array with the given slots (originalIndex) set.
std::string Flags(std::initializer_list<int> set) {
  // Builds JSON text of 150 booleans, to be pasted into a save file. Flags({0, 2}) gives true,
  // false, true and then false to the end. A slot has to lie from 0 to 149.
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < 150; ++i) a.push_back(false);
  for (int i : set) a[static_cast<std::size_t>(i)] = true;
  return a.dump();
}

class GameFlowTransitions : public MainFlowTest {
 public:
  void Frame() { scene->engine().Frame(); }
  // The frame lets the flow take the press before Run begins to wait. This matters for steps that
  // expect the state they start from, such as a press that only completes a dialogue page.
  void PressOnly(const std::string& action, float axis) {
    input().Press(action, axis);
    Frame();
  }
  // Clicks the button directly and runs no frame; the wait in Run drives whatever follows.
  void ClickOnly(const std::string& view, const std::string& button) {
    engine::UIView* v = scene->engine().ui().FindView("Game", view);
    engine::Button* b = v ? v->FindButton(button) : nullptr;
    // The assert returns from this method before a missing button is used, but it does not stop
    // Run, which goes on to wait for the expected state.
    ASSERT_NE(b, nullptr) << view << "/" << button;
    b->Click();
  }

  // Plays a walk from a fresh launch. The first step that does not reach its state ends the walk,
  // since later steps would start from the wrong place; a missed via state is only recorded and
  // the walk goes on.
  void Run(const Walk& walk) {
    SCOPED_TRACE(walk.name);
    if (!walk.saved.empty()) {
      // The stream is a temporary that closes at the end of this statement, so the save is
      // completely written before Launch reads it.
      std::ofstream(folder / "SaveFile.json") << walk.saved;
    }
    Launch();
    // Set after Launch, because the context belongs to the scene that Launch creates. Returning
    // true keeps the flow in its Open state until focus comes back; false would send it straight
    // back to the credits.
    scene->flowContext().openUrl = [](const std::string&) { return true; };  // the pages open; focus brings the player back
    for (const Step& step : walk.steps) {
      SCOPED_TRACE(step.what);
      const std::string from = State();
      // Done before the input, so that the states passed from here on are kept for the via check
      // below.
      scene->flow().SetHistoryCapacity(256);
      step.act(*this);
      ASSERT_TRUE(scene->RunUntilState(step.expected)) << "from " << from << " now " << State();
      if (step.via.empty()) continue;
      bool passed = false;
      // Looks at the states entered on the way, since a short-lived one such as LoadLevel1 is gone
      // by the time the flow rests in the expected state.
      for (const auto& r : scene->flow().History()) passed = passed || r.to == step.via;
      EXPECT_TRUE(passed) << "did not pass " << step.via;
    }
  }
};

// For the vertical axis 1 is a step up and -1 a step down. Buttons use the default of 1, which is
// written out only where a via state has to follow it.
Step Press(const std::string& action, const std::string& expected, float axis = 1.0f, std::string via = "") {
  // The lambda copies action and axis because it runs long after this function has returned. The
  // cast holds because only GameFlowTransitions::Run calls the steps, with itself as the argument.
  return {action + " -> " + expected, [=](MainFlowTest& t) { static_cast<GameFlowTransitions&>(t).PressOnly(action, axis); }, expected, via};
}
Step Click(const std::string& view, const std::string& button, const std::string& expected, std::string via = "") {
  return {view + "/" + button + " -> " + expected, [=](MainFlowTest& t) { static_cast<GameFlowTransitions&>(t).ClickOnly(view, button); },
          expected, via};
}
Step AnyKey(const std::string& expected, std::string via = "") {
  return {"any key -> " + expected, [](MainFlowTest& t) {
            t.scene->input().PressAnyKey();
            t.scene->engine().Frame();
          }, expected, via};
}
// For steps that are not a key or a button, such as a focus change or an event sent to the flow.
// They name no state on the way.
Step Do(const std::string& what, std::function<void(MainFlowTest&)> act, const std::string& expected) { return {what, std::move(act), expected, ""}; }

const std::string kSeenDialogue = R"({"HasShowedDialogue": true})";
// The best solution is stored in two matching parts: the count 2 and the actions "1R,1D", one step
// right and one down. The replay walk plays these back.
const std::string kFirstLevelWon = R"({"HasShowedDialogue": true, "PlayerLevelClearData": )" + Flags({0}) +
                                   R"(, "PlayerBestActionCounts": [2], "PlayerBestActionsDetailData": ["1R,1D"]})";
// Opens slots 0 and 2 without marking any level as won, so that the win in the walk is the final
// level's first and brings on the end dialogue.
const std::string kFinalLevelOpen = R"({"HasShowedDialogue": true, "LastLevelIndex": 4, "PlayerLevelShowData": )" + Flags({0, 2}) +
                                    R"(, "PlayerLevelUnlockData": )" + Flags({0, 2}) + "}";

TEST_F(GameFlowTransitions, EveryTransitionCanBeReachedFromInput) {
  // Short names keep the table below readable; they are local, so they cannot clash with names
  // elsewhere.
  const std::string H = InputButtonName::Horizontal, V = InputButtonName::Vertical, S = InputButtonName::Select,
                    B = InputButtonName::Back, R = InputButtonName::Restart, U = InputButtonName::Undo,
                    D = InputButtonName::ViewDetail;
  // In the first level a step down at once fails, while right and then down wins; most level steps
  // here build on that. In the first run, five pages at two presses each make ten: nine stay in
  // Dialogue and the tenth enters the level. The won state is spelled "Cleard" but its view
  // "Cleared", and each step needs the spelling of the one it names.
  const std::vector<Walk> walks = {
      {"first run", "",
       // Each page: one press completes its typing, the next turns it.
       {AnyKey("Dialogue", "TransitToDialogue"), Press(S, "Dialogue"), Press(S, "Dialogue"), Press(S, "Dialogue"),
        Press(S, "Dialogue"), Press(S, "Dialogue"), Press(S, "Dialogue"), Press(S, "Dialogue"), Press(S, "Dialogue"),
        Press(S, "Dialogue"), Press(S, "InGame", 1, "LoadLevel1"), Press(B, "LevelMap", 1, "FadeToLevelMap")}},
      {"level map panels", kSeenDialogue,
       {AnyKey("LevelMap", "TransitCoverToLevelMap"), Press(InputButtonName::Info, "DungeonInfo"), Press(B, "LevelMap"),
        Click("LevelMap", "Info", "DungeonInfo"), Click("DungeonInfo", "AirBackground", "LevelMap"), Press(B, "QuitGame"),
        Press(B, "LevelMap"), Press(InputButtonName::Options, "LevelMapOptions"), Click("LevelMapOptions", "Credits", "Credits"),
        Click("Credits", "Facebook", "OpenFacebook"),
        Do("focus back", [](MainFlowTest& t) { t.scene->flowContext().OnApplicationFocus.Invoke(true); }, "Credits"),
        Click("Credits", "Twitter", "OpenTwitter"),
        Do("focus back", [](MainFlowTest& t) { t.scene->flowContext().OnApplicationFocus.Invoke(true); }, "Credits"),
        Click("Credits", "Steam", "OpenSteam"),
        Do("focus back", [](MainFlowTest& t) { t.scene->flowContext().OnApplicationFocus.Invoke(true); }, "Credits"),
        Press(B, "LevelMapOptions"), Click("LevelMapOptions", "Quit", "QuitGame 2"), Press(B, "LevelMapOptions"),
        Press(B, "LevelMap"), Click("LevelMap", "Options", "LevelMapOptions"),
        // Rows 0 .. 7: six steps down reach the credits row; the selection survives the visit.
        Press(V, "LevelMapOptions", -1), Press(V, "LevelMapOptions", -1), Press(V, "LevelMapOptions", -1),
        Press(V, "LevelMapOptions", -1), Press(V, "LevelMapOptions", -1), Press(V, "LevelMapOptions", -1), Press(S, "Credits"), Press(S, "LevelMapOptions"),
        Press(V, "LevelMapOptions", -1), Press(S, "QuitGame 2"), Press(V, "QuitGame 2"), Press(S, "QuitApplication")}},
      {"special message, rating and quit", kSeenDialogue,
       {AnyKey("LevelMap"), Press(InputButtonName::LevelMenu, "SpecialMessage"), Press(S, "LevelMap"),
        Do("rating request", [](MainFlowTest& t) { t.scene->flow().SendEvent("State/GoRequestRating"); }, "LevelMap"),
        Press(B, "QuitGame"), Click("QuitGame", "Yes", "QuitApplication")}},
      {"a level's screens", kSeenDialogue,
       {AnyKey("LevelMap"), Press(S, "InGame", 1, "LoadLevel"), Click("InGame", "Options", "InGameOptions"),
        Press(B, "InGame"), Click("InGame", "Options", "InGameOptions"), Click("InGameOptions", "Back", "LevelMap", "CloseLevel"),
        Press(S, "InGame"), Press(R, "InGame", 1, "Restart"),
        Do("prompt on", [](MainFlowTest& t) { t.gm().isPromptOnRestart = true; }, "InGame"), Press(R, "AskRestart"),
        Press(S, "InGame"), Press(R, "AskRestart"), Click("AskRestart", "Yes", "InGame", "Restart"),
        Press(V, "Failed", -1, "InAction"), Press(R, "InGame", 1, "Restart"), Press(V, "Failed", -1), Press(B, "LevelMap", 1, "CloseLevel"),
        Press(S, "InGame"), Press(V, "Failed", -1), Press(U, "InGame", 1, "Undo"), Press(H, "InGame"),
        Press(V, "Cleard", -1, "LevelClearedTween"), Press(U, "InGame", 1, "Undo"), Press(V, "Cleard", -1),
        Press(R, "InGame", 1, "Restart"), Press(H, "InGame"), Press(V, "Cleard", -1), Press(D, "BestDetail"),
        Press(B, "Cleard"), Press(S, "LevelMap", 1, "CloseLevel"), Press(S, "InGame"), Press(D, "BestDetail"),
        Press(B, "InGame"), Press(D, "BestDetail"), Press(V, "BestDetail"), Press(S, "Cleard", 1, "PrepareReplay"),
        Click("Cleared", "BackToLevelMap", "LevelMap")}},
      {"replays and the plain detail panel", kFirstLevelWon,
       {AnyKey("LevelMap"), Press(S, "InGame"), Press(H, "InGame"), Press(D, "BestDetail"), Press(V, "BestDetail"),
        Press(S, "Cleard", 1, "Restart"), Click("Cleared", "Restart", "InGame", "Restart"), Press(V, "Failed", -1),
        Press(D, "Detail"), Press(B, "Failed"), Press(D, "Detail"), Press(H, "Detail"), Press(S, "Cleard", 1, "PrepareReplay")}},
      {"the final level's end dialogue, once", kFinalLevelOpen,
       {AnyKey("LevelMap"), Press(S, "InGame"), Press(H, "Cleard", 1), Press(B, "EndDialogue", 1, "CloseLevel"), AnyKey("EndDialogue"),
        AnyKey("EndDialogue"), AnyKey("EndDialogue"), AnyKey("EndDialogue"), AnyKey("EndDialogue"), AnyKey("EndDialogue"),
        AnyKey("EndDialogue"), AnyKey("FinalMessage"), Press(S, "LevelMap", 1, "FadeToLevelMap"), Press(S, "InGame"), Press(H, "Cleard"),
        Press(B, "LevelMap", 1, "FadeToLevelMap")}},
  };
  for (const Walk& walk : walks) {
    Run(walk);
    // A fatal failure inside Run returns only from Run, so it has to be asked for here; otherwise
    // the next walks would run on after a broken one.
    if (HasFatalFailure()) return;
    // The scene goes first, so that nothing of it still uses the folder while that is emptied. The
    // next walk needs an empty folder, because Run writes no file for a first run and an old save
    // would skip the dialogue.
    scene.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

TEST_F(GameFlowTransitions, OutsideRequestsReachThePlatform) {
  std::ofstream(folder / "SaveFile.json") << kSeenDialogue;
  Launch();
  std::vector<std::string> asked;
  // Captured by reference, so the page opener can be switched to failing halfway through the test.
  bool opens = true;
  scene->flowContext().openUrl = [&](const std::string& url) {
    asked.push_back(url);
    return opens;
  };
  ASSERT_TRUE(scene->RunUntilState("Cover"));
  input().PressAnyKey();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  auto& mobile = dynamic_cast<engine::HeadlessMobileServices&>(scene->engine().mobile());
  // Only the difference counts, so a request logged earlier in the run does not disturb the check.
  const auto before = mobile.Calls().Count("RequestReview");
  scene->flow().SendEvent("State/GoRequestRating");
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  EXPECT_EQ(mobile.Calls().Count("RequestReview"), before + 1);
  ASSERT_TRUE(PressTo(InputButtonName::Options, "LevelMapOptions"));
  ASSERT_TRUE(ClickTo("LevelMapOptions", "Credits", "Credits"));
  ASSERT_TRUE(ClickTo("Credits", "Steam", "OpenSteam"));
  // The address is the flow data's, whatever the player did before.
  EXPECT_EQ(asked, std::vector<std::string>{"https://example.com/studio/store"});
  // Losing focus does not bring the player back; gaining it does.
  scene->flowContext().OnApplicationFocus.Invoke(false);
  // Gives the flow a frame in which it could react to the lost focus, so that the unchanged state
  // means something.
  scene->engine().Frame();
  EXPECT_EQ(State(), "OpenSteam");
  scene->flowContext().OnApplicationFocus.Invoke(true);
  EXPECT_TRUE(scene->RunUntilState("Credits"));

  // A page that kept the focus away from nobody: "Back" returns, once, to the credits that stay up.
  ASSERT_TRUE(ClickTo("Credits", "Twitter", "OpenTwitter"));
  scene->engine().RunFrames(5);
  EXPECT_EQ(State(), "OpenTwitter");
  ASSERT_TRUE(PressTo(InputButtonName::Back, "Credits"));
  // Further frames would show a second return, which would carry the player on past the credits.
  scene->engine().RunFrames(5);
  EXPECT_EQ(State(), "Credits");
  EXPECT_TRUE(Visible("Credits"));

  // A page the platform could not open returns at once.
  opens = false;
  // The click starts and ends in Credits, so the resting state alone cannot show that anything
  // happened. The address asked for and the history below prove that the flow went through
  // OpenFacebook.
  ClickTo("Credits", "Facebook", "Credits");
  EXPECT_EQ(asked.back(), "https://example.com/studio/news");
  bool passed = false;
  for (const auto& r : scene->flow().History()) passed = passed || r.to == "OpenFacebook";
  EXPECT_TRUE(passed);
  EXPECT_EQ(State(), "Credits");
  EXPECT_EQ(scene->flowContext().quitRequests, 0);
}

// An accepted address starts with https, has something after the slashes and holds no space, quote
// or line break. Query and fragment characters are allowed, as the second case shows.
TEST(OpenUrlAddress, OnlyPlainWebAddressesReachThePlatform) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/studio/news", true},
      {"https://example.com/a?b=c&d=e#f", true},
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"x", false},
      {"https://example.com/$(touch x)`y`", false},
      {"https://example.com/\n", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& [address, ok] : cases) EXPECT_EQ(OpenUrlAction::IsPlainWebAddress(address), ok) << address;
  // The prefix has 20 characters, so this address is 620 long and is refused for its length alone;
  // its characters are all plain.
  EXPECT_FALSE(OpenUrlAction::IsPlainWebAddress("https://example.com/" + std::string(600, 'a')));
}

}  // namespace

namespace {

TEST_F(GameFlowTransitions, ALiftedFingerLeavesTheCoverExceptOnTheConsole) {
  struct Case {
    Platform platform;
    bool leaves;
  };
  // Every case launches anew, because a lifted finger that works leaves the cover behind.
  for (const Case c : {Case{Platform::STANDALONE, true}, Case{Platform::ANDROID, true}, Case{Platform::SWITCH, false}}) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    Launch(c.platform);
    input().BeginTouch(1, {10, 10});
    // The finger needs a frame on the screen before it is lifted, so that the touch and its end
    // are seen as separate steps.
    scene->engine().Frame();
    input().EndTouch(1);
    scene->engine().RunFrames(3);
    // Compares two truth values, so one line covers both outcomes: with leaves false the flow must
    // still be on the cover.
    EXPECT_EQ(State() != "Cover", c.leaves) << State();
  }
}

}  // namespace
