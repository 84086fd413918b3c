#pragma once
// The data of a sprite animation controller, loaded from JSON and shared by every Animator that uses it.
//
//   {
//     "parameters": { "FaceX": 0, "FaceY": -1 },       // float parameters and their start values
//     "defaultState": "Idle",                          // optional; the first state otherwise
//     "states": [
//       { "name": "Idle", "loop": true, "frameRate": 6, "frames": ["idle_0", "idle_1"] },
//       { "name": "Attack", "length": 0.4, "next": "Idle",
//         "variantsBy": ["FaceX", "FaceY"],             // optional; these two by default
//         "variants": [ { "at": [1, 0], "frames": ["attack_r0", "attack_r1"] },
//                       { "at": [0, -1], "frames": ["attack_d0", "attack_d1"], "frameRate": 5 } ],
//         "events": [ { "time": 0.5, "function": "TriggerAnimationEvent" },   // normalized moment
//                     { "seconds": 0.1, "function": "PlayWhoosh" } ] }       // or seconds into the clip
//     ]
//   }
//
// A clip's length is "length" seconds, or its frame count over "frameRate". Without "frameRate" the frames
// share the length evenly. "next" (non-looping clips only) is entered when the clip ends. A state's variant
// is the one whose "at" point lies nearest to the current values of its "variantsBy" parameters.
// Comments are allowed in the file. Every problem is reported in errors() with the file and the place; the
// controller keeps what was valid and falls back to defaults for the rest.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationFrames {
  std::vector<std::string> sprites;
  double frameRate = 0;  // frames per second of clip time; 0 when there are no frames
};

struct AnimationVariantData {
  std::vector<float> at;  // one coordinate per variant parameter
  AnimationFrames frames;
};

struct AnimationEventData {
  double moment = 0;  // normalized, 0..1
  std::string functionName;
};

struct AnimatorStateData {
  std::string name;
  double length = 1;  // seconds, > 0
  bool loop = false;
  int next = -1;      // state entered when a non-looping clip ends; -1 to stay on its last frame
  AnimationFrames frames;
  std::vector<int> variantParameters;  // indices into AnimatorController::parameters()
  std::vector<AnimationVariantData> variants;
  std::vector<AnimationEventData> events;  // sorted by moment
};

struct AnimatorParameter {
  std::string name;
  float defaultValue = 0;
};

class AnimatorController {
 public:
  // Never null: a file that cannot be read or parsed gives an empty controller with its error.
  static std::shared_ptr<AnimatorController> Load(const std::string& path);
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string sourceName);

  const std::string& sourceName() const { return sourceName_; }
  const std::vector<std::string>& errors() const { return errors_; }

  const std::vector<AnimatorStateData>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int defaultState() const { return defaultState_; }  // -1 when there are no states
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  friend class AnimatorControllerReader;
  std::string sourceName_;
  std::vector<std::string> errors_;
  std::vector<AnimatorStateData> states_;
  std::vector<AnimatorParameter> parameters_;
  int defaultState_ = -1;
  // State indices by name hash, open addressing, a power of two at least twice the states; built once
  // the states are read (empty while they are, when FindState looks them up in order).
  std::vector<int> stateTable_;
  void BuildStateTable();
};

}  // namespace engine
