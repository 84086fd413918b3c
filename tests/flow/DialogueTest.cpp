// The opening dialogue as a player meets it: typed page by page, a press completes a page and the
// next turns it, the continue sign, the typing sound's spacing and the slower languages.
#include "MainFlowFixture.h"

#include "platform/engine/HeadlessAudioMixer.h"
#include "platform/engine/Image.h"
#include "platform/engine/Localization.h"
#include "screens/DialogueManager.h"

namespace {

using B = InputButtonName;
using State = DialogueManager::TypewriterState;

// The tests share one path: ToDialogue brings a new scene to the dialogue's first page, after
// which they step frames or presses and read the manager and its text player directly.
class Dialogue : public MainFlowTest {
 public:
  DialogueManager& dm() { return *DialogueManager::Instance(&scene->engine().scene()); }
  // Counts the matching sounds in the mixer's whole call log, so the result is a running total; a
  // caller has to compare two readings to learn what a frame added.
  int TypewriterSounds() {
    const auto& calls = dynamic_cast<engine::HeadlessAudioMixer&>(scene->engine().audio()).Calls().Calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const engine::ServiceCall& c) {
      return c.op == "PlaySound" && c.name == "Typewriter";
    }));
  }
  void ToDialogue() {
    Launch();
    input().PressAnyKey();
    ASSERT_TRUE(scene->RunUntilState("Dialogue"));
  }
};

TEST_F(Dialogue, APressCompletesThePageTheNextTurnsItAndTheLastLeadsToTheFirstLevel) {
  ToDialogue();
  EXPECT_EQ(dm().state, State::Start);
  EXPECT_EQ(dm().dialogueContinueSignImage->color.a, 0.0f) << "no sign while typing";
  // Thirty frames stand for half a second. At 35 ms a character that is about 14.3 characters, so
  // with the tolerance of 2 a count from 13 to 16 passes.
  scene->engine().RunFrames(30);
  const std::size_t typed = dm().player.VisibleCharacters();
  EXPECT_NEAR(static_cast<double>(typed), 0.5 / CustomTextAnimatorPlayer::kCharacterSeconds, 2.0);
  EXPECT_LT(typed, dm().player.CharacterCount());

  // A page takes two presses, so the index must stay put over the first of them. The last page
  // leaves the loop after its first press, because its second one leads out of the dialogue and is
  // checked below.
  for (int page = 0; page < 5; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(dm().currentDialogueIndex, page);
    ASSERT_TRUE(PressTo(B::Select, "Dialogue"));
    EXPECT_EQ(dm().state, State::Showed) << "the first press only completes the page";
    EXPECT_EQ(dm().currentDialogueIndex, page);
    EXPECT_GT(dm().dialogueContinueSignImage->color.a, 0.0f);
    if (page == 4) break;
    ASSERT_TRUE(PressTo(B::Select, "Dialogue"));
    EXPECT_EQ(dm().state, State::Start);
  }
  input().Press(B::Select);
  scene->engine().Frame();
  EXPECT_NE(State(), "Dialogue");
  ASSERT_TRUE(scene->RunUntilState("InGame"));
}

TEST_F(Dialogue, TypingSoundsAreAtLeastTheirDelayApart) {
  ToDialogue();
  const double minDelay = dm().soundWriter()->minSoundDelay;
  int sounds = TypewriterSounds();
  double last = -1;
  int heard = 0;
  // Ninety frames are 1.5 s, room for about 21 sounds at 70 ms apart. The loop also ends with the
  // typing, since a finished page has no more gaps to measure.
  for (int frame = 0; frame < 90 && dm().player.IsTyping(); ++frame) {
    scene->engine().Frame();
    const int now = TypewriterSounds();
    // Times are read once per frame, so two sounds within one frame would have no measurable gap
    // and would slip past the check below.
    ASSERT_LE(now - sounds, 1) << "two sounds in one frame";
    if (now > sounds) {
      const double t = scene->engine().clock().Time();
      // A negative time means that no sound has been heard yet; the first one has no predecessor
      // to be measured against.
      if (last >= 0) {
        EXPECT_GT(t - last, minDelay - 1e-6);
      }
      last = t;
      ++heard;
    }
    sounds = now;
  }
  // Characters come every 35 ms, sounds at most every 70: about half of them are heard.
  EXPECT_GE(heard, 10);
}

TEST_F(Dialogue, JapaneseAndBothChineseAreTypedAtFourTenthsTheSpeed) {
  struct Case {
    const char* language;
    double speed;
  };
  for (const Case& c : {Case{"English", 1.0}, Case{"Japanese", 0.4}, Case{"Simplified Chinese", 0.4},
                        Case{"Traditional Chinese", 0.4}, Case{"French", 1.0}}) {
    SCOPED_TRACE(c.language);
    ToDialogue();
    engine::LocalizationService& l = scene->engine().localization();
    l.AddLanguage({c.language, {}});
    l.SetCurrentLanguage(c.language);
    ASSERT_EQ(l.CurrentLanguage(), c.language);
    // The page is shown again after the language change, and the speed is read from the player
    // straight after it.
    dm().ShowDialogueFrame();
    EXPECT_DOUBLE_EQ(dm().player.speed(), c.speed);
  }
}

TEST_F(Dialogue, ALanguageChosenMidPageRetypesNothingAndShowsThePageInIt) {
  ToDialogue();
  engine::LocalizationService& l = scene->engine().localization();
  scene->engine().RunFrames(20);
  // No frame runs between this reading and the comparison after the switch, so a difference could
  // come only from the language change itself.
  const std::size_t typed = dm().player.VisibleCharacters();
  ASSERT_TRUE(dm().player.IsTyping());
  ASSERT_TRUE(l.SetCurrentLanguage("French"));
  EXPECT_EQ(dm().player.text(), l.GetTranslation("Dialogue0"));
  // A position of 0 means the text begins with these words. This pins real French text, which the
  // comparison above cannot do because both of its sides come from the same translations.
  EXPECT_EQ(dm().player.text().rfind("Le vieux donjon", 0), 0u);
  EXPECT_EQ(dm().player.VisibleCharacters(), typed) << "the typing goes on from where it was";
  EXPECT_EQ(dm().state, State::Start);

  // A page already complete stays complete in the next language, tokens and all.
  ASSERT_TRUE(PressTo(B::Select, "Dialogue"));
  ASSERT_EQ(dm().state, State::Showed);
  ASSERT_TRUE(l.SetCurrentLanguage("Japanese"));
  EXPECT_EQ(dm().player.text(), l.GetTranslation("Dialogue0"));
  EXPECT_FALSE(dm().player.IsTyping());
  EXPECT_EQ(dm().state, State::Showed);
  EXPECT_DOUBLE_EQ(dm().player.speed(), 0.4);
  ASSERT_TRUE(PressTo(B::Select, "Dialogue"));
  EXPECT_EQ(dm().currentDialogueIndex, 1) << "the next press turns the page as before";
}

}  // namespace
