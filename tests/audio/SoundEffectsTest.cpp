// Every sound effect reaches the mixer under its group's name, once, at full volume and normal pitch,
// and the synthesized sound bank defines every one of those groups.
#include <fstream>
#include <set>
#include <sstream>

#include "AudioFixture.h"

namespace {

// The operation is a plain function pointer, which works because the manager's play functions are
// static: callers need no manager at hand. The group has to match both the mixer's name and the
// one in the sound bank, letter for letter.
struct SoundCase {
  void (*play)();
  const char* group;
};

// Three tests walk this table: the one for the calls, the one without a manager and the one for
// the sound bank. A new play function is covered by them only once it has a row here.
const SoundCase kSounds[] = {
    {&GameAudioManager::PlayClickSound, "Click"},
    {&GameAudioManager::PlayUISelectSound, "UISelect"},
    {&GameAudioManager::PlayFootstepsSound, "Footsteps"},
    {&GameAudioManager::PlaySwitchItemSound, "SwitchItem"},
    {&GameAudioManager::PlayGetItemSound, "GetItem"},
    {&GameAudioManager::PlaySwordSlashSound, "SwordSlash"},
    {&GameAudioManager::PlayReleaseArrowSound, "ReleaseArrow"},
    {&GameAudioManager::PlayPushSound, "Push"},
    {&GameAudioManager::PlayPullSound, "Pull"},
    {&GameAudioManager::PlayTransferSound, "Transfer"},
    {&GameAudioManager::PlayGoalSound, "Goal"},
    {&GameAudioManager::PlayVictorySound, "Victory"},
    {&GameAudioManager::PlayHurtSound, "Hurt"},
    {&GameAudioManager::PlayDeathSound, "Death"},
    {&GameAudioManager::PlayTrapSound, "Trap"},
    {&GameAudioManager::PlayDoorOpenSound, "DoorOpen"},
    {&GameAudioManager::PlayUndoSound, "Undo"},
    {&GameAudioManager::PlayLevelInFirstSound, "LevelInFirst"},
    {&GameAudioManager::PlayLevelInSound, "LevelIn"},
    {&GameAudioManager::PlayLevelOutSound, "LevelOut"},
    {&GameAudioManager::PlaySceneTransitionSound, "SceneTransition"},
    {&GameAudioManager::PlayLevelClearSound, "LevelClear"},
    {&GameAudioManager::PlayGetClearFlagSound, "GetClearFlag"},
    {&GameAudioManager::PlayGetCrownFlagSound, "GetCrownFlag"},
    {&GameAudioManager::PlayLevelUnlockSound, "LevelUnlock"},
    {&GameAudioManager::PlayZoneUnlockSound, "ZoneUnlock"},
    {&GameAudioManager::PlayDiscoverSecretSound, "DiscoverSecret"},
    {&GameAudioManager::PlayHintMessageSound, "HintMessage"},
    {&GameAudioManager::PlayTypewriterSound, "Typewriter"},
};

using SoundEffects = AudioScene;

TEST_F(SoundEffects, EachOperationPlaysItsGroupOnceAtFullVolume) {
  for (const SoundCase& c : kSounds) {
    Clear();
    c.play();
    // Comparing the whole list also rules out a second call. For Click it has to be exactly
    // "PlaySound Click 1 1", where the numbers are volume and pitch.
    EXPECT_EQ(Calls(), std::vector<std::string>{std::string("PlaySound ") + c.group + " 1 1"}) << c.group;
  }
}

TEST_F(SoundEffects, AWalkKeepsOneFootstepsVoiceThatFadesOutAfterTheStop) {
  // The hero's walk asks for the looping group at every cell it starts; the mixer keeps one voice.
  mixer->DefineSoundGroup("Footsteps", {.loop = true});
  // Four requests come 0.2 seconds apart while the looping voice is still sounding, so a mixer
  // that stacked voices would hold four of them.
  for (int cell = 0; cell < 4; ++cell) {
    GameAudioManager::PlayFootstepsSound();
    RunSeconds(0.2);
  }
  EXPECT_EQ(mixer->VoiceCount("Footsteps"), 1);
  Clear();
  GameAudioManager::StopFootstepsSound();
  EXPECT_EQ(Calls(), std::vector<std::string>{"StopSound Footsteps 0.1 0"});
  // Three frames end inside the 0.1 second fade, so the voice still exists but is quieter. Three
  // more complete the fade and the voice is gone.
  engine.RunFrames(3);
  EXPECT_EQ(mixer->VoiceCount("Footsteps"), 1) << "still fading";
  EXPECT_LT(mixer->VoiceVolume("Footsteps"), 1.0f);
  engine.RunFrames(3);
  EXPECT_EQ(mixer->VoiceCount("Footsteps"), 0);
  EXPECT_FALSE(audio->footstepsPlaying);
}

TEST_F(SoundEffects, WithoutAManagerNothingReachesTheMixer) {
  // Deactivating the object takes the manager out of its registration, and the static functions
  // then have to return quietly when they find no instance.
  audio->gameObject().SetActive(false);
  EXPECT_EQ(GameAudioManager::Instance(), nullptr);
  // The calls are cleared after the deactivation, so whatever that step itself sent to the mixer
  // is not counted.
  Clear();
  for (const SoundCase& c : kSounds) c.play();
  GameAudioManager::StopFootstepsSound();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(SoundEffects, ASecondManagerTakesOverWhenTheFirstGoes) {
  GameAudioManager& second = engine.scene().CreateGameObject("Other").AddComponent<GameAudioManager>();
  ASSERT_EQ(GameAudioManager::Instance(), audio) << "the first one stays registered";
  audio->gameObject().SetActive(false);
  // The lookup without a scene does not search for a replacement, although the second manager is
  // active. Given the scene, the lookup finds it, and the sound played below goes through it.
  EXPECT_EQ(GameAudioManager::Instance(), nullptr);
  EXPECT_EQ(GameAudioManager::Instance(&engine.scene()), &second);
  Clear();
  GameAudioManager::PlayGoalSound();
  EXPECT_EQ(Calls(), std::vector<std::string>{"PlaySound Goal 1 1"});
}

// Names after "sound" at the start of a line of the front end's sound bank.
std::set<std::string> SoundBankGroups() {
  // A file that cannot be opened makes the first getline fail, so the result is an empty set,
  // which the caller checks for.
  std::ifstream in(std::string(GAME_ASSETS_DIR) + "/audio/sounds.synth");
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    // Both words must be there, so blank lines and a lone keyword are passed over. Extraction
    // skips leading blanks, which means an indented "sound" counts as well. From "sound Click" the
    // set takes Click, and a repeated name is kept once.
    if (words >> keyword >> name && keyword == "sound") names.insert(name);
  }
  return names;
}

TEST(SoundBank, DefinesEveryGroupTheGamePlays) {
  const std::set<std::string> bank = SoundBankGroups();
  // Stopping here reports an unreadable file once instead of naming each group in the table as
  // missing.
  ASSERT_FALSE(bank.empty()) << "assets/audio/sounds.synth could not be read";
  // The check goes one way only: groups in the bank that no row plays are accepted.
  for (const SoundCase& c : kSounds) EXPECT_TRUE(bank.count(c.group)) << c.group << " is missing from assets/audio/sounds.synth";
}

}  // namespace
