/*
 * Checks the front end's handling of text and time with literal inputs, without opening a window
 * or waiting on a clock. Command lines and input scripts are parsed into plain results that carry
 * a list of errors, and frame deadlines are computed from numbers passed in.
 */
#include <gtest/gtest.h>

#include "platform/sdl/CommandLine.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrontEndScript.h"

TEST(DungeonCommandLine, ReadsEveryOption) {
  // The list starts at the first option, without a program name. It also meets the two
  // dependencies tested below: --at-frame needs --screenshot, and --turn-loop needs --level.
  const auto r = sdl::ParseCommandLine({"--screenshot", "a.png", "--at-frame", "30", "--save-dir", "/tmp/s",
                                        "--windowed", "800x450", "--headless", "--input-script", "in.txt",
                                        "--frames", "90", "--renderer", "software", "--level", "l.txt",
                                        "--turn-loop", "loop.json"});
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  const sdl::CommandLine& o = r.options;
  EXPECT_EQ(o.screenshotFile, "a.png");
  EXPECT_EQ(o.screenshotFrame, 30);
  EXPECT_EQ(o.saveDir, "/tmp/s");
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(o.windowed, (sdl::PixelSize{800, 450}));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.inputScript, "in.txt");
  EXPECT_EQ(o.maxFrames, 90);
  EXPECT_EQ(o.renderer, "software");
  EXPECT_EQ(o.level, "l.txt");
  EXPECT_EQ(o.turnLoop, "loop.json");
}

TEST(DungeonCommandLine, ReportsEachBadArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A size needs two non-zero numbers with nothing after them, so 0x10 and 8x9y both fail.
  const Case cases[] = {
      {{"--windowed", "800"}, "--windowed 800: expected WIDTHxHEIGHT"},
      {{"--windowed", "0x10"}, "--windowed 0x10: expected WIDTHxHEIGHT"},
      {{"--windowed", "8x9y"}, "--windowed 8x9y: expected WIDTHxHEIGHT"},
      {{"--screenshot", "a.png", "--at-frame", "-3"}, "--at-frame -3: expected a whole number"},
      {{"--at-frame", "5"}, "--at-frame: needs --screenshot FILE"},
      {{"--save-dir"}, "--save-dir: needs a value"},
      {{"--renderer", "gpu"}, "--renderer gpu: expected auto, software or accelerated"},
      {{"--bogus"}, "--bogus: unknown option"},
      {{"--turn-loop", "loop.json"}, "--turn-loop: needs --level FILE"},
  };
  for (const Case& c : cases) {
    const auto r = sdl::ParseCommandLine(c.args);
    ASSERT_FALSE(r.errors.empty()) << c.error;
    EXPECT_EQ(r.errors.front().rfind(c.error, 0), 0u) << "got " << r.errors.front();
  }
}

TEST(DungeonCommandLine, AScreenshotWithoutAFrameIsTakenAtTheFirstFrame) {
  EXPECT_EQ(sdl::ParseCommandLine({"--screenshot", "a.png"}).options.screenshotFrame, 0);
}

TEST(FramePacer, KeepsTheBeatUnlessAWholeFrameLate) {
  // The arguments are the previous deadline, the current time and the period. At 1040 the next
  // beat, 1100, is still ahead and is kept. At 1250 it has long passed, so the beat restarts from
  // now: 1250 + 100 = 1350.
  constexpr std::uint64_t period = 100;
  EXPECT_EQ(sdl::FramePacer::NextDeadline(1000, 1000, period), 1100u) << "on time";
  EXPECT_EQ(sdl::FramePacer::NextDeadline(1000, 1040, period), 1100u) << "a little late: same beat";
  EXPECT_EQ(sdl::FramePacer::NextDeadline(1000, 1250, period), 1350u) << "far behind: no burst of catch-up frames";
}

TEST(FrontEndScript, TakesOutScreenshotsAndQuitKeepingLineNumbers) {
  const auto s = sdl::SplitInputScript(
      "; start\n"
      "10 press Horizontal 1\n"
      "40 screenshot out/my shot.png ; after the move\n"
      "20 screenshot first.png\n"
      "90 quit\n",
      "in.txt");
  ASSERT_TRUE(s.errors.empty()) << s.errors.front();
  // Each line taken out leaves an empty one behind, so the text still has five lines and later
  // errors in it name the right line.
  EXPECT_EQ(s.inputText, "; start\n10 press Horizontal 1\n\n\n\n");
  ASSERT_EQ(s.commands.size(), 3u);
  // Commands come back ordered by frame, not by position: frame 20 was written after frame 40.
  // Each keeps its source line, and a file name may contain spaces but ends before the comment.
  EXPECT_EQ(s.commands[0].frame, 20u);
  EXPECT_EQ(s.commands[0].file, "first.png");
  EXPECT_EQ(s.commands[1].frame, 40u);
  EXPECT_EQ(s.commands[1].file, "out/my shot.png");
  EXPECT_EQ(s.commands[1].line, 3);
  EXPECT_EQ(s.commands[2].kind, sdl::FrontEndCommand::Kind::Quit);
}

TEST(FrontEndScript, BadLinesAreNamed) {
  const auto s = sdl::SplitInputScript("x screenshot a.png\n5 screenshot\n6 quit now\n", "in.txt");
  // Errors come in line order, one for each bad line, and a bad line yields no command even when
  // part of it is valid.
  EXPECT_EQ(s.errors, (std::vector<std::string>{"in.txt:1: 'x' is not a frame number",
                                                "in.txt:2: screenshot needs a file name",
                                                "in.txt:3: quit takes nothing after it"}));
  EXPECT_TRUE(s.commands.empty());
}
