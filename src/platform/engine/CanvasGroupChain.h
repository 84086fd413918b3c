#pragma once
// What the CanvasGroups of an object and its parents add up to. A disabled group counts for nothing.
namespace engine {

class GameObject;

// The product of the groups' alpha.
float EffectiveAlpha(const GameObject& go);
// False when any group is not interactable.
bool EffectiveInteractable(const GameObject& go);
// False when any group lets raycasts through.
bool EffectiveBlocksRaycasts(const GameObject& go);

}  // namespace engine
