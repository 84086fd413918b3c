// Animator controllers: any text parses without crashing; what is kept holds together (indices in range,
// positive lengths, events in order); an Animator then plays every state of it without trouble.
#include <cmath>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

const std::string kSource = "fuzz.json";

// Aborts on the first broken rule. It runs on what the parser kept even when the parser also
// reported errors, so a partly rejected text must still leave a coherent controller.
void CheckConsistent(const engine::AnimatorController& c) {
  for (const std::string& e : c.errors()) FUZZ_CHECK(fuzz::StartsWith(e, kSource + ": "), "an error names the file");
  const int states = static_cast<int>(c.states().size());
  const int parameters = static_cast<int>(c.parameters().size());
  // Without states the index must be exactly -1; otherwise -1 is refused too. With 3 states, 0 to
  // 2 pass.
  FUZZ_CHECK(states == 0 ? c.defaultState() == -1 : c.defaultState() >= 0 && c.defaultState() < states,
             "the default state is a state");
  for (const engine::AnimatorStateData& s : c.states()) {
    // The finite test is needed as well, since infinity is greater than 0.
    FUZZ_CHECK(std::isfinite(s.length) && s.length > 0, "a clip has a positive length");
    // Unlike the default state, -1 is allowed here even when there are states.
    FUZZ_CHECK(s.next >= -1 && s.next < states, "the next state is a state");
    FUZZ_CHECK(std::isfinite(s.frames.frameRate) && s.frames.frameRate >= 0, "a frame rate is a number");
    for (int p : s.variantParameters) FUZZ_CHECK(p >= 0 && p < parameters, "a variant parameter is a parameter");
    for (const engine::AnimationVariantData& v : s.variants) {
      FUZZ_CHECK(v.at.size() == s.variantParameters.size(), "a variant has one coordinate per parameter");
    }
    for (std::size_t i = 0; i < s.events.size(); ++i) {
      const double m = s.events[i].moment;
      FUZZ_CHECK(m >= 0 && m <= 1, "an event lies within its clip");
      // Equal moments are allowed: 0.25, 0.25, 0.8 passes. The test for i == 0 comes first, so the
      // first event never looks at index -1.
      FUZZ_CHECK(i == 0 || s.events[i - 1].moment <= m, "events are sorted by moment");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::Parse(fuzz::Text(data, size), kSource);
  FUZZ_CHECK(controller != nullptr, "parsing never gives null");
  CheckConsistent(*controller);
  // With no states there is nothing to play, so consistency is all that can be checked.
  if (controller->states().empty()) return 0;

  engine::Engine e;
  engine::GameObject& go = e.scene().CreateGameObject("fuzz");
  go.AddComponent<engine::SpriteRenderer>();
  engine::Animator& anim = go.AddComponent<engine::Animator>(controller);
  // Moves parameters away from their defaults, so 1.5 becomes -1.5; a default of 0 stays 0.
  for (const engine::AnimatorParameter& p : controller->parameters()) anim.SetFloat(p.name, -p.defaultValue);
  // Lets the animator run on its own before the loop below forces states on it.
  e.RunFrames(2);
  for (const engine::AnimatorStateData& s : controller->states()) {
    // Each state is started by name, whether or not another state leads to it, and gets one frame
    // before the next replaces it.
    anim.Play(s.name, 0.5f);
    e.Frame();
    // The results are dropped: these calls only have to survive, whatever the state holds.
    anim.CurrentSprite();
    anim.CurrentVariant();
  }
  // Long enough for short clips to end and follow their next states.
  e.RunFrames(20);
  return 0;
}
