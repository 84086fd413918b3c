#pragma once
// Assets shared by every level: the two effect materials, the hero's and the arrow's templates, and
// two text assets the game carries but never reads.
#include <string>
#include <string_view>

// A material seen only through its float parameters; the front end draws the effect from them.
// Parameters other than "_Fill" and "_Degrees" read 0 and are not kept.
struct EffectMaterial {
  float fill = 0.0f;     // "_Fill"
  float degrees = 0.0f;  // "_Degrees"

  float GetFloat(std::string_view name) const {
    if (name == "_Fill") return fill;
    if (name == "_Degrees") return degrees;
    return 0.0f;
  }
  void SetFloat(std::string_view name, float value) {
    if (name == "_Fill") fill = value;
    if (name == "_Degrees") degrees = value;
  }
};

struct GlobalAssets {
  std::string levelOrderTextAsset;
  std::string levelStandardActionCountsTextAsset;
  // The wipe between the level map and a level: "_Fill" 0 clear .. 1 covered; "_Degrees" its direction.
  EffectMaterial sceneTransitionMat;
  // The iris around the hero: "_Fill" 0 open .. 1 closed.
  EffectMaterial focusMat;
  std::string playerObject = "Player";  // object template names
  std::string arrowObject = "Arrow";
};
