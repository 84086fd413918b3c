#pragma once
// Plays the states of an AnimatorController on one object.
//
// Time. The current state advances in Update by the frame's scaled time × speed. NormalizedTime() is the
// position in clip lengths: a looping clip keeps growing past 1 (its whole part counts the passes), a clip
// that does not loop stops at 1 and, if its data names a next state, enters it at 0 in the same Update.
// In instant mode a clip that does not loop runs to its end at its next Update (unless paused by a speed
// of 0), firing its remaining events in order.
//
// Events. An event at moment m fires in the Update whose step reaches m (from just after the previous
// position up to and including the new one); the first step after Play also includes its starting moment,
// so an event at 0 fires when a clip is played from 0. A step that covers several passes of a looping clip
// fires each event once per pass. Every component of the object receives OnAnimationEvent; a receiver
// that plays another state ends the rest of that step.
//
// Drawing. CurrentSprite() is the frame of the current state's nearest variant (or of the state itself);
// LateUpdate writes it into the object's SpriteRenderer, after this frame's routines have played states.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

  float speed = 1.0f;  // playback speed; 0 pauses, a negative speed counts as 0

  // Resets the parameters to the controller's values and enters its default state at 0.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Enters the state at a normalized time (clamped to 0..1 for clips that do not loop). An unknown name
  // keeps the current state.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);

  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
  float NormalizedTime() const { return static_cast<float>(time_); }

  // Parameters of the controller, plus any other name set here; an unknown name reads 0.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Empty when the state has no frames.
  const std::string& CurrentSprite() const;
  // Index into the current state's variants, or -1 when it has none.
  int CurrentVariant() const;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  const AnimatorStateData* State() const;
  [[gnu::noinline]] void AddParameter(std::string_view name, float value);
  void Enter(int state, double normalizedTime);
  void Advance(double deltaNormalized, bool toEnd);
  // Fires the events of the current state in (from, to] (or [from, to] on the first step); false when a
  // receiver changed the state.
  bool FireEvents(const AnimatorStateData& st, double from, double to, bool includeFrom);
  bool Dispatch(const std::string& functionName);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<std::pair<std::string, float>> parameters_;
  int state_ = -1;
  double time_ = 0;
  bool fresh_ = true;          // no step taken since the state was entered
  std::uint64_t playCount_ = 0;  // changes whenever a state is entered, to notice changes made by receivers
  std::uint64_t parameterCount_ = 0;  // changes whenever a parameter's value does
  SpriteRenderer* renderer_ = nullptr;

  // The variant and the frame last worked out, and what they hold for: LateUpdate asks every frame, and
  // most frames change neither the state, the parameters nor the frame shown. They are kept by state, not
  // by entry: the rules enter the state they are in again on most turns (a new controller changes the
  // parameter count).
  struct VariantCache {
    int state = -1;
    std::uint64_t parameterCount = 0;
    int variant = -1;
  };
  struct SpriteCache {
    int state = -1;
    std::uint64_t parameterCount = 0;
    double from = 0;   // the sprite holds for normalized times in [from, until)
    double until = 0;
    const std::string* sprite = nullptr;
  };
  mutable VariantCache variantCache_;
  mutable SpriteCache spriteCache_;
};

}  // namespace engine
