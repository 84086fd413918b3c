#pragma once
// The crown requirement hint of the level map: chosen while still locked, a shown secret level pops a
// small hint out of its cell saying how many crowns it needs ("x" and the number); the hint moves up to
// its resting point above the cell, bobs there in steps of 1/16 unit, and shrinks away when hidden.
//
// The hint is the scene object "CrownRequireHinter" (its position and scale) and crownRequireHinterText;
// the front end draws both.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace engine {
class Scene;
}

class LevelMapHinterManager : public engine::Component {
 public:
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kMoveSeconds = 0.2f;
  static constexpr float kShrinkSeconds = 0.15f;
  static constexpr float kBobSeconds = 0.5f;
  static constexpr int kBobSteps = -2;
  static constexpr float kPixel = 0.0625f;  // one art pixel: 1/16 unit
  // Above the cell's centre, far enough for the hint to clear the cell's picture.
  static constexpr engine::Vec3 kRestingOffset{0.0f, 1.75f, 0.0f};

  // The registered instance; otherwise the one found in scene, which is then kept.
  static LevelMapHinterManager* Instance(engine::Scene* scene = nullptr);

  engine::ObjectRef crownRequireHinter;
  std::string crownRequireHinterText;
  // Where the hint rests, by secret index: above the secret level's cell.
  std::vector<engine::Vec3> crownRequireHinterPointsTransform;
  // Crowns needed, by secret index.
  std::map<int, int> crownRequireDictionary;
  engine::Tween hinterMoveValueTween;

  // A secret index the map or the table does not know shows nothing.
  void ShowCrownRequireHinter(int index);
  void HideCrownRequireHinter();
  // Takes the resting points from the level map's secret cells (also done at every show, so a
  // catalogue replaced since still places the hint right).
  void TakeRestingPoints();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopHinterTweens();
  void PlaceAtBobOffset(int offset);

  engine::Vec3 restingPoint_{};
  int bobOffset_ = 0;
  engine::EventSubscription<int> showSubscription_;
  engine::EventSubscription<> hideSubscription_;

  static inline thread_local LevelMapHinterManager* instance_ = nullptr;
};
