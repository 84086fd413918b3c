#pragma once
// What the two tutorial hint panels share: the fade in and out of a panel's group under a show and a
// hide tween id (a show pauses a running hide and the other way round), and the keyboard or pad
// wording of their texts.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
}  // namespace engine

namespace HintPanel {

// Registers the two paused fades of `panel` (kept after they complete), once.
void MakeTweens(engine::Engine& engine, engine::CanvasGroup& panel, const char* showId, const char* hideId, double seconds);
void Show(engine::Engine& engine, const char* showId, const char* hideId);
void Hide(engine::Engine& engine, const char* showId, const char* hideId);
// Whether the canvas is wide enough for the hint panels to stand in the margins beside the room; on
// other shapes they stack over and under it.
bool BesideTheRoom(engine::Vec2 canvas);
// Where the tutorial panel stands on a canvas that is not wide: across it, from kTallTop under its top
// edge (below the level's line), kTallHeight high. The room's picture keeps clear of it.
inline constexpr float kTallTop = 46.0f;
inline constexpr float kTallHeight = 58.0f;
// Where the panel goes for the screen's shape: on a wide screen in the margin left of the room, on a
// tall one across the top under the level's line, so it never covers the room.
void Place(engine::Engine& engine, engine::GameObject& panel);
// Gives every text under `go` the box `size`, so its lines break to the panel's shape.
void SizeTexts(engine::GameObject& go, engine::Vec2 size);
// Exactly one wording of each text shows.
void SwitchLayout(const std::vector<engine::CanvasGroup*>& keyboard, const std::vector<engine::CanvasGroup*>& pad, bool toGamepad);

}  // namespace HintPanel
