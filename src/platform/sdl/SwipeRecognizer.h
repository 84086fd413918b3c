#pragma once
// Turns a finger's path into a swipe: one of the four exact unit vectors (0, 1) up, (0, -1) down,
// (-1, 0) left, (1, 0) right. A swipe is reported once per touch, the moment the finger has moved at least
// minDistance reference pixels from where it came down, provided that happens within maxSeconds of the
// touch beginning; slower movement is a drag and a short one a tap, and neither reports anything.
// Screen points are y down; the reported vector is y up, like the game's directions. Pure, no SDL.
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace sdl {

struct SwipeSettings {
  float minDistance = 20.0f;  // reference pixels: a twelfth of the upright 240 pixel width
  double maxSeconds = 0.5;
  bool operator==(const SwipeSettings&) const = default;
};

class SwipeRecognizer {
 public:
  explicit SwipeRecognizer(SwipeSettings settings = {});

  void SetSettings(SwipeSettings settings) { settings_ = settings; }
  const SwipeSettings& settings() const { return settings_; }

  // A new touch; a finger already tracked starts over.
  void Down(int finger, engine::Vec2 point, double seconds);
  // The swipe, the first time this touch qualifies; nothing for untracked fingers.
  std::optional<engine::Vec2> Move(int finger, engine::Vec2 point, double seconds);
  // The same check with the last point, then the touch is forgotten.
  std::optional<engine::Vec2> Up(int finger, engine::Vec2 point, double seconds);
  void Cancel(int finger);
  void Clear() { tracks_.clear(); }

  // The rule on one movement: screen delta (y down) and the seconds it took.
  static std::optional<engine::Vec2> Classify(engine::Vec2 screenDelta, double seconds, const SwipeSettings& settings);

 private:
  struct Track {
    int finger = 0;
    engine::Vec2 start{};
    double startSeconds = 0;
    bool reported = false;
  };
  Track* Find(int finger);

  SwipeSettings settings_;
  std::vector<Track> tracks_;
};

}  // namespace sdl
