/*
 * Builds a world from headless services and drives it one frame at a time. The constructor gives
 * the same clock to the routines, tweens and UI views, so they share one source of time. Frame
 * steps that clock once and then runs every system in a fixed order; RunFrames and RunUntil only
 * repeat it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Localization.h"
#include "platform/engine/MobileServices.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/SaveStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StateMachine.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UIViews.h"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      routines_(clock_),
      tweens_(std::make_unique<TweenManager>(clock_)),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<ScriptedInput>()),
      audio_(std::make_unique<HeadlessAudioMixer>()),
      saveStore_(std::make_unique<MemorySaveStore>()),
      localization_(std::make_unique<HeadlessLocalizationService>()),
      mobile_(std::make_unique<HeadlessMobileServices>()),
      ui_(std::make_unique<UIViewService>(clock_)),
      scene_(std::make_unique<Scene>(*this)) {}

// Clears the scene and stops routines and tweens in the body, while every member still exists.
Engine::~Engine() {
  scene_->Clear();
  routines_.StopEverything();
  tweens_->KillAll(false);
}

// Each setter destroys the service it replaces, so references obtained earlier from the getter
// dangle. Frame dereferences input and audio unchecked, so they must not be null.
void Engine::SetInput(std::unique_ptr<InputService> s) { input_ = std::move(s); }
void Engine::SetAudio(std::unique_ptr<AudioMixer> s) { audio_ = std::move(s); }
void Engine::SetSaveStore(std::unique_ptr<SaveStore> s) { saveStore_ = std::move(s); }
void Engine::SetLocalization(std::unique_ptr<LocalizationService> s) { localization_ = std::move(s); }
void Engine::SetMobile(std::unique_ptr<MobileServices> s) { mobile_ = std::move(s); }

// Pointers are not owned: a machine must be removed before it dies. Adding one twice has no
// effect, so it updates once per frame.
void Engine::AddStateMachine(StateMachine* fsm) {
  if (std::find(stateMachines_.begin(), stateMachines_.end(), fsm) == stateMachines_.end()) stateMachines_.push_back(fsm);
}

void Engine::RemoveStateMachine(StateMachine* fsm) { std::erase(stateMachines_, fsm); }

void Engine::Frame() {
  clock_.BeginFrame();
  input_->BeginFrame(clock_.FrameCount());
  // An index loop, because an Update may add a machine and reallocate the vector; the new one is
  // then updated in this same frame.
  for (std::size_t i = 0; i < stateMachines_.size(); ++i) stateMachines_[i]->Update();
  scene_->StartPending();
  scene_->Update();
  tweens_->Advance();
  ui_->Advance();
  audio_->Advance(clock_.UnscaledDeltaTime());
  routines_.AdvanceFrame();
  scene_->LateUpdate();
  physics_->Step(*scene_);
  // Counted before the fixed-step routines resume, so they see a count that includes this step.
  clock_.CountFixedStep();
  routines_.AdvanceFixedStep();
  scene_->DestroyPending();
  routines_.Sweep();
  tweens_->Sweep();
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  // Tests before each frame and once more after the last: with maxFrames 0 no frame runs, with 3
  // the condition is tested up to four times.
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Frame();
  }
  return condition();
}

}  // namespace engine
