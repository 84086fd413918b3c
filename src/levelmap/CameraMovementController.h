#pragma once
// The level map camera: it moves only up and down, between the map's top row and just below its last
// shown row. The player drags it with the mouse or a finger; it glides to the selection frame, jumps to
// the current level on the way back from a level, moves down from the title screen to the map, shows
// the arrows that tell that the map goes on above or below, and picks the map's song by its height.
//
// The camera object carries no parent, so its local height is its height in the world.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {
class InputService;
class UIViewService;
}  // namespace engine

// A finger (or the mouse's primary button) that is down, in input pixels.
struct DragFinger {
  int fingerId = 0;
  engine::Vec2 screenPosition{};
  engine::Vec2 lastScreenPosition{};  // a frame ago; the same as screenPosition in its first frame
  bool startedOverGui = false;        // it came down over a widget of a visible UI view
  bool seen = false;                  // still down in this frame (bookkeeping)
};

// Follows the fingers that are down and decides which of them drive the drag.
class DragFingerFilter {
 public:
  enum class FilterType { AllFingers, ManuallyAddedFingers };
  static constexpr int kMouseFingerId = -1;

  FilterType filterType = FilterType::AllFingers;
  // A press that begins on a button belongs to the button, not to the map.
  bool ignoreStartedOverGui = true;

  DragFingerFilter();

  // Once a frame. Touches come first; the mouse counts as a finger only while no touch is reported
  // and mouseIsFinger holds (phones report their fingers as touches and as a mouse).
  void UpdateFingers(const engine::InputService& input, const engine::UIViewService& ui, bool mouseIsFinger);
  // The fingers down now that pass the filter, in the order they came down.
  const std::vector<DragFinger>& GetFingers() const { return selected_; }

  // The list of ManuallyAddedFingers.
  void AddFinger(int fingerId);
  void RemoveFinger(int fingerId);
  void RemoveAllFingers() { manual_.clear(); }

 private:
  void Track(int fingerId, engine::Vec2 position, const engine::UIViewService& ui);
  bool Passes(const DragFinger& f) const;

  std::vector<DragFinger> down_;
  std::vector<DragFinger> selected_;
  std::vector<int> manual_;
};

// Turns a movement on the screen into a movement in the world for the orthographic map camera: input
// pixels are canvas pixels times screenPixelsPerCanvasPixel, and a world unit is canvasPixelsPerUnit
// canvas pixels. Screen y grows downwards, world y upwards.
struct ScreenToWorldDepth {
  float canvasPixelsPerUnit = 32.0f;  // the map camera's zoom; the front end sets it
  float screenPixelsPerCanvasPixel = 1.0f;

  engine::Vec3 WorldDelta(engine::Vec2 lastScreen, engine::Vec2 screen) const;
};

class CameraMovementController : public engine::Component {
 public:
  // Callbacks invoked by the level map state (on entry and exit, and when the frame moves).
  static inline thread_local engine::Event<bool> EnableDragInputAction;
  static inline thread_local engine::Event<float> MoveToUISelectorPositionAction;

  static constexpr float kCoverMoveSeconds = 1.0f;
  static constexpr float kGlideDampening = 10.0f;
  static constexpr float kArrowFadeSeconds = 0.2f;
  static constexpr float kUpArrowDistance = 10.0f;   // below the upper bound by more than this: up arrow
  static constexpr float kDownArrowDistance = 3.0f;  // above the lower bound by more than this: down arrow

  // Music bands (camera heights) and how often the band is checked while the map can be dragged.
  float checkChangeBGMInterval = 0.5f;
  float firstChangeBGMPoint = 0.0f;
  float secondChangeBGMPoint = 0.0f;

  float moveYaxisTo = 0.0f;
  // x: the lower bound, y: the upper bound of the camera's height.
  engine::Vec2 minMaxBoundary{-130.0f, -15.0f};

  DragFingerFilter Use;
  ScreenToWorldDepth ScreenDepth;
  float Sensitivity = 1.0f;
  float Dampening = -1.0f;  // negative: the drag follows the finger at once
  float Inertia = 0.0f;
  engine::Vec3 remainingDelta{};

  bool isEnableDragInput = false;
  bool isTrackUISelector = false;
  bool isLevelMapUpArrowShowed = true;
  bool isLevelMapDownArrowShowed = true;
  // The arrows' opacity, tweened by the arrow operations; the front end draws them.
  float levelMapUpArrowAlpha = 1.0f;
  float levelMapDownArrowAlpha = 1.0f;

  float checkTimeCountdown = 0.0f;

  // The main scene's values: music change points at the heights of rows 8 and 17 of the map (the
  // coordinate points given; 4 units a row where there are fewer points), a check twice a second, and
  // a drag that settles within a few frames and coasts a little after the finger lifts.
  void ApplySceneValues(const std::vector<engine::Vec2>& coordinatePoints);

  void SetMaxBoundaryValue(float value);
  // Never above the upper bound: a map whose last shown level is on the top row does not scroll.
  void SetMinBoundaryValue(float value);
  float ClampY(float y) const;

  void EnableDragInput(bool enable);
  void MoveFromCoverToLevelMap();
  void MoveCamToPosition(float valueY);
  void SetCameraPositionToUISelector();
  void CheckIfNeedChangeLevelMapBGM();

  void ShowLevelMapUpArrow();
  void HideLevelMapUpArrow();
  void ShowLevelMapDownArrow();
  void HideLevelMapDownArrow();

  void AddFinger(int fingerId) { Use.AddFinger(fingerId); }
  void RemoveFinger(int fingerId) { Use.RemoveFinger(fingerId); }
  void RemoveAllFingers() { Use.RemoveAllFingers(); }

  // 1 with a negative dampening (no dampening), else the share of a movement taken in dt seconds.
  static float DampenFactor(float dampening, float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Drag(float deltaTime);
  void Glide(float deltaTime);
  void UpdateArrows();
  // Pauses the opposite fade if it runs and fades alpha to `to` from where it is.
  void FadeArrow(float& alpha, float to, const char* id, const char* oppositeId);
  // The y of a slot's coordinate point on the level map; false without one.
  bool CoordinatePointY(int index, float& y) const;

  engine::Tween coverMove_;
  engine::EventSubscription<bool> enableDragSubscription_;
  engine::EventSubscription<float> moveToSelectorSubscription_;
  engine::EventSubscription<> toSelectorSubscription_;
  engine::EventSubscription<> bgmSubscription_;
};
