/*
 * Checks which string a text element shows: the phrase for its key in the current language, or its
 * own words if there is no such phrase, with tokens filled in either way.
 */
#include <gtest/gtest.h>

#include "platform/engine/Localization.h"
#include "platform/engine/ShownTexts.h"
#include "platform/engine/Text.h"

namespace {

// Languages are numbered in the order they are loaded, so 0 is English and 1 is French. The token
// N starts as "3".
class ShownTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(l.LoadLanguageText(R"({"name": "English", "cultures": ["en"], "phrases": {"Moves": "Moves {[N]}"}})", "en"));
    ASSERT_TRUE(l.LoadLanguageText(R"({"name": "French", "cultures": ["fr"], "phrases": {"Moves": "Coups {[N]}"}})", "fr"));
    l.SwitchLanguage(0);
    l.SetToken("N", "3");
  }
  engine::HeadlessLocalizationService l;
};

// The same ShownTexts object is asked again after each change, so a kept string that was not
// renewed would show up as an old number or language.
TEST_F(ShownTextsTest, PhraseOrOwnWordsWithTokensFollowingEveryChange) {
  engine::ShownTexts shown(l);
  engine::Text keyed;
  keyed.text = "fallback";
  keyed.translationKey = "Moves";
  engine::Text plain;
  plain.text = "{[N]} left";
  engine::Text unknownKey;
  unknownKey.text = "own {[N]}";
  unknownKey.translationKey = "NoSuchKey";

  EXPECT_EQ(shown.Of(keyed), "Moves 3");
  EXPECT_EQ(shown.Of(plain), "3 left");
  EXPECT_EQ(shown.Of(unknownKey), "own 3");

  l.SetToken("N", "4");
  EXPECT_EQ(shown.Of(keyed), "Moves 4");
  EXPECT_EQ(shown.Of(plain), "4 left");

  l.SwitchLanguage(1);
  EXPECT_EQ(shown.Of(keyed), "Coups 4");

  // The text is edited directly, with no call to announce it, so Of has to notice the change by
  // itself.
  plain.text = "{[N]} to go";
  EXPECT_EQ(shown.Of(plain), "4 to go");
  keyed.translationKey.clear();
  EXPECT_EQ(shown.Of(keyed), "fallback");
}

TEST_F(ShownTextsTest, ASteadyTextGivesTheSameKeptString) {
  engine::ShownTexts shown(l);
  engine::Text t;
  t.translationKey = "Moves";
  const std::string* first = &shown.Of(t);
  // Comparing addresses rather than contents proves that an unchanged text is not built anew for
  // each call.
  EXPECT_EQ(&shown.Of(t), first);
  EXPECT_EQ(*first, "Moves 3");
}

}  // namespace
