#pragma once
// One running game world: the clock, the random generator, the scene and every engine service.
// Engine::Frame runs one frame in the fixed order of the main loop:
//   1. the clock steps (1/60 s) and the input service moves to the new frame;
//   2. the flow state machines update (the active state's update reads the input);
//   3. components start and update;
//   4. tweens, UI view animations and audio fades advance, then routines resume;
//   5. late updates;
//   6. the physics step with its trigger contacts, then routines waiting for it resume;
//   7. destruction at the end of the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ObjectTemplates.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"

namespace engine {

class Scene;
class TweenManager;
class PhysicsWorld;
class InputService;
class AudioMixer;
class SaveStore;
class LocalizationService;
class MobileServices;
class UIViewService;
class StateMachine;

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Scene& scene() { return *scene_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  ObjectTemplates& templates() { return templates_; }

  // Services: headless implementations by default; a front end may install real ones.
  InputService& input() { return *input_; }
  AudioMixer& audio() { return *audio_; }
  SaveStore& saveStore() { return *saveStore_; }
  LocalizationService& localization() { return *localization_; }
  MobileServices& mobile() { return *mobile_; }
  UIViewService& ui() { return *ui_; }
  void SetInput(std::unique_ptr<InputService> s);
  void SetAudio(std::unique_ptr<AudioMixer> s);
  void SetSaveStore(std::unique_ptr<SaveStore> s);
  void SetLocalization(std::unique_ptr<LocalizationService> s);
  void SetMobile(std::unique_ptr<MobileServices> s);

  // Off in a world nobody watches or hears (a solver's search): components that only present, the
  // animators' sprite frames and the particles, skip their work. The rules never read what they make.
  // Set before the scene's objects are made.
  void SetPresented(bool on) { presented_ = on; }
  bool Presented() const { return presented_; }

  // State machines updated at the start of each frame (the game flow).
  void AddStateMachine(StateMachine* fsm);
  void RemoveStateMachine(StateMachine* fsm);

  void Frame();
  void RunFrames(int n);
  // Runs frames until the condition holds; false if maxFrames passed first.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);

 private:
  Clock clock_;
  Random random_;
  ObjectTemplates templates_;
  RoutineScheduler routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputService> input_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<SaveStore> saveStore_;
  std::unique_ptr<LocalizationService> localization_;
  std::unique_ptr<MobileServices> mobile_;
  std::unique_ptr<UIViewService> ui_;
  std::vector<StateMachine*> stateMachines_;
  bool presented_ = true;
  std::unique_ptr<Scene> scene_;  // last: torn down before the services it uses
};

}  // namespace engine
