// The two options screens as a player drives them: "Horizontal" on a row steps its setting (with the
// click only when something changed), the sliders set a value directly, every change takes effect
// at once, and closing the screen writes the volumes to the save file. A finger dragging a slider moves
// that slider alone, under a held touch effect.
#include "../flow/MainFlowFixture.h"
#include "audio/GameAudioManager.h"
#include "input/TouchEffect.h"
#include "input/TouchEffectManager.h"
#include "input/TouchEffectPool.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/JsonFileSaveStore.h"
#include "platform/engine/Localization.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/InGameOptionsUIManager.h"
#include "screens/LevelMapOptionsUIManager.h"
#include "settings/PictureSettings.h"

namespace {

using B = InputButtonName;

// The tests write a save file before the launch and reach each screen through button presses. A
// setting is then checked on several sides: the labels and sliders of the screen, the live audio
// or display, the save store and the recorded sounds.
class OptionsScreens : public MainFlowTest {
 protected:
  void OpenMapOptions() {
    // The file has to be there before Launch. The temporary stream is destroyed at the end of this
    // statement, which flushes and closes the file before the game starts.
    std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true})";
    Launch();
    input().PressAnyKey();
    scene->engine().Frame();
    ASSERT_TRUE(scene->RunUntilState("LevelMap"));
    ASSERT_TRUE(PressTo(B::Options, "LevelMapOptions"));
  }
  void OpenInGameOptions() {
    std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true})";
    Launch();
    input().PressAnyKey();
    scene->engine().Frame();
    ASSERT_TRUE(scene->RunUntilState("LevelMap"));
    // Goes one state further than OpenMapOptions, so that Options is pressed in the InGame state
    // and opens the other screen.
    ASSERT_TRUE(PressTo(B::Select, "InGame"));
    ASSERT_TRUE(PressTo(B::Options, "InGameOptions"));
  }
  template <class T>
  T& Screen() {
    // The lookup has to find an object, since its result is dereferenced at once: call this after
    // the launch has built the scene.
    return *scene->engine().scene().FindObjectOfType<T>();
  }
  GameAudioManager& Audio() { return *GameAudioManager::Instance(&scene->engine().scene()); }
  // Counts the Click sounds recorded so far, not those of one press, so callers compare two
  // readings. The cast needs the engine to run on the headless mixer, which keeps the list of
  // calls.
  int Clicks() {
    auto* mixer = dynamic_cast<engine::HeadlessAudioMixer*>(&scene->engine().audio());
    int n = 0;
    for (const auto& c : mixer->Calls().Calls()) n += c.op == "PlaySound" && c.name == "Click";
    return n;
  }
  // Moves the selection down to the named row of the screen.
  template <class T>
  void SelectRow(const std::string& state, const std::string& row) {
    // The function returns void because the ASSERT macros leave it with a bare return; Step
    // returns a number and so has to use EXPECT.
    T& ui = Screen<T>();
    const int index = ui.IndexOfRow(row);
    ASSERT_GE(index, 0) << row;
    // The limit of 12 presses ends the walk if the row is never reached, and the check after the
    // loop then reports it.
    for (int i = 0; i < 12 && ui.GetCurrentSelectButtonIndex() != index; ++i) ASSERT_TRUE(PressTo(B::Vertical, state, -1.0f));
    ASSERT_EQ(ui.GetCurrentSelectButtonIndex(), index);
  }
  // One "Horizontal" press; returns the clicks it made.
  int Step(const std::string& state, float axis) {
    const int before = Clicks();
    EXPECT_TRUE(PressTo(B::Horizontal, state, axis));
    return Clicks() - before;
  }
  // The "key:" prefix tells a translated label from literal text such as X4 and keeps the checks
  // independent of the current language. When a label has both, the key wins.
  static std::string Shown(const engine::Text* t) { return t ? (t->translationKey.empty() ? t->text : "key:" + t->translationKey) : "(none)"; }
};

TEST_F(OptionsScreens, VolumeStepsApplyAtOnceAndReachTheFileWhenTheScreenCloses) {
  OpenMapOptions();
  auto& ui = Screen<LevelMapOptionsUIManager>();
  EXPECT_EQ(Shown(ui.currentMasterVolumeText), "100");
  EXPECT_EQ(Shown(ui.currentMusicVolumeText), "30");
  EXPECT_EQ(Shown(ui.currentSFXVolumeText), "40");

  // The screen opens with the master row selected, so no SelectRow is needed. A step is 0.099, a
  // tenth of the range from 0.01 to 1: up from 1.0 changes nothing and is silent, down gives
  // 0.901, shown as 90.
  EXPECT_EQ(Step("LevelMapOptions", 1.0f), 0) << "master is at the top already";
  EXPECT_EQ(Step("LevelMapOptions", -1.0f), 1);
  EXPECT_FLOAT_EQ(Audio().GetMasterVolume(), 0.901f);
  // The bus holds decibels, 40 times the base-ten logarithm of the volume: about -1.81 dB for
  // 0.901.
  EXPECT_NEAR(scene->engine().audio().GetBusVolumeDb(engine::kMasterBus), 40.0f * std::log10(0.901f), 1e-3);
  EXPECT_FLOAT_EQ(ui.masterSlider->value(), 0.901f);
  EXPECT_EQ(Shown(ui.currentMasterVolumeText), "90");

  SelectRow<LevelMapOptionsUIManager>("LevelMapOptions", OptionsSettings::kMusicVolumeRow);
  // From 0.307 three steps give 0.208, 0.109 and 0.01; the fourth finds the value already at the
  // bottom, so it must not click.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Step("LevelMapOptions", -1.0f), 1);
  EXPECT_EQ(Step("LevelMapOptions", -1.0f), 0) << "music is at its lowest";
  EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.01f);
  EXPECT_EQ(Shown(ui.currentMusicVolumeText), "0");
  // The fallback of 1.0 lets this hold whether the file has no volume yet or still has the old
  // one.
  EXPECT_GT(SaveFile().value("MasterVolume", 1.0), 0.95) << "volumes wait for the screen to close";

  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  const nlohmann::json saved = SaveFile();
  // Here the fallback is 0.0, so a missing key fails. The effects volume was never touched and
  // still has to be written, at 0.406.
  EXPECT_NEAR(saved.value("MasterVolume", 0.0), 0.901, 1e-6);
  EXPECT_NEAR(saved.value("MusicVolume", 0.0), 0.01, 1e-6);
  EXPECT_NEAR(saved.value("SFXVolume", 0.0), 0.406, 1e-6);
}

TEST_F(OptionsScreens, ScreenSettingStepsStopAtFullScreenAndSwitchTheWindow) {
  OpenMapOptions();
  auto& ui = Screen<LevelMapOptionsUIManager>();
  // Full screen is index 4 and has a translated label; the window sizes X1 to X4 are indices 0 to
  // 3 and have literal text.
  EXPECT_EQ(Shown(ui.currentResolutionText), "key:FullScreen");
  SelectRow<LevelMapOptionsUIManager>("LevelMapOptions", OptionsSettings::kScreenSettingRow);
  // The launch may already have changed the resolution, so only the difference from this count
  // matters.
  const int changes = scene->display().resolutionChanges;
  EXPECT_EQ(Step("LevelMapOptions", 1.0f), 0);
  EXPECT_EQ(scene->display().resolutionChanges, changes) << "index 4 is the last";
  EXPECT_EQ(Step("LevelMapOptions", -1.0f), 1);
  EXPECT_EQ(scene->display().width, 1920);
  EXPECT_EQ(scene->display().height, 1080);
  EXPECT_FALSE(scene->display().fullScreen);
  EXPECT_EQ(Shown(ui.currentResolutionText), "X4");
  // Unlike the volumes, this setting reaches the save store while the screen is still open.
  EXPECT_EQ(scene->saveStore().GetInt("ScreenSettingData"), 3);
  EXPECT_EQ(ui.resolutionSlider->value(), 3.0f);

  // Reopened, the row shows what is saved, not what the screen last held.
  ASSERT_TRUE(PressTo(B::Back, "LevelMap"));
  // Changed while the screen is closed and its slider was last at 3, so X2 can only come from
  // reading the store again on opening.
  scene->saveStore().SetInt("ScreenSettingData", 1);
  ASSERT_TRUE(PressTo(B::Options, "LevelMapOptions"));
  EXPECT_EQ(Shown(ui.currentResolutionText), "X2");
  // The selection starts again at the first row, though the screen was closed on the screen
  // setting row.
  EXPECT_EQ(ui.GetCurrentSelectButtonIndex(), 0);
}

TEST_F(OptionsScreens, LanguageStepsDoNotWrapAndTheSliderChoosesAny) {
  OpenMapOptions();
  auto& ui = Screen<LevelMapOptionsUIManager>();
  engine::LocalizationService& l = scene->engine().localization();
  const int n = static_cast<int>(l.Languages().size());
  ASSERT_GE(n, 7);
  EXPECT_EQ(l.CurrentLanguage(), "English");
  // The slider's value is the language index itself, so with n languages it ends at n - 1.
  EXPECT_EQ(ui.languageSlider->maxValue(), static_cast<float>(n - 1));
  SelectRow<LevelMapOptionsUIManager>("LevelMapOptions", OptionsSettings::kLanguageRow);
  EXPECT_EQ(Step("LevelMapOptions", -1.0f), 0) << "the first language has none before it";
  EXPECT_EQ(Step("LevelMapOptions", 1.0f), 1);
  EXPECT_EQ(l.GetCurrentLanguageIndex(), 1);
  EXPECT_EQ(ui.languageSlider->value(), 1.0f);
  EXPECT_EQ(scene->saveStore().GetString("CurrentLanguage"), l.CurrentLanguage());

  const int clicks = Clicks();
  // This jumps from index 1 to the last in one go, which is one change and one click however many
  // languages lie between.
  ui.languageSlider->SetValue(static_cast<float>(n - 1));
  EXPECT_EQ(l.GetCurrentLanguageIndex(), n - 1);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(Step("LevelMapOptions", 1.0f), 0) << "the last language has none after it";
  EXPECT_EQ(l.GetCurrentLanguageIndex(), n - 1);
}

TEST_F(OptionsScreens, SlidersSetEachSettingDirectly) {
  OpenInGameOptions();
  auto& ui = Screen<InGameOptionsUIManager>();
  // Checked first because the lines below dereference these two sliders, and a null there would
  // end the test program instead of failing this test.
  ASSERT_NE(ui.frameRateSlider, nullptr);
  ASSERT_NE(ui.promptOnRestartSlider, nullptr);

  ui.musicSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), 0.5f);
  // The number is the share of the range, not the value: (0.5 - 0.01) / 0.99 is 0.4949, shown as
  // 49.
  EXPECT_EQ(Shown(ui.currentMusicVolumeText), "49");

  // A drag to the far left of the effects slider: its lowest value.
  const engine::Rect r = ui.sfxSlider->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
  ui.sfxSlider->PointerDown(r.center());
  // The pointer goes 10 past the left end of the track, so the value has to be held at 0.01 and
  // not follow it further down.
  ui.sfxSlider->PointerDrag({r.min.x - 10.0f, r.center().y});
  ui.sfxSlider->PointerUp({r.min.x - 10.0f, r.center().y});
  EXPECT_FLOAT_EQ(Audio().GetSFXVolume(), 0.01f);
  EXPECT_EQ(Shown(ui.currentSFXVolumeText), "0");

  ui.frameRateSlider->SetValue(0.0f);
  EXPECT_EQ(scene->display().targetFrameRate, 30);
  EXPECT_EQ(Shown(ui.currentFrameRateText), "key:Low");
  // The fallback is true, so a key that was never written fails here just as a wrong value does.
  EXPECT_FALSE(scene->saveStore().GetBool("CurrentFrameRate", true));

  ui.resolutionSlider->SetValue(0.0f);
  EXPECT_EQ(scene->display().width, 480);
  EXPECT_EQ(Shown(ui.currentResolutionText), "X1");

  int wholePixelsEvents = 0;
  // Adding 1 for on and 100 for off makes the sum tell number and kind apart: 1 means one notice
  // with on, 2 would be a repeat, 100 or more an off.
  const auto token = PictureSettings::WholePixelsChanged.Subscribe([&](bool on) { wholePixelsEvents += on ? 1 : 100; });
  ui.wholePixelsSlider->SetValue(1.0f);
  // The handler refers to a local counter, so it has to be removed before the test returns; a
  // later notice would write to a variable that is gone.
  PictureSettings::WholePixelsChanged.Unsubscribe(token);
  EXPECT_EQ(wholePixelsEvents, 1);
  EXPECT_TRUE(scene->saveStore().GetBool("WholePixelsOnly"));
  EXPECT_EQ(Shown(ui.currentWholePixelsText), "key:On");

  ui.promptOnRestartSlider->SetValue(1.0f);
  EXPECT_TRUE(gm().isPromptOnRestart);
  EXPECT_EQ(Shown(ui.currentPromptOnRestartText), "key:On");
}

TEST_F(OptionsScreens, TheRestartPromptTurnedOnAsksAtTheNextRestart) {
  OpenInGameOptions();
  auto& ui = Screen<InGameOptionsUIManager>();
  SelectRow<InGameOptionsUIManager>("InGameOptions", OptionsSettings::kPromptOnRestartRow);
  // Left means off and right means on, with no toggling: a press towards the state already held
  // changes nothing.
  EXPECT_EQ(Step("InGameOptions", -1.0f), 0) << "already off";
  EXPECT_EQ(Step("InGameOptions", 1.0f), 1);
  EXPECT_EQ(Step("InGameOptions", 1.0f), 0) << "already on";
  EXPECT_EQ(Shown(ui.currentPromptOnRestartText), "key:On");
  EXPECT_TRUE(scene->saveStore().GetBool("CurrentPromptOnRestart"));
  // Options, which opened the screen, also closes it. The restart that follows has to ask in the
  // same session, without a new launch.
  ASSERT_TRUE(PressTo(B::Options, "InGame"));
  ASSERT_TRUE(PressTo(B::Restart, "AskRestart"));
}

TEST_F(OptionsScreens, OpeningAScreenChangesNoSetting) {
  // These values differ from a fresh start, which shows 100 and full screen, so an opening that
  // wrote defaults would be noticed. 0.505 is half the range: (0.505 - 0.01) / 0.99 = 0.5, shown
  // as 50.
  std::ofstream(folder / "SaveFile.json")
      << R"({"HasShowedDialogue": true, "MasterVolume": 0.505, "ScreenSettingData": 2, "CurrentFrameRate": false})";
  Launch();
  input().PressAnyKey();
  scene->engine().Frame();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  // Opening puts the sliders at the saved positions, and a slider given a value can apply its
  // setting, so the count is taken just before.
  const int changes = scene->display().resolutionChanges;
  ASSERT_TRUE(PressTo(B::Options, "LevelMapOptions"));
  auto& ui = Screen<LevelMapOptionsUIManager>();
  EXPECT_EQ(Shown(ui.currentMasterVolumeText), "50");
  EXPECT_EQ(Shown(ui.currentResolutionText), "X3");
  EXPECT_EQ(Shown(ui.currentFrameRateText), "key:Low");
  EXPECT_EQ(ui.frameRateSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(Audio().GetMasterVolume(), 0.505f);
  EXPECT_EQ(scene->display().resolutionChanges, changes);
  EXPECT_EQ(scene->display().targetFrameRate, 30);
}

TEST_F(OptionsScreens, TheConsoleHasNoScreenRowsAndEndsWithCredits) {
  std::ofstream(folder / "SaveFile.json") << R"({"HasShowedDialogue": true})";
  // The platform is an argument of the launch, so this test goes through the steps of
  // OpenMapOptions itself.
  Launch(Platform::SWITCH);
  input().PressAnyKey();
  scene->engine().Frame();
  ASSERT_TRUE(scene->RunUntilState("LevelMap"));
  ASSERT_TRUE(PressTo(B::Options, "LevelMapOptions"));
  auto& ui = Screen<LevelMapOptionsUIManager>();
  // IndexOfRow gives -1 for a row the screen does not have.
  EXPECT_EQ(ui.IndexOfRow(OptionsSettings::kScreenSettingRow), -1);
  EXPECT_EQ(ui.IndexOfRow(OptionsSettings::kWholePixelsRow), -1);
  EXPECT_EQ(ui.IndexOfRow(LevelMapOptionsUIManager::kQuitRow), -1);
  EXPECT_EQ(ui.IndexOfRow(LevelMapOptionsUIManager::kCreditsRow), ui.GetReferenceRectTransformsCount() - 1);
  SelectRow<LevelMapOptionsUIManager>("LevelMapOptions", OptionsSettings::kLanguageRow);
  EXPECT_EQ(Step("LevelMapOptions", 1.0f), 1);
  EXPECT_EQ(scene->engine().localization().GetCurrentLanguageIndex(), 1);
  SelectRow<LevelMapOptionsUIManager>("LevelMapOptions", LevelMapOptionsUIManager::kCreditsRow);
  ASSERT_TRUE(PressTo(B::Select, "Credits"));
}

TEST_F(OptionsScreens, AFingerDraggingASliderMovesItAloneUnderAHeldEffect) {
  OpenMapOptions();
  scene->engine().RunFrames(30);  // the view's entrance: until it is up the pointer moves nothing
  auto& ui = Screen<LevelMapOptionsUIManager>();
  auto& touches = Screen<TouchEffectManager>();
  const engine::Rect track = ui.musicSlider->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
  // The first child is only a starting value; the loop replaces it with the child named Handle.
  const engine::RectTransform* handle = ui.musicSlider->gameObject().transform().children().front()->GetComponent<engine::RectTransform>();
  for (const engine::GameObject* c : ui.musicSlider->gameObject().transform().children()) {
    if (c->name == "Handle") handle = c->GetComponent<engine::RectTransform>();
  }
  ASSERT_NE(handle, nullptr);
  const float sfxBefore = Audio().GetSFXVolume();
  const int screenBefore = ui.currentResolutionIndex;
  auto* mixer = dynamic_cast<engine::HeadlessAudioMixer*>(&scene->engine().audio());
  const std::size_t soundsBefore = mixer->Calls().Calls().size();
  // The pool may not exist before the first touch, which counts as no effects made.
  const int made = touches.objectPool ? touches.objectPool->CountAll() : 0;

  // Turns a share of the track's width into a screen point: 0 is its left end, 1 its right end.
  auto at = [&](float share, float y) { return engine::Vec2{track.min.x + share * track.size.x, y}; };
  input().BeginTouch(1, at(0.2f, track.center().y));
  scene->engine().Frame();
  ASSERT_TRUE(touches.isForcusing) << "the press on the slider holds its handle";
  TouchEffect* effect = touches.effect();
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->isPlaying) << "frozen while held";
  EXPECT_EQ(touches.objectPool->CountAll(), made + 1) << "one effect for the press, not one for the touch as well";

  // Right along the track while the finger wanders down over the rows below: each frame the volume is
  // where the finger is, and the effect is on the handle.
  float last = ui.musicSlider->value();
  // The share runs from 0.25 to 0.8 while the finger ends 108 away from the track's centre line,
  // so the slider has to keep following a pointer that has left it.
  for (int step = 1; step <= 12; ++step) {
    const float share = 0.2f + 0.05f * static_cast<float>(step);
    input().MoveTouch(1, at(share, track.center().y + 9.0f * static_cast<float>(step)));
    scene->engine().Frame();
    const float v = ui.musicSlider->value();
    // Undoes the mapping 0.01 + 0.99 * share, so a share of 0.25 means a volume of 0.2575. The
    // tolerance is smaller than the 0.05 between steps, so a slider one frame behind the finger
    // would fail.
    EXPECT_NEAR((v - 0.01f) / 0.99f, share, 0.02f) << "step " << step;
    EXPECT_GT(v, last) << "step " << step;
    last = v;
    EXPECT_FLOAT_EQ(Audio().GetMusicVolume(), v);
    // The handle's centre is a screen point and the effect lives in the world, so the two are
    // compared after conversion.
    EXPECT_EQ(effect->transform().position(), touches.ScreenToWorldPoint(handle->WorldCenter())) << "step " << step;
    EXPECT_FALSE(effect->isPlaying);
  }
  // Even the music row, whose slider is held, is not selected: the selection stays on the first
  // row.
  EXPECT_EQ(ui.GetCurrentSelectButtonIndex(), 0) << "the rows passed over are not selected";
  EXPECT_FLOAT_EQ(Audio().GetSFXVolume(), sfxBefore);
  EXPECT_EQ(ui.currentResolutionIndex, screenBefore);
  for (std::size_t i = soundsBefore; i < mixer->Calls().Calls().size(); ++i) {
    EXPECT_NE(mixer->Calls().Calls()[i].op, "PlaySound") << mixer->Calls().Calls()[i].name;
  }

  // Lifted over the credits row: no credits, and the effect plays out.
  const engine::Rect credits = scene->engine().ui().FindView("Game", "LevelMapOptions")->FindRect("Credits")->WorldRect();
  // The finger gets a frame over the row before it lifts, so a release treated as a click there
  // would open the credits.
  input().MoveTouch(1, credits.center());
  scene->engine().Frame();
  input().EndTouch(1);
  scene->engine().Frame();
  EXPECT_FALSE(touches.isForcusing);
  scene->engine().RunFrames(30);
  EXPECT_FALSE(effect->gameObject().activeSelf()) << "let go, it played out and went back to the pool";
  // Still one more than before the press: neither the drag nor the release made another effect.
  EXPECT_EQ(touches.objectPool->CountAll(), made + 1);
  EXPECT_EQ(State(), "LevelMapOptions");
  EXPECT_EQ(ui.GetCurrentSelectButtonIndex(), 0);
}

}  // namespace
