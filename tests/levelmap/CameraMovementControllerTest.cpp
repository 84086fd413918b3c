// The level map camera: its bounds, the glide to the frame, the arrows, the move down from the cover,
// the music bands, and the drag by mouse and fingers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "MapCameraAndHintFixture.h"
#include "audio/MusicName.h"
#include "flow/FlowContext.h"
#include "flow/TransitCoverToLevelMapStateAction.h"
#include "input/GameInputManager.h"
#include "levelmap/CameraMovementController.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScriptedInput.h"
#include "platform/engine/StateActionRegistry.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

namespace {

using Mode = GameInputManager::UIMode;

class CameraTest : public MapSceneTest {
 protected:
  CameraTest() : previousMode_(GameInputManager::uiMode) {
    GameInputManager::uiMode = Mode::Mouse;
    gm = &engine.scene().CreateGameObject("Game").AddComponent<GameManager>();
    gm->runStartUpSequence = false;
    cameraObject = &engine.scene().CreateGameObject("LevelMapCamera");
    cameraObject->tag = "LevelMapCamera";
    camera = &cameraObject->AddComponent<CameraMovementController>();
    camera->ApplySceneValues(map->coordinatePoints);
    camera->SetMaxBoundaryValue(map->coordinatePoints[0].y);
    SetLastShownRow(16);  // lower bound -64 + 5
  }
  ~CameraTest() override {
    StopFlow();
    GameInputManager::uiMode = previousMode_;
  }

  // As the map does when a row becomes visible: the y of the row's coordinate point.
  void SetLastShownRow(int row) { camera->SetMinBoundaryValue(map->coordinatePoints[static_cast<std::size_t>(row * kLevelMapColumns)].y); }
  float Y() const { return cameraObject->transform().localPosition.y; }
  void PutAt(float y) {
    cameraObject->transform().localPosition = {0, y, 0};
    camera->remainingDelta = {};
  }
  engine::ScriptedInput& input() { return dynamic_cast<engine::ScriptedInput&>(engine.input()); }

  // The pointer goes down at `from` and moves by `by` in `steps` equal frames, then holds still.
  void Drag(bool touch, engine::Vec2 from, engine::Vec2 by, int steps, int fingerId = 1) {
    if (touch) {
      input().BeginTouch(fingerId, from);
    } else {
      input().SetMousePosition(from);
      input().PressMouseButton(0);
    }
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      const engine::Vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(steps));
      if (touch) {
        input().MoveTouch(fingerId, at);
      } else {
        input().SetMousePosition(at);
      }
      Frames(1);
    }
  }
  void Lift(bool touch, int fingerId = 1) {
    if (touch) {
      input().EndTouch(fingerId);
    } else {
      input().ReleaseMouseButton(0);
    }
    Frames(1);
  }

  // The cover-to-map state, as the game flow wires it; its own timer is far longer than the camera's move.
  void StartFlow() {
    StopFlow();
    registry_.Register<TransitCoverToLevelMapStateAction>("TransitCoverToLevelMapStateAction");
    context_.engine = &engine;
    flow = engine::StateMachine::Parse(R"({ "start": "TransitCoverToLevelMap", "states": [
        { "name": "TransitCoverToLevelMap",
          "actions": [ { "class": "TransitCoverToLevelMapStateAction", "moveDuration": 5.0 } ],
          "transitions": { "FINISHED": "LevelMap" } },
        { "name": "LevelMap" } ] })",
                                       "cover flow", registry_, &context_);
    ASSERT_TRUE(flow->errors().empty());
    gm->gameStateControllerFSM = flow.get();
    engine.AddStateMachine(flow.get());
  }
  void StopFlow() {
    if (!flow) return;
    engine.RemoveStateMachine(flow.get());
    gm->gameStateControllerFSM = nullptr;
    flow.reset();
  }

  std::size_t CallCount(const std::string& op, const std::string& name = {}) const {
    std::size_t n = 0;
    for (const auto& c : mixer->Calls().Calls()) n += (c.op == op && (name.empty() || c.name == name)) ? 1 : 0;
    return n;
  }

  GameManager* gm = nullptr;
  engine::GameObject* cameraObject = nullptr;
  CameraMovementController* camera = nullptr;
  std::unique_ptr<engine::StateMachine> flow;

 private:
  Mode previousMode_;
  engine::StateActionRegistry registry_;
  FlowContext context_;
};

TEST_F(CameraTest, TheLowerBoundSitsFiveBelowTheLastShownRowButNeverAboveTheTop) {
  const struct {
    float upper;
    float lastShownY;
    float lower;
  } cases[] = {{0, -40, -35}, {0, -8, -3}, {0, -4, 0}, {0, 0, 0}, {-8, -100, -95}, {-8, -12, -8}};
  for (const auto& c : cases) {
    camera->SetMaxBoundaryValue(c.upper);
    camera->SetMinBoundaryValue(c.lastShownY);
    EXPECT_EQ(camera->minMaxBoundary.x, c.lower) << c.lastShownY;
    EXPECT_EQ(camera->minMaxBoundary.y, c.upper);
  }
}

TEST_F(CameraTest, GlidingToTheFrameEasesThereAndStopsAtTheBounds) {
  const struct {
    float frameY;
    float restY;
  } cases[] = {{-20, -20}, {-200, -59}, {30, 0}, {-59, -59}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameY);
    PutAt(-10);
    CameraMovementController::MoveToUISelectorPositionAction.Invoke(c.frameY);
    EXPECT_TRUE(camera->isTrackUISelector);
    Frames(1);
    EXPECT_NE(Y(), -10.0f);
    EXPECT_NE(Y(), c.restY) << "a glide, not a jump";
    EXPECT_EQ(Y() < -10.0f, c.restY < -10.0f) << "towards the frame";
    RunSeconds(2);
    EXPECT_EQ(Y(), c.restY);
    EXPECT_FALSE(camera->isTrackUISelector);
  }
}

TEST_F(CameraTest, TheArrowsTellWhetherTheMapGoesOnAboveAndBelow) {
  // Bounds 0 and -59: the up arrow below -10, the down arrow above -56.
  const struct {
    float y;
    bool up;
    bool down;
  } cases[] = {{0, false, true}, {-9.5f, false, true}, {-10.5f, true, true}, {-55.5f, true, true},
               {-56.5f, true, false}, {-59, true, false}, {-30, true, true}, {0, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    PutAt(c.y);
    RunSeconds(0.25);
    EXPECT_EQ(camera->isLevelMapUpArrowShowed, c.up);
    EXPECT_EQ(camera->isLevelMapDownArrowShowed, c.down);
    EXPECT_FLOAT_EQ(camera->levelMapUpArrowAlpha, c.up ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(camera->levelMapDownArrowAlpha, c.down ? 1.0f : 0.0f);
  }

  // Turning back halfway: the other fade takes over from where the arrow is.
  engine::TweenManager& tweens = engine.tweens();
  PutAt(-20);
  Frames(5);
  EXPECT_TRUE(tweens.IsTweening("ShowLevelMapUpArrow", true));
  const float risen = camera->levelMapUpArrowAlpha;
  ASSERT_GT(risen, 0.0f);
  ASSERT_LT(risen, 1.0f);
  PutAt(0);
  Frames(2);
  EXPECT_TRUE(tweens.IsTweening("HideLevelMapUpArrow", true));
  EXPECT_FALSE(tweens.IsTweening("ShowLevelMapUpArrow", true));
  EXPECT_LT(camera->levelMapUpArrowAlpha, risen);
  EXPECT_GT(camera->levelMapUpArrowAlpha, 0.0f);
}

TEST_F(CameraTest, FromTheCoverTheCameraTakesOneSecondToTheSavedLevelThenTheFlowGoesOn) {
  const struct {
    int savedIndex;
    float restY;
  } cases[] = {{56, -36}, {119, -59}, {2, 0}, {999, 0}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.savedIndex);
    SaveDataManager::SaveLastLevelIndex(c.savedIndex);
    PutAt(12);
    StartFlow();
    RunSeconds(0.9);
    EXPECT_EQ(flow->ActiveStateName(), "TransitCoverToLevelMap");
    EXPECT_LT(Y(), 12.0f);
    EXPECT_GT(Y(), c.restY);
    RunSeconds(0.1);
    EXPECT_EQ(flow->ActiveStateName(), "LevelMap");
    EXPECT_FLOAT_EQ(Y(), c.restY);
    EXPECT_FLOAT_EQ(camera->moveYaxisTo, c.restY);
  }

  // Without the camera the state must not call into a component that is gone.
  camera->SetEnabled(false);
  EXPECT_FALSE(TransitCoverToLevelMapStateAction::MoveFromCoverToLevelMapAction);
  camera->SetEnabled(true);
  EXPECT_TRUE(TransitCoverToLevelMapStateAction::MoveFromCoverToLevelMapAction);
}

TEST_F(CameraTest, ReturningFromALevelPutsTheCameraAtTheLevelAndStartsItsBandsSong) {
  SetLastShownRow(19);  // lower bound -71, below the second change point (-68)
  const struct {
    int currentLevel;
    float y;
    MusicName music;
  } cases[] = {{3, 0, MusicName::MapEarly}, {56, -36, MusicName::MapMiddle}, {119, -71, MusicName::MapLate}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currentLevel);
    PutAt(-20);
    camera->MoveCamToPosition(-20);  // a glide left over must not carry the camera off again
    gm->SetUpCurrentLevel(c.currentLevel, nullptr);
    GameManager::SetCameraPositionToUISelectorAction.Invoke();
    EXPECT_EQ(Y(), c.y);
    audio->FadeOutBGMVolume(0);  // as the level closed
    mixer->Calls().Clear();
    GameManager::PlayLevelMapBGMAction.Invoke();
    EXPECT_TRUE(audio->IsPlayingBGM(c.music));
    EXPECT_EQ(CallCount("FadeMusicVolume"), 1u) << "from silence, a fade";
    RunSeconds(1);
    EXPECT_EQ(Y(), c.y);
  }
  const float before = Y();
  gm->SetUpCurrentLevel(500, nullptr);
  GameManager::SetCameraPositionToUISelectorAction.Invoke();
  EXPECT_EQ(Y(), before);
}

TEST_F(CameraTest, CrossingAChangePointWhileTheMapCanBeDraggedSwitchesTheSongAtTheNextCheck) {
  // Scene values: the song changes at rows 8 (y -32) and 17 (y -68); the lowest row shown is 19.
  SetLastShownRow(19);
  const struct {
    float volume;
    bool fades;
  } cases[] = {{1.0f, false}, {0.4f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    PutAt(-10);
    audio->PlayBGM(MusicName::MapEarly, false, 0);
    mixer->SetMusicVolume(c.volume);
    CameraMovementController::EnableDragInputAction.Invoke(true);
    camera->checkTimeCountdown = 0;
    Frames(1);  // a check: the band's song is playing already
    mixer->Calls().Clear();
    const int starts = mixer->MusicStarts();

    PutAt(-40);
    Frames(20);
    EXPECT_TRUE(audio->IsPlayingBGM(MusicName::MapEarly)) << "only at the next check";
    Frames(20);
    EXPECT_TRUE(audio->IsPlayingBGM(MusicName::MapMiddle));
    EXPECT_EQ(CallCount("FadeMusicVolume"), c.fades ? 1u : 0u);
    EXPECT_EQ(CallCount("PlayMusic", "MapMiddle"), 1u);

    PutAt(-50);  // within the band
    Frames(40);
    EXPECT_EQ(mixer->MusicStarts(), starts + 1);
    PutAt(-70);
    Frames(40);
    EXPECT_TRUE(audio->IsPlayingBGM(MusicName::MapLate));

    // Once the map state forbids dragging, nothing is checked.
    CameraMovementController::EnableDragInputAction.Invoke(false);
    PutAt(-10);
    RunSeconds(1);
    EXPECT_TRUE(audio->IsPlayingBGM(MusicName::MapLate));
  }
}

struct DeviceCase {
  const char* name;
  Platform platform;
  Mode mode;
  bool touch;
  bool drags;
};

TEST_F(CameraTest, ThePointerDragsTheMapOnTheDevicesThatDragIt) {
  const DeviceCase cases[] = {
      {"DesktopMouse", Platform::STANDALONE, Mode::Mouse, false, true},
      {"DesktopFinger", Platform::STANDALONE, Mode::Mouse, true, true},
      {"KeyboardModeDoesNotDrag", Platform::STANDALONE, Mode::Keyboard, false, false},
      {"PhoneFinger", Platform::IOS, Mode::Mouse, true, true},
      {"PhoneMouseIsNoFingerOfItsOwn", Platform::ANDROID, Mode::Mouse, false, false},
      {"ConsoleNeverDrags", Platform::SWITCH, Mode::Mouse, true, false},
  };
  CameraMovementController::EnableDragInputAction.Invoke(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform->SetPlatform(c.platform);
    GameInputManager::uiMode = c.mode;
    PutAt(-20);
    // Up the screen by 64 pixels, two units at the camera's zoom: the map follows, the camera goes down.
    Drag(c.touch, {120, 300}, {0, -64}, 4);
    Frames(60);
    if (c.drags) {
      EXPECT_NEAR(Y(), -22.0f, 0.02f);
    } else {
      EXPECT_EQ(Y(), -20.0f);
    }
    Lift(c.touch);
    Frames(30);
  }
}

TEST_F(CameraTest, ADragNeverTakesTheCameraPastItsBounds) {
  // Each bound is met by a fast stroke that overshoots it, then a creep beyond it too slow to leave more
  // than a hundredth of a unit of movement to damp.
  const struct {
    float dampening;
    float inertia;
  } cases[] = {{8, 0.1f}, {-1, 0}};
  CameraMovementController::EnableDragInputAction.Invoke(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dampening);
    camera->Dampening = c.dampening;
    camera->Inertia = c.inertia;
    float lowest = 0, highest = -59;
    auto stroke = [&](float fromY, float pixelsPerFrame, int fastFrames, float creepPerFrame) {
      input().SetMousePosition({120, fromY});
      input().PressMouseButton(0);
      Frames(1);
      float y = fromY;
      for (int i = 0; i < fastFrames + 200; ++i) {
        y += i < fastFrames ? pixelsPerFrame : creepPerFrame;
        input().SetMousePosition({120, y});
        Frames(1);
        lowest = std::min(lowest, Y());
        highest = std::max(highest, Y());
      }
      Lift(false);
      RunSeconds(1);
    };
    PutAt(-5);
    stroke(40, 32, 10, 0.025f);  // down the screen: the camera goes up, 10 units against 5 of room
    EXPECT_EQ(Y(), 0.0f);
    EXPECT_EQ(highest, 0.0f);
    PutAt(-55);
    stroke(400, -32, 12, -0.025f);  // up the screen: the camera goes down
    EXPECT_EQ(Y(), -59.0f);
    EXPECT_EQ(lowest, -59.0f);
  }
}

TEST_F(CameraTest, NoDragWithEqualBoundsWhileGlidingOrWhileTheMapStateForbidsIt) {
  CameraMovementController::EnableDragInputAction.Invoke(true);

  // Only the top row shown: nothing to scroll.
  SetLastShownRow(0);
  ASSERT_EQ(camera->minMaxBoundary.x, camera->minMaxBoundary.y);
  PutAt(0);
  Drag(false, {120, 300}, {0, -160}, 5);
  Lift(false);
  Frames(30);
  EXPECT_EQ(Y(), 0.0f);

  SetLastShownRow(16);
  CameraMovementController::EnableDragInputAction.Invoke(false);
  PutAt(-20);
  Drag(false, {120, 300}, {0, -160}, 5);
  Lift(false);
  Frames(30);
  EXPECT_EQ(Y(), -20.0f);

  // While gliding down to the frame a strong, undamped drag upwards moves nothing, then or later.
  camera->Dampening = -1;
  CameraMovementController::EnableDragInputAction.Invoke(true);
  CameraMovementController::MoveToUISelectorPositionAction.Invoke(-30);
  float last = Y();
  input().SetMousePosition({120, 0});
  input().PressMouseButton(0);
  for (int i = 1; i <= 20; ++i) {
    input().SetMousePosition({120, 64.0f * static_cast<float>(i)});
    Frames(1);
    EXPECT_LE(Y(), last) << "frame " << i;
    last = Y();
  }
  Lift(false);
  RunSeconds(2);
  EXPECT_EQ(Y(), -30.0f);
}

TEST_F(CameraTest, OnlyPressesThatBeginOffTheScreensWidgetsDrag) {
  // A visible view with a 100 by 100 pixel picture in the top-left corner of the canvas.
  engine::Scene& scene = engine.scene();
  engine::GameObject& root = scene.CreateGameObject("MapScreen");
  root.AddComponent<engine::RectTransform>().Stretch();
  engine::GameObject& button = scene.CreateGameObject("Options", &root);
  auto& rect = button.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0});
  rect.pivot = {0, 0};
  rect.sizeDelta = {100, 100};
  button.AddComponent<engine::Image>();
  engine.ui().AddView("Game", "MapScreen", {}, &root, true);
  CameraMovementController::EnableDragInputAction.Invoke(true);

  const struct {
    const char* name;
    bool touch;
    engine::Vec2 from;
    bool drags;
  } cases[] = {{"FingerOnTheWidget", true, {50, 80}, false},
               {"FingerOffIt", true, {150, 300}, true},
               {"MouseOnTheWidget", false, {50, 80}, false},
               {"MouseOffIt", false, {150, 300}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutAt(-20);
    // Down the screen by 64 pixels: the camera goes up by two units.
    Drag(c.touch, c.from, {0, 64}, 4);
    Frames(60);
    EXPECT_NEAR(Y(), c.drags ? -18.0f : -20.0f, 0.02f);
    Lift(c.touch);
    Frames(30);
  }

  // With a hand-kept list, only the fingers on it drag.
  camera->Use.filterType = DragFingerFilter::FilterType::ManuallyAddedFingers;
  camera->AddFinger(7);
  for (const int finger : {7, 8}) {
    SCOPED_TRACE(finger);
    PutAt(-20);
    Drag(true, {150, 300}, {0, 64}, 4, finger);
    Frames(60);
    EXPECT_NEAR(Y(), finger == 7 ? -18.0f : -20.0f, 0.02f);
    Lift(true, finger);
    Frames(30);
  }
  camera->RemoveAllFingers();
  PutAt(-20);
  Drag(true, {150, 300}, {0, 64}, 4, 7);
  Frames(60);
  EXPECT_EQ(Y(), -20.0f);
  Lift(true, 7);
}

}  // namespace
