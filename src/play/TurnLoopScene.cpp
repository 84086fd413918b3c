/*
 * Puts together the scene a level's turns run in. The templates are registered first, then a
 * "Main" object receives its components one after another, and two more objects carry the particle
 * effects for a monster's death and for door dust. The returned struct holds plain pointers to two
 * of the components, which stay owned by the scene's objects.
 */
#include "play/TurnLoopScene.h"

#include "audio/GameAudioManager.h"
#include "core/PlatformManager.h"
#include "dungeon/DungeonTemplates.h"
#include "dungeon/ParticleEffect.h"
#include "dungeon/ParticleLooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "play/GameManager.h"
#include "play/HistoryManager.h"
#include "screens/EquipShortcutsManager.h"
#include "screens/Level1Hinter.h"
#include "screens/PopUpInfo.h"

TurnLoopScene BuildTurnLoopScene(engine::Engine& engine, Platform platform) {
  DungeonTemplates::RegisterDungeonTemplates(engine.templates());
  engine::Scene& scene = engine.scene();
  engine::GameObject& main = scene.CreateGameObject("Main");
  main.AddComponent<PlatformManager>().SetPlatform(platform);
  TurnLoopScene out;
  // The history first: its undo handler runs before every participant's.
  out.history = &main.AddComponent<HistoryManager>();
  out.gameManager = &main.AddComponent<GameManager>();
  out.gameManager->runStartUpSequence = false;
  main.AddComponent<GameAudioManager>();
  PopUpInfo::Create(scene);
  main.AddComponent<EquipShortcutsManager>();
  main.AddComponent<Level1Hinter>();
  out.gameManager->dieParticle = &scene.CreateGameObject("DieParticle").AddComponent<ParticleEffect>();
  out.gameManager->doorDustParticle = &scene.CreateGameObject("DoorDustParticle").AddComponent<ParticleEffect>();
  // Styles the effects through the pointers just stored, so both must be set before these calls.
  ParticleLooks::MonsterDie(*out.gameManager->dieParticle);
  ParticleLooks::DoorDust(*out.gameManager->doorDustParticle);
  return out;
}
