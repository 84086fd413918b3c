#pragma once
// What the rules announce for the presentation: sound cues, the equipment pop-up and bar. The rules
// never reach the audio or the screens themselves; those subscribe here, so the rules build and run on
// their own (the solver's sessions have no audio or screens at all).
#include "core/EquipType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

enum class RuleSound {
  Footsteps,
  StopFootsteps,
  SwitchItem,
  GetItem,
  SwordSlash,
  ReleaseArrow,
  Push,
  Pull,
  Transfer,
  Goal,
  Victory,
  Hurt,
  Death,
  Trap,
  DoorOpen,
  Undo,
};

namespace RuleEvents {

inline thread_local engine::Event<RuleSound> Sound;
// The equipment pop-up over the hero: shown on a switch, hidden by the next direction or an undo.
inline thread_local engine::Event<EquipType> ShowEquipPopUp;
inline thread_local engine::Event<> HideEquipPopUp;
// The equipment bar after an undo: the equipment in hand, then sword, bow, arrow, shield, glove carried.
inline thread_local engine::Event<EquipType, bool, bool, bool, bool, bool> EquipmentRestored;
// The arrow lying in the room turned to face this way (the bar's arrow icon follows it).
inline thread_local engine::Event<engine::Vec3> ArrowTurned;

inline void Play(RuleSound sound) { Sound.Invoke(sound); }

}  // namespace RuleEvents
