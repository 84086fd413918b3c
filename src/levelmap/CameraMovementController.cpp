/*
 * Moves the level map's camera up and down and keeps the arrows and the music in line with its
 * height. LateUpdate feeds the finger filter, then drags or glides, and updates the arrows last.
 * isTrackUISelector gives the glide towards moveYaxisTo precedence over dragging, and
 * remainingDelta carries the part of a drag not yet applied. Update rechecks the music at
 * intervals while dragging is enabled. Callbacks from other objects can also place the camera,
 * start a glide or start a tween; they are bound in OnEnable and released in OnDisable.
 */
#include "levelmap/CameraMovementController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "audio/GameAudioManager.h"
#include "audio/MusicName.h"
#include "core/PlatformManager.h"
#include "flow/TransitCoverToLevelMapStateAction.h"
#include "input/GameInputManager.h"
#include "levelmap/LevelMapManager.h"
#include "levelmap/Level.h"
#include "persistence/SaveDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UIViews.h"
#include "play/GameManager.h"

namespace {
constexpr float kStopDistance = 0.01f;  // a glide this close has arrived; a drag remainder this small is spent
constexpr int kFirstMusicRow = 8;
constexpr int kSecondMusicRow = 17;
constexpr float kRowPitch = 4.0f;
constexpr std::size_t kFingerCapacity = 10;  // room for every finger a screen reports, so frames do not allocate

// Tween ids. Showing and hiding have separate ids, so FadeArrow can stop one while it starts the
// other.
const char* const kShowUp = "ShowLevelMapUpArrow";
const char* const kHideUp = "HideLevelMapUpArrow";
const char* const kShowDown = "ShowLevelMapDownArrow";
const char* const kHideDown = "HideLevelMapDownArrow";
}  // namespace

// ---------------------------------------------------------------- the finger filter

DragFingerFilter::DragFingerFilter() {
  down_.reserve(kFingerCapacity);
  selected_.reserve(kFingerCapacity);
}

void DragFingerFilter::UpdateFingers(const engine::InputService& input, const engine::UIViewService& ui, bool mouseIsFinger) {
  // A finger that is not tracked again in this pass stays unseen and is erased below. Ended and
  // cancelled touches are skipped for that reason, and a touch that vanishes without an end goes
  // the same way.
  for (DragFinger& f : down_) f.seen = false;
  const int touches = input.TouchCount();
  for (int i = 0; i < touches; ++i) {
    const engine::Touch t = input.GetTouch(i);
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    Track(t.fingerId, t.position, ui);
  }
  // The mouse counts only when there is no touch at all, so a touch that also moves the mouse is
  // not taken twice.
  if (touches == 0 && mouseIsFinger && input.GetMouseButton(0)) Track(kMouseFingerId, input.MousePosition(), ui);
  std::erase_if(down_, [](const DragFinger& f) { return !f.seen; });
  selected_.clear();
  for (const DragFinger& f : down_) {
    if (Passes(f)) selected_.push_back(f);
  }
}

void DragFingerFilter::Track(int fingerId, engine::Vec2 position, const engine::UIViewService& ui) {
  for (DragFinger& f : down_) {
    if (f.fingerId != fingerId) continue;
    // Each pass shifts the positions, so UpdateFingers must run once a frame; a second pass with
    // the same input would turn the movement into zero.
    f.lastScreenPosition = f.screenPosition;
    f.screenPosition = position;
    f.seen = true;
    return;
  }
  DragFinger f;
  f.fingerId = fingerId;
  // Equal positions make the first frame of a press move nothing.
  f.screenPosition = f.lastScreenPosition = position;
  // Tested only at the press: a drag that later passes over a widget goes on, and one begun on a
  // widget stays marked until the finger lifts.
  f.startedOverGui = ui.Raycast(position).target != nullptr;
  f.seen = true;
  down_.push_back(f);
}

bool DragFingerFilter::Passes(const DragFinger& f) const {
  if (ignoreStartedOverGui && f.startedOverGui) return false;
  if (filterType == FilterType::AllFingers) return true;
  return std::find(manual_.begin(), manual_.end(), f.fingerId) != manual_.end();
}

void DragFingerFilter::AddFinger(int fingerId) {
  if (std::find(manual_.begin(), manual_.end(), fingerId) == manual_.end()) manual_.push_back(fingerId);
}

void DragFingerFilter::RemoveFinger(int fingerId) { std::erase(manual_, fingerId); }

engine::Vec3 ScreenToWorldDepth::WorldDelta(engine::Vec2 lastScreen, engine::Vec2 screen) const {
  const float pixelsPerUnit = canvasPixelsPerUnit * screenPixelsPerCanvasPixel;
  // A zoom the front end has not set sensibly moves nothing rather than everything.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return {};
  // Screen y grows downwards, so its sign flips: at 16 pixels per unit, a finger going from y 100
  // to 132 gives -2 units.
  const engine::Vec2 d = screen - lastScreen;
  return {d.x / pixelsPerUnit, -d.y / pixelsPerUnit, 0.0f};
}

// ---------------------------------------------------------------- the camera

void CameraMovementController::ApplySceneValues(const std::vector<engine::Vec2>& coordinatePoints) {
  // The first slot of a row gives its height. If the map has no such point, rows are taken to lie
  // 4 units apart downwards, which puts row 8 at -32 and row 17 at -68.
  auto rowY = [&](int row) {
    const std::size_t slot = static_cast<std::size_t>(row * kLevelMapColumns);
    return slot < coordinatePoints.size() ? coordinatePoints[slot].y : -kRowPitch * static_cast<float>(row);
  };
  firstChangeBGMPoint = rowY(kFirstMusicRow);
  secondChangeBGMPoint = rowY(kSecondMusicRow);
  checkChangeBGMInterval = 0.5f;
  Sensitivity = 1.0f;
  // Keeps about an eighth of the remaining drag each frame: smooth, yet settled within a fraction of a second.
  Dampening = 8.0f;
  // A lifted finger leaves the map coasting briefly instead of stopping dead.
  Inertia = 0.1f;
}

void CameraMovementController::OnEnable() {
  enableDragSubscription_ = {EnableDragInputAction, [this](bool enable) { EnableDragInput(enable); }};
  moveToSelectorSubscription_ = {MoveToUISelectorPositionAction, [this](float y) { MoveCamToPosition(y); }};
  toSelectorSubscription_ = {GameManager::SetCameraPositionToUISelectorAction, [this] { SetCameraPositionToUISelector(); }};
  bgmSubscription_ = {GameManager::PlayLevelMapBGMAction, [this] { CheckIfNeedChangeLevelMapBGM(); }};
  // Assigned rather than subscribed, so it replaces an earlier handler. OnDisable clears it
  // because the lambda captures this.
  TransitCoverToLevelMapStateAction::MoveFromCoverToLevelMapAction = [this] { MoveFromCoverToLevelMap(); };
}

void CameraMovementController::OnDisable() {
  enableDragSubscription_.Reset();
  moveToSelectorSubscription_.Reset();
  toSelectorSubscription_.Reset();
  bgmSubscription_.Reset();
  TransitCoverToLevelMapStateAction::MoveFromCoverToLevelMapAction = nullptr;
}

void CameraMovementController::OnDestroy() {
  // The tweens hold this component; they must not outlive it.
  coverMove_.Kill();
  engine::TweenManager& tweens = engine().tweens();
  for (const char* id : {kShowUp, kHideUp, kShowDown, kHideDown}) tweens.Kill(id);
}

void CameraMovementController::SetMaxBoundaryValue(float value) { minMaxBoundary.y = value; }

// The lower bound lies 5 above the given value but not above the upper bound. With an upper bound
// of 0, -60 gives -55, while -3 gives 0 and so leaves no room to drag. The upper bound must
// therefore be set first.
void CameraMovementController::SetMinBoundaryValue(float value) { minMaxBoundary.x = std::min(minMaxBoundary.y, value + 5.0f); }

// If the bounds are crossed, the lower one wins.
float CameraMovementController::ClampY(float y) const {
  // Written out rather than std::clamp: bounds set in the wrong order must not be undefined.
  return std::max(minMaxBoundary.x, std::min(y, minMaxBoundary.y));
}

// On failure y is left untouched, so a caller can put its fallback there beforehand.
bool CameraMovementController::CoordinatePointY(int index, float& y) const {
  const LevelMapManager* map = LevelMapManager::Instance(&scene());
  if (!map || index < 0 || static_cast<std::size_t>(index) >= map->coordinatePoints.size()) return false;
  y = map->coordinatePoints[static_cast<std::size_t>(index)].y;
  return true;
}

void CameraMovementController::EnableDragInput(bool enable) { isEnableDragInput = enable; }

void CameraMovementController::MoveFromCoverToLevelMap() {
  float y = minMaxBoundary.y;  // a saved index off the map: its top
  CoordinatePointY(SaveDataManager::LoadLastLevelIndex(), y);
  moveYaxisTo = ClampY(y);
  // An earlier move is stopped first, so that two tweens do not pull at the same camera.
  coverMove_.Kill();
  coverMove_ = engine().tweens().LocalMoveY(gameObject(), moveYaxisTo, kCoverMoveSeconds).OnComplete([this] {
    if (GameManager* gm = GameManager::Instance(&scene())) gm->SendEventToSelfFSM("FINISHED");
  });
}

void CameraMovementController::MoveCamToPosition(float valueY) {
  // Only sets the target: LateUpdate does the gliding, and dragging is blocked until the camera
  // arrives.
  isTrackUISelector = true;
  moveYaxisTo = ClampY(valueY);
}

void CameraMovementController::SetCameraPositionToUISelector() {
  const GameManager* gm = GameManager::Instance(&scene());
  float y = 0.0f;
  if (!gm || !CoordinatePointY(gm->CurrentLevelIndex(), y)) return;
  engine::Transform& t = transform();
  t.localPosition = {0.0f, ClampY(y), t.localPosition.z};
  // A glide or a drag left from before the level would carry the camera away from the level again.
  moveYaxisTo = t.localPosition.y;
  isTrackUISelector = false;
  remainingDelta = {};
}

void CameraMovementController::CheckIfNeedChangeLevelMapBGM() {
  GameAudioManager* audio = GameAudioManager::Instance(&scene());
  if (!audio) return;
  // Starts the band's song only if another is playing, with a fade only if the playlist is not at full volume.
  audio->PlayLevelMapBGM(MusicForLevelMapHeight(transform().localPosition.y, firstChangeBGMPoint, secondChangeBGMPoint));
}

// The share of a gap to close in this time step. The exponential makes it independent of the frame
// rate: at a dampening of 8, two steps of 0.05 seconds close as much as one of 0.1, about 55
// percent. A dampening of 0 closes nothing, and a negative one closes the whole gap at once.
float CameraMovementController::DampenFactor(float dampening, float deltaTime) {
  if (dampening < 0.0f) return 1.0f;
  return 1.0f - std::exp(-dampening * deltaTime);
}

void CameraMovementController::Update() {
  // The countdown stands still as well while dragging is disabled.
  if (!isEnableDragInput) return;
  checkTimeCountdown -= static_cast<float>(time().DeltaTime());
  if (checkTimeCountdown > 0.0f) return;
  checkTimeCountdown = checkChangeBGMInterval;
  CheckIfNeedChangeLevelMapBGM();
}

void CameraMovementController::LateUpdate() {
  const float dt = static_cast<float>(time().DeltaTime());
  const Platform platform = PlatformManager::GetPlatform();
  if (platform != Platform::SWITCH) {
    // Followed every frame, so a drag allowed mid-press starts from where the finger is, not where it was.
    const bool mouseIsFinger = platform != Platform::IOS && platform != Platform::ANDROID;
    Use.UpdateFingers(engine().input(), engine().ui(), mouseIsFinger);
    if (GameInputManager::uiMode == GameInputManager::UIMode::Mouse && isEnableDragInput && !isTrackUISelector &&
        minMaxBoundary.x != minMaxBoundary.y) {
      Drag(dt);
    }
  }
  if (isTrackUISelector) Glide(dt);
  // Comes last, so the arrows are judged by the height the camera ends this frame with.
  UpdateArrows();
}

void CameraMovementController::Drag(float deltaTime) {
  const std::vector<DragFinger>& fingers = Use.GetFingers();
  engine::Vec3 movement{};
  if (!fingers.empty()) {
    engine::Vec2 last{}, now{};
    // Both averages are taken over the same fingers, so one that joins or leaves does not make the
    // map jump.
    for (const DragFinger& f : fingers) {
      last += f.lastScreenPosition;
      now += f.screenPosition;
    }
    const float n = static_cast<float>(fingers.size());
    movement = ScreenDepth.WorldDelta(last / n, now / n);
  }
  engine::Transform& t = transform();
  const engine::Vec3 old = t.localPosition;
  // The camera moves against the finger, so the map appears to follow it: a movement of -2 raises
  // the camera by 2 at a sensitivity of 1. This position is provisional and serves to measure the
  // step that is added to remainingDelta.
  t.localPosition -= engine::Vec3{0.0f, movement.y, movement.z} * Sensitivity;
  remainingDelta += t.localPosition - old;
  const float f = DampenFactor(Dampening, deltaTime);
  // What is left for later frames. With 2 units remaining and a factor of 0.25, damped is 1.5 and
  // the camera advances 0.5 from its old height.
  engine::Vec3 damped = remainingDelta + (engine::Vec3{} - remainingDelta) * f;
  if (damped.y < -kStopDistance || damped.y > kStopDistance) {
    // Counts from old.y, because the provisional position already contains this frame's full step.
    t.localPosition = {0.0f, ClampY(old.y + remainingDelta.y - damped.y), t.position().z};
  } else {
    // The last small step is kept within the bounds too: the arrows, the music bands and the glide
    // all expect a camera between them.
    t.localPosition.y = ClampY(t.localPosition.y);
  }
  // With no finger down, part of the step just made is put back, so the map coasts longer: 2
  // remaining, 1.5 damped and an inertia of 0.1 leave 1.55.
  if (fingers.empty() && Inertia > 0.0f && Dampening > 0.0f) damped = damped + (remainingDelta - damped) * Inertia;
  remainingDelta = damped;
}

void CameraMovementController::Glide(float deltaTime) {
  // Dropped, or the rest of an old drag would pull the camera off its target after the glide.
  remainingDelta = {};
  engine::Transform& t = transform();
  const float y = t.localPosition.y;
  const float next = y + (moveYaxisTo - y) * DampenFactor(kGlideDampening, deltaTime);
  t.localPosition.y = next;
  // The exponential approach only creeps towards the target, so a camera this close is set exactly
  // on it, which ends the glide and allows dragging again.
  if (std::fabs(next - moveYaxisTo) < kStopDistance) {
    t.localPosition = {0.0f, moveYaxisTo, t.localPosition.z};
    isTrackUISelector = false;
  }
}

void CameraMovementController::UpdateArrows() {
  const float y = transform().localPosition.y;
  // The flags start a fade only when the camera crosses the limit, not in each frame. The up arrow
  // shows while the camera is more than kUpArrowDistance below the upper bound; the down arrow
  // mirrors this at the lower bound.
  if (y < minMaxBoundary.y - kUpArrowDistance) {
    if (!isLevelMapUpArrowShowed) ShowLevelMapUpArrow();
  } else if (isLevelMapUpArrowShowed) {
    HideLevelMapUpArrow();
  }
  if (y > minMaxBoundary.x + kDownArrowDistance) {
    if (!isLevelMapDownArrowShowed) ShowLevelMapDownArrow();
  } else if (isLevelMapDownArrowShowed) {
    HideLevelMapDownArrow();
  }
}

void CameraMovementController::ShowLevelMapUpArrow() {
  isLevelMapUpArrowShowed = true;
  FadeArrow(levelMapUpArrowAlpha, 1.0f, kShowUp, kHideUp);
}

void CameraMovementController::HideLevelMapUpArrow() {
  isLevelMapUpArrowShowed = false;
  FadeArrow(levelMapUpArrowAlpha, 0.0f, kHideUp, kShowUp);
}

void CameraMovementController::ShowLevelMapDownArrow() {
  isLevelMapDownArrowShowed = true;
  FadeArrow(levelMapDownArrowAlpha, 1.0f, kShowDown, kHideDown);
}

void CameraMovementController::HideLevelMapDownArrow() {
  isLevelMapDownArrowShowed = false;
  FadeArrow(levelMapDownArrowAlpha, 0.0f, kHideDown, kShowDown);
}

void CameraMovementController::FadeArrow(float& alpha, float to, const char* id, const char* oppositeId) {
  engine::TweenManager& tweens = engine().tweens();
  // Otherwise both fades would write the same alpha. The paused one stays until its own direction
  // is wanted again, when the Kill below removes it before a new fade starts.
  if (tweens.IsTweening(oppositeId, true)) tweens.Pause(oppositeId);
  // Restarted from where the arrow is, so turning back halfway does not make it blink.
  tweens.Kill(id);
  // The tween keeps this pointer into the component, which is why OnDestroy has to kill the arrow
  // fades by their ids.
  float* a = &alpha;
  tweens.ToFloat([a] { return *a; }, [a](float v) { *a = v; }, to, kArrowFadeSeconds).SetId(id).SetTarget(&gameObject());
}
