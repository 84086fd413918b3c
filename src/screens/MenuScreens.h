#pragma once
// Puts the managers of every menu screen (result screens, prompts, information panels, options) on
// the scene's main object, once the "Game" views are loaded and before the game flow is built, so
// the flow's states find them when created.
namespace engine {
class GameObject;
}

namespace MenuScreens {
void Attach(engine::GameObject& main);
}
