#pragma once
// The animation controllers of the dungeon's objects: clip lengths, loops, follow-up states and the
// impact moments of the hero's attack, shoot, push and pull. Built once and shared.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace DungeonControllers {

std::shared_ptr<const engine::AnimatorController> Hero();
std::shared_ptr<const engine::AnimatorController> Monster();
std::shared_ptr<const engine::AnimatorController> LargeMonster();
std::shared_ptr<const engine::AnimatorController> Trap();
// "Fire" loop for stairs, torches and the pickups' glow.
std::shared_ptr<const engine::AnimatorController> Fire(const char* spritePrefix);
std::shared_ptr<const engine::AnimatorController> Arrow();

}  // namespace DungeonControllers
