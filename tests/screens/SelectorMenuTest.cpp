// The menu screens' selectors on the shipped layouts: the pointer, the keys' moves, the highlight's
// place and idle loop, the two variants of the key hints, and touch platforms.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UILayout.h"
#include "platform/engine/UIViews.h"
#include "platform/engine/UIWidgets.h"
#include "screens/AskRestartUIManager.h"
#include "screens/BestDetailUIManager.h"
#include "screens/ButtonEventTrigger.h"
#include "screens/ClearedUIManager.h"
#include "screens/CreditsUIManager.h"
#include "screens/DungeonInfoUIManager.h"
#include "screens/GameUILayoutManager.h"
#include "screens/InGameOptionsUIManager.h"
#include "screens/LevelMapOptionsUIManager.h"
#include "screens/MenuScreens.h"
#include "screens/QuitGameUIManager.h"
#include "screens/SpecialMessageUIManager.h"
#include "screens/UIEventTrigger.h"

namespace {

// The "Game" views of the main scene with every menu screen's manager, over a mixer that records.
class SelectorMenu : public testing::Test {
 protected:
  // The order counts. The platform is set before the screens are attached, because it decides
  // which rows, highlights and hints they keep, and the views are loaded before that as well,
  // since the screens work on their nodes.
  void Build(Platform platform) {
    auto mixer = std::make_unique<engine::HeadlessAudioMixer>();
    // Taken before the move, which leaves the unique_ptr empty; from then on the engine holds the
    // mixer and this pointer only looks at it.
    mixer_ = mixer.get();
    engine.SetAudio(std::move(mixer));
    main.AddComponent<PlatformManager>().SetPlatform(platform);
    main.AddComponent<GameAudioManager>();
    const auto result = engine::LoadUILayoutFile(engine.scene(), std::string(GAME_ASSETS_DIR) + "/flow/game_views.json");
    for (const auto& e : result.errors) ADD_FAILURE() << e;
    MenuScreens::Attach(main);
  }
  // The platform fixtures further down replace this function and don't call it, because two builds
  // would load the views and attach the screens twice.
  void SetUp() override { Build(Platform::STANDALONE); }

  template <class T>
  T& Screen() {
    T* t = engine.scene().FindObjectOfType<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  engine::UIView& View(const std::string& name) { return *engine.ui().FindView("Game", name); }
  engine::GameObject& Node(const std::string& view, const std::string& name) { return *View(view).Find(name); }
  // Shows the view without animation, as hovers are ignored while a view animates.
  void ShowAtOnce(const std::string& view) {
    engine.ui().Show("Game", view, false);
    engine.Frame();
  }
  // Counts from the start of the recording and never resets, so a test that has already made
  // sounds must compare with an earlier count.
  int SelectSounds() const {
    int n = 0;
    for (const auto& c : mixer_->Calls().Calls()) n += c.op == "PlaySound" && c.name == "UISelect";
    return n;
  }
  // Enters through the button itself, as the pointer does, so a screen hears of it only while it
  // is subscribed.
  void Hover(const std::string& view, const std::string& button) {
    Node(view, button).GetComponent<engine::Selectable>()->PointerEnter();
  }
  // Where the highlight is drawn, against the button it should cover.
  static void ExpectOver(const UISelector& s, const engine::GameObject& button) {
    ASSERT_NE(s.selectorRectTransform, nullptr);
    // World rectangles are compared, so the result doesn't depend on the parents of the two, and
    // the size has to agree as well as the place.
    EXPECT_EQ(s.selectorRectTransform->WorldRect(), button.GetComponent<engine::RectTransform>()->WorldRect()) << button.name;
  }

  engine::Engine engine;
  engine::GameObject& main = engine.scene().CreateGameObject("Main");
  engine::HeadlessAudioMixer* mixer_ = nullptr;
  // Declared after the engine and so destroyed before it, while the subscribed screen still
  // exists.
  PointerEnterSubscription hover;
};

TEST_F(SelectorMenu, HoverOnTheChosenButtonIsSilentAndOnAnotherPlaysTheSelectSoundOnce) {
  auto& prompt = Screen<AskRestartUIManager>();
  hover.Subscribe(prompt);
  ShowAtOnce("AskRestart");
  // The false keeps this placement silent, so the sound count below starts at 0.
  prompt.SetSelectorPosition(AskRestartUIManager::kNoButton, false);

  Hover("AskRestart", "No");
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kNoButton);
  EXPECT_EQ(SelectSounds(), 0);

  Hover("AskRestart", "Yes");
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kYesButton);
  EXPECT_EQ(SelectSounds(), 1);
  ExpectOver(prompt, Node("AskRestart", "Yes"));
}

TEST_F(SelectorMenu, AHoverFromAnotherScreensButtonOrOutsideTheListsIsIgnored) {
  auto& prompt = Screen<AskRestartUIManager>();
  hover.Subscribe(prompt);
  ShowAtOnce("Cleared");
  ShowAtOnce("AskRestart");
  prompt.SetSelectorPosition(AskRestartUIManager::kNoButton, false);

  Hover("Cleared", "Restart");  // index 0 there too, but not the prompt's object
  // The prompt has two buttons, so 2 is one past the end and -1 lies before the start. Both are
  // dropped although the object is one of the prompt's own.
  prompt.SetSelectorPositionByPointerEnter(&Node("AskRestart", "Yes"), 2);
  prompt.SetSelectorPositionByPointerEnter(&Node("AskRestart", "Yes"), -1);
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kNoButton);
  EXPECT_EQ(SelectSounds(), 0);
  ExpectOver(prompt, Node("AskRestart", "No"));

  hover.Unsubscribe();
  Hover("AskRestart", "Yes");  // the screen no longer listens once its state is left
  EXPECT_EQ(prompt.GetCurrentSelectButtonIndex(), AskRestartUIManager::kNoButton);
}

TEST_F(SelectorMenu, HoverIsIgnoredWhileAViewAnimates) {
  auto& panel = Screen<BestDetailUIManager>();
  hover.Subscribe(panel);
  panel.SetSelectorPosition(BestDetailUIManager::kBackButton, false);
  engine.ui().Show("Game", "BestDetail", true);
  engine.Frame();
  // Makes sure that the hover really falls within the animation; without this the test could pass
  // for the wrong reason.
  ASSERT_TRUE(engine.ui().IsInteractionDisabled());
  Hover("BestDetail", "Replay");
  EXPECT_EQ(panel.GetCurrentSelectButtonIndex(), BestDetailUIManager::kBackButton);
  EXPECT_EQ(SelectSounds(), 0);

  // The limit of 120 frames keeps an animation that never ends from hanging the test.
  engine.RunUntil([&] { return !engine.ui().IsInteractionDisabled(); }, 120);
  Hover("BestDetail", "Replay");
  EXPECT_EQ(panel.GetCurrentSelectButtonIndex(), BestDetailUIManager::kReplayButton);
  EXPECT_EQ(SelectSounds(), 1);
}

TEST_F(SelectorMenu, TwoButtonPanelsToggleToTheOtherButtonEachStep) {
  std::vector<std::pair<UISelector*, std::string>> panels = {{&Screen<AskRestartUIManager>(), "AskRestart"},
                                                            {&Screen<QuitGameUIManager>(), "QuitGame"},
                                                            {&Screen<BestDetailUIManager>(), "BestDetail"}};
  for (auto& [s, view] : panels) {
    SCOPED_TRACE(view);
    // Starting at 1, two steps go to 0 and back to 1, so both directions are covered.
    s->SetSelectorPosition(1, false);
    // The recording goes on from panel to panel, so only the difference counts: two steps make two
    // sounds.
    const int before = SelectSounds();
    // With two buttons there is only one other place to go, so no direction is passed.
    s->MoveUISelectorByInput();
    EXPECT_EQ(s->GetCurrentSelectButtonIndex(), 0);
    ExpectOver(*s, *s->selectableObjects.at(0));
    s->MoveUISelectorByInput();
    EXPECT_EQ(s->GetCurrentSelectButtonIndex(), 1);
    ExpectOver(*s, *s->selectableObjects.at(1));
    EXPECT_EQ(SelectSounds(), before + 2);
  }
}

TEST_F(SelectorMenu, TheClearedListWrapsAtBothEnds) {
  auto& cleared = Screen<ClearedUIManager>();
  struct Step {
    float input;
    int expected;
    const char* button;
  };
  // Up is positive: from the last button down wraps to the first, and from the first up to the last.
  const Step steps[] = {{-1, 0, "Restart"}, {1, 3, "BackToLevelMap"}, {1, 2, "BestDetail"}, {-1, 3, "BackToLevelMap"},
                        {0, 0, "Restart"}};
  // The indexes run from 0 to 3 and the start is 3, so the steps lead to 0, 3, 2, 3 and 0. The
  // last input is 0, which counts as down and wraps from 3 to 0.
  cleared.SetSelectorPosition(ClearedUIManager::kBackToLevelMapButton, false);
  for (const Step& step : steps) {
    cleared.MoveUISelectorByInput(step.input);
    EXPECT_EQ(cleared.GetCurrentSelectButtonIndex(), step.expected) << step.input;
    ExpectOver(cleared, Node("Cleared", step.button));
  }
  // One sound for each of the five steps: a wrap sounds like any other move, and the placement
  // before the loop is silent.
  EXPECT_EQ(SelectSounds(), 5);
}

TEST_F(SelectorMenu, ThePadLayoutHidesTheKeyboardHintsCompletely) {
  main.AddComponent<GameUILayoutManager>();
  GameUILayoutManager* layouts = GameUILayoutManager::Instance(&engine.scene());
  ASSERT_NE(layouts, nullptr);
  const std::vector<std::pair<UISelector*, std::string>> screens = {
      {&Screen<ClearedUIManager>(), "Cleared"},       {&Screen<BestDetailUIManager>(), "BestDetail"},
      {&Screen<AskRestartUIManager>(), "AskRestart"}, {&Screen<QuitGameUIManager>(), "QuitGame"},
      {&Screen<DungeonInfoUIManager>(), "DungeonInfo"}, {&Screen<CreditsUIManager>(), "Credits"},
      {&Screen<InGameOptionsUIManager>(), "InGameOptions"}, {&Screen<LevelMapOptionsUIManager>(), "LevelMapOptions"}};
  // The pad layout is entered twice, first from the state after loading and then from the keyboard
  // layout, so leftovers of a switch back would show.
  for (bool toGamepad : {true, false, true}) {
    layouts->SwitchLayoutToGamepad(toGamepad);
    for (const auto& [s, view] : screens) {
      SCOPED_TRACE(view);
      ASSERT_NE(s->keyboardMouseLayoutCanvasGroup, nullptr);
      ASSERT_NE(s->gamepadLayoutCanvasGroup, nullptr);
      // Compared exactly, because a hint that is merely faint would still be seen under the other
      // layout's hints.
      EXPECT_EQ(s->keyboardMouseLayoutCanvasGroup->alpha, toGamepad ? 0.0f : 1.0f);
      EXPECT_EQ(s->gamepadLayoutCanvasGroup->alpha, toGamepad ? 1.0f : 0.0f);
    }
  }
}

TEST_F(SelectorMenu, EveryMenuScreenHasAHighlightOverItsRowsWithAnIdleLoopOfItsOwn) {
  // The rows are node names in index order. The order matters: the keys move the selector by index
  // and a hover reports the index stored in the row's UIEventTrigger, so both must mean the same
  // row.
  struct Case {
    UISelector* screen;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {&Screen<ClearedUIManager>(), {"Restart", "Undo", "BestDetail", "BackToLevelMap"}},
      {&Screen<BestDetailUIManager>(), {"Replay", "Back"}},
      {&Screen<AskRestartUIManager>(), {"Yes", "No"}},
      {&Screen<QuitGameUIManager>(), {"Yes", "No"}},
      {&Screen<DungeonInfoUIManager>(), {"Back"}},
      {&Screen<CreditsUIManager>(), {"Back"}},
      {&Screen<SpecialMessageUIManager>(), {"Back"}},
      {&Screen<InGameOptionsUIManager>(),
       {"MasterVolume", "MusicVolume", "SFXVolume", "ScreenSetting", "Language", "PromptOnRestart", "WholePixels", "Back"}},
      {&Screen<LevelMapOptionsUIManager>(),
       {"MasterVolume", "MusicVolume", "SFXVolume", "ScreenSetting", "Language", "WholePixels", "Credits", "Quit"}},
  };
  for (const Case& c : cases) {
    engine::GameObject* selector = c.screen->uiSelector.get();
    ASSERT_NE(selector, nullptr);
    // The selector's parent tells in a failure message which screen the case belongs to.
    SCOPED_TRACE(selector->transform().parent()->name);
    // Fatal, because the loop below uses the expected count to index into selectableObjects.
    ASSERT_EQ(c.screen->GetReferenceRectTransformsCount(), static_cast<int>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(c.screen->selectableObjects[i]->name, c.rows[i]);
      EXPECT_EQ(c.screen->selectableObjects[i]->GetComponent<UIEventTrigger>()->index, static_cast<int>(i));
    }
    // On a screen with a single row this is 0, so the same check serves every screen.
    const int last = static_cast<int>(c.rows.size()) - 1;
    c.screen->SetSelectorPosition(last, false);
    ExpectOver(*c.screen, *c.screen->selectableObjects[last]);
    // Drawn as a frame, and breathing while the screen is up.
    const auto* image = selector->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    // Just the ending is fixed, which leaves each screen free to use its own frame picture.
    EXPECT_TRUE(image->sprite.ends_with("_corner")) << image->sprite;
    EXPECT_TRUE(image->enabled());  // laid out off, on once bound
    // Exactly one, so placing the selector must not start a second loop beside a running one. The
    // count is taken for this selector alone; loops of the other screens don't add to it.
    EXPECT_EQ(engine.tweens().PlayingCount(selector), 1);
    c.screen->PauseUISelectorAnimation();
    EXPECT_EQ(engine.tweens().PlayingCount(selector), 0);
  }
}

TEST_F(SelectorMenu, TheIdleLoopRestartsFromFullStrength) {
  auto& prompt = Screen<QuitGameUIManager>();
  ShowAtOnce("QuitGame");
  const auto* image = prompt.uiSelector->GetComponent<engine::Image>();
  // The loop has to run for a while first, so that the alpha is below 1 and the check at the end
  // can't pass without a real restart.
  prompt.RestartUISelectorAnimation();
  engine.Frame();
  engine.Frame();
  EXPECT_LT(image->color.a, 1.0f);  // the loop has moved it
  prompt.RestartUISelectorAnimation();
  // Paused straight after the restart, so the next frame can't move the highlight away from its
  // first pose.
  prompt.PauseUISelectorAnimation();
  engine.Frame();
  EXPECT_EQ(image->color.a, 1.0f);  // and rests in its first pose
}

TEST_F(SelectorMenu, ButtonsAnnounceAPressOnlyWhileTheyCanBePressed) {
  ShowAtOnce("QuitGame");
  int presses = 0;
  // The action is static and the handler refers to a local variable, so it has to be unsubscribed
  // before the test returns.
  const auto token = ButtonEventTrigger::PointerDownAction.Subscribe([&] { ++presses; });
  auto* yes = Node("QuitGame", "Yes").GetComponent<engine::Button>();
  yes->PointerDown({});
  // Released while the button can still be pressed, so the next PointerDown is a press of its own.
  yes->PointerUp({});
  yes->interactable = false;
  yes->PointerDown({});
  ButtonEventTrigger::PointerDownAction.Unsubscribe(token);
  // The first press is the one counted; the second came after interactable was set to false.
  EXPECT_EQ(presses, 1);
}

class SelectorMenuOnPhones : public SelectorMenu {
 protected:
  void SetUp() override { Build(Platform::ANDROID); }
};

TEST_F(SelectorMenuOnPhones, ShowNoHighlightAndNoKeyHints) {
  // Goes by the common base type and not by a list of names, so a menu screen attached later is
  // checked too.
  for (SelectorMenuUIManager* s : engine.scene().FindObjectsOfType<SelectorMenuUIManager>()) {
    SCOPED_TRACE(s->viewName());
    ASSERT_NE(s->uiSelector.get(), nullptr);
    // The highlight object still exists on this platform and is only switched off.
    EXPECT_FALSE(s->uiSelector->activeSelf());
    for (engine::CanvasGroup* g : {s->keyboardMouseLayoutCanvasGroup, s->gamepadLayoutCanvasGroup, s->inputHintCanvasGroup}) {
      // A screen need not have all three groups, so a null one is passed over; those it has must
      // be fully hidden.
      if (g) {
        EXPECT_EQ(g->alpha, 0.0f);
      }
    }
  }
}

class SelectorMenuOnTheConsole : public SelectorMenu {
 protected:
  void SetUp() override { Build(Platform::SWITCH); }
};

TEST_F(SelectorMenuOnTheConsole, OptionsHaveNoScreenSettingAndTheMapOptionsNoQuitRow) {
  auto& inGame = Screen<InGameOptionsUIManager>();
  auto& map = Screen<LevelMapOptionsUIManager>();
  // Eight rows on the standalone platform become six here. The rows that remain close up, so Back
  // moves from index 7 to 5.
  EXPECT_EQ(inGame.GetReferenceRectTransformsCount(), 6);
  // A row that was left out has no index, and -1 stands for that.
  EXPECT_EQ(inGame.IndexOfRow("ScreenSetting"), -1);
  EXPECT_EQ(inGame.IndexOfRow("Back"), 5);
  // Eight rows become five; Credits moves from 6 to 4 and is now the last one.
  EXPECT_EQ(map.GetReferenceRectTransformsCount(), 5);
  EXPECT_EQ(map.IndexOfRow("Credits"), 4);
  EXPECT_EQ(map.IndexOfRow("Quit"), -1);
  // The node is still in the view, where Node finds it, but it is inactive; taking a row out of
  // the list alone would leave it on the screen.
  EXPECT_FALSE(Node("InGameOptions", "ScreenSetting").activeSelf());
  EXPECT_FALSE(Node("LevelMapOptions", "Quit").activeSelf());
}

}  // namespace
