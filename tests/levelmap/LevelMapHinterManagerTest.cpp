// The crown requirement hint: its number, its pop-out from the locked cell, its rest and bobbing, and
// its hiding.
#include <cmath>
#include <set>

#include "MapCameraAndHintFixture.h"
#include "flow/LevelMapStateAction.h"
#include "levelmap/LevelMapHinterManager.h"

namespace {

// Puts the hinter into the base fixture's map scene. The tests show and hide the hint either
// through the static actions of LevelMapStateAction or by calling the hinter directly, then step
// frames at 60 per second and read back position, scale and sound count.
class HinterTest : public MapSceneTest {
 protected:
  HinterTest() {
    hinter = &engine.scene().CreateGameObject("Hinters").AddComponent<LevelMapHinterManager>();
    // Borrowed pointer; the scene inside the base fixture's engine outlives every use of it here.
    hint = hinter->crownRequireHinter.get();
  }

  engine::Vec3 HintAt() const { return hint->transform().position(); }
  float HintScale() const { return hint->transform().localScale.x; }
  int HintSounds() const { return audio->CountOf("HintMessage"); }
  // Where the hint rests for secret index k: above its cell, one art pixel up.
  static engine::Vec3 RestOf(int k) {
    // Index 13 is slot 14 * 6 + 1 = 85, so its cell stands at (-6, -56) and the rest lies above
    // that by the offset plus one pixel.
    return SlotPoint(SecretSlot(k)) + LevelMapHinterManager::kRestingOffset + engine::Vec3{0, LevelMapHinterManager::kPixel, 0};
  }

  LevelMapHinterManager* hinter = nullptr;
  engine::GameObject* hint = nullptr;
};

void ExpectNear(engine::Vec3 a, engine::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

TEST_F(HinterTest, StartsInvisibleAndIsTheOneInstance) {
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->name, "CrownRequireHinter");
  EXPECT_EQ(LevelMapHinterManager::Instance(&engine.scene()), hinter);
  Frames(1);
  EXPECT_EQ(HintScale(), 0.0f);
}

TEST_F(HinterTest, TheStatesShowPopsTheCrownsOutOfTheCellToItsRestingPoint) {
  const struct {
    int secretIndex;
    const char* text;
  } cases[] = {{0, "x10"}, {2, "x20"}, {13, "x125"}, {14, "x130"}};
  // The cases share one hint, so each pass after the first also starts from a hint already resting
  // at another cell.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LevelMapStateAction::ShowCrownRequireHinterAction.Invoke(c.secretIndex);
    EXPECT_EQ(hinter->crownRequireHinterText, c.text);
    // Read before any frame runs: the action itself must place the hint and set its scale to 0.
    ExpectNear(HintAt(), SlotPoint(SecretSlot(c.secretIndex)), "out of the locked cell");
    EXPECT_EQ(HintScale(), 0.0f);

    Frames(6);  // halfway
    EXPECT_GT(HintScale(), 0.0f);
    EXPECT_LT(HintScale(), 1.0f);
    EXPECT_GT(HintAt().y, SlotPoint(SecretSlot(c.secretIndex)).y);
    EXPECT_LT(HintAt().y, RestOf(c.secretIndex).y);

    Frames(6);  // 0.2 s
    EXPECT_FLOAT_EQ(HintScale(), 1.0f);
    ExpectNear(HintAt(), RestOf(c.secretIndex), "at rest");
  }
}

TEST_F(HinterTest, AtRestTheHintBobsDownInWholeArtPixels) {
  hinter->ShowCrownRequireHinter(13);
  RunSeconds(0.2);
  // Collects the distinct whole-pixel offsets seen over 120 frames, which is two seconds.
  std::set<long> offsets;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // The rest is the top of the bobbing, so steps are zero or negative.
    const float steps = (HintAt().y - RestOf(13).y) / LevelMapHinterManager::kPixel;
    ASSERT_NEAR(steps, std::round(steps), 1e-3) << "frame " << i;
    ASSERT_NEAR(HintAt().x, RestOf(13).x, 1e-4);
    offsets.insert(std::lround(steps));
  }
  EXPECT_EQ(offsets, (std::set<long>{-2, -1, 0}));
}

TEST_F(HinterTest, ShowingAgainRestartsThePopOutAndTheSound) {
  hinter->ShowCrownRequireHinter(13);
  EXPECT_EQ(HintSounds(), 1);
  RunSeconds(1.0);  // resting and bobbing
  hinter->ShowCrownRequireHinter(13);
  EXPECT_EQ(HintSounds(), 2);
  EXPECT_EQ(HintScale(), 0.0f);
  ExpectNear(HintAt(), SlotPoint(SecretSlot(13)), "back in the cell");
  // Six frames, half of the 0.2 s move. A bob left over from the first showing would put the hint
  // within two pixels of the rest and fail the next check.
  RunSeconds(0.1);
  EXPECT_LT(HintAt().y, RestOf(13).y - LevelMapHinterManager::kPixel * 2) << "the earlier bobbing must not move it";

  // Another secret level takes the one hint from its own cell.
  hinter->ShowCrownRequireHinter(4);
  EXPECT_EQ(hinter->crownRequireHinterText, "x40");
  ExpectNear(HintAt(), SlotPoint(SecretSlot(4)), "from the other cell");
  RunSeconds(0.2);
  ExpectNear(HintAt(), RestOf(4), "at the other rest");
}

TEST_F(HinterTest, HidingDuringTheMoveShrinksItWhereItIs) {
  hinter->ShowCrownRequireHinter(13);
  // Five of the move's twelve frames, so the hint is caught between cell and rest.
  Frames(5);
  const engine::Vec3 stopped = HintAt();
  ASSERT_GT(stopped.y, SlotPoint(SecretSlot(13)).y);
  ASSERT_LT(stopped.y, RestOf(13).y);
  const float scale = HintScale();

  LevelMapStateAction::HideCrownRequireHinterAction.Invoke();
  // Four of the nine frames that 0.15 s takes, so the shrinking must be under way but not
  // finished.
  Frames(4);
  EXPECT_LT(HintScale(), scale);
  EXPECT_GT(HintScale(), 0.0f) << "shrinks over 0.15 s";
  // Long enough for the interrupted move to have ended and bobbing to have begun, had either
  // survived the hide.
  RunSeconds(1.0);
  EXPECT_EQ(HintScale(), 0.0f);
  ExpectNear(HintAt(), stopped, "neither moved on nor bobbed");
}

TEST_F(HinterTest, UnknownSecretIndicesAndADisabledManagerShowNothing) {
  // Valid indices run from 0 to 14, so 15 is the first one past the end.
  for (int index : {-1, 15, 1000}) {
    hinter->ShowCrownRequireHinter(index);
    LevelMapStateAction::ShowCrownRequireHinterAction.Invoke(index);
  }
  RunSeconds(0.3);
  EXPECT_EQ(HintSounds(), 0);
  EXPECT_EQ(HintScale(), 0.0f);
  EXPECT_EQ(hinter->crownRequireHinterText, "");

  hinter->SetEnabled(false);
  // Index 3 is valid, so only the disabled state can keep the hint away.
  LevelMapStateAction::ShowCrownRequireHinterAction.Invoke(3);
  RunSeconds(0.3);
  EXPECT_EQ(HintSounds(), 0);
  EXPECT_EQ(HintScale(), 0.0f);
}

}  // namespace
