// The dialogue's typewriter on its own: the wait before each character, line breaks that cost no
// time, the speed multiplier, skipping, and what the text shows while it types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Text.h"
#include "screens/CustomTextAnimatorPlayer.h"

namespace {

constexpr double kWait = CustomTextAnimatorPlayer::kCharacterSeconds;

struct Typed {
  CustomTextAnimatorPlayer player;
  engine::Text text;
  std::vector<std::string> events;
  Typed() {
    player.SetTarget(&text);
    player.OnTypewriterStart.Subscribe([this] { events.push_back("start"); });
    player.OnTextShowed.Subscribe([this] { events.push_back("showed"); });
    player.OnCharacterVisible.Subscribe([this](std::string_view c) { events.emplace_back(c); });
  }
};

TEST(Typewriter, EachCharacterWaitsItsTurnAndLineBreaksCostNothing) {
  Typed t;
  t.player.ShowText("ab\ncd");
  EXPECT_EQ(t.text.visibleCharacters, 0);
  t.player.Tick(kWait * 0.5);
  EXPECT_EQ(t.player.VisibleCharacters(), 0u);
  t.player.Tick(kWait * 0.5);
  EXPECT_EQ(t.player.VisibleCharacters(), 1u);
  t.player.Tick(kWait);
  EXPECT_EQ(t.player.VisibleCharacters(), 2u);
  // The line feed takes its turn; the character after it shows with it.
  t.player.Tick(kWait);
  EXPECT_EQ(t.player.VisibleCharacters(), 4u);
  EXPECT_EQ(t.text.visibleCharacters, 4);
  EXPECT_TRUE(t.player.IsTyping());
  t.player.Tick(kWait);
  EXPECT_FALSE(t.player.IsTyping());
  EXPECT_EQ(t.text.visibleCharacters, -1) << "a complete page shows all";
  EXPECT_EQ(t.events, (std::vector<std::string>{"start", "a", "b", "c", "d", "showed"}));
}

TEST(Typewriter, TheSpeedMultiplierStretchesTheWaitAndASkipShowsTheRest) {
  Typed t;
  t.player.SetTypewriterSpeed(0.4);
  t.player.ShowText("日本語の文");
  t.player.Tick(kWait);
  EXPECT_EQ(t.player.VisibleCharacters(), 0u);
  t.player.Tick(kWait / 0.4 - kWait);
  EXPECT_EQ(t.player.VisibleCharacters(), 1u);
  t.player.SkipTypewriter();
  EXPECT_FALSE(t.player.IsTyping());
  EXPECT_EQ(t.text.visibleCharacters, -1);
  EXPECT_EQ(t.events.back(), "showed");
  t.player.SkipTypewriter();  // nothing left to skip: no second notice
  EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "showed"), 1);
  // A long frame reveals several characters at once.
  t.player.SetTypewriterSpeed(1.0);
  t.player.ShowText("abcdef");
  t.player.Tick(kWait * 3.5);
  EXPECT_EQ(t.player.VisibleCharacters(), 3u);
}

TEST(Typewriter, AnEmptyPageIsShownAtOnce) {
  Typed t;
  t.player.ShowText("");
  EXPECT_FALSE(t.player.IsTyping());
  EXPECT_EQ(t.events, (std::vector<std::string>{"showed"}));
}

}  // namespace
