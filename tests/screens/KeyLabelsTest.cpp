// The key labels the screens show, from the bindings file as the player may have edited it.
#include <gtest/gtest.h>

#include "platform/engine/Localization.h"
#include "screens/KeyLabels.h"

namespace {

TEST(KeyLabels, TheFirstKeyAndPadButtonOfEachActionWithShortNames) {
  // One input covers lists, objects, an action with no bindings, wrong types and a comment ahead
  // of the JSON.
  const KeyLabels::Labels l = KeyLabels::Parse(R"(// comments are allowed
    { "actions": {
        "Back": { "keys": ["Escape"], "buttons": ["b"] },
        "Undo": { "keys": ["Backspace", "Z"], "buttons": ["x"] },
        "Vertical": { "keys": { "W": 1, "Up": 1 }, "axes": { "lefty": -1 } },
        "SwitchNext": { "keys": ["E"], "buttons": ["rightshoulder"] },
        "Info": {},
        "Odd": { "keys": [3, "F1"] },
        "Broken": 5 } })");
  EXPECT_EQ(l.keys.at("Back"), "Esc");
  EXPECT_EQ(l.pads.at("Back"), "B");
  EXPECT_EQ(l.keys.at("Undo"), "Bksp") << "the player's order: the first key named";
  EXPECT_EQ(l.keys.at("Vertical"), "W") << "objects keep the file's order";
  // An axis is not a button, so lefty gives no pad label; the entry is absent, not an empty
  // string.
  EXPECT_EQ(l.pads.count("Vertical"), 0u);
  EXPECT_EQ(l.pads.at("SwitchNext"), "RB");
  EXPECT_EQ(l.keys.count("Info"), 0u) << "unbound";
  // The number 3 can't name a key, so it is passed over and the next entry gives the label.
  EXPECT_EQ(l.keys.at("Odd"), "F1");
  EXPECT_EQ(l.keys.count("Broken"), 0u);

  // Empty text, JSON that breaks off, a list at the top and actions that aren't an object must all
  // give empty maps, with no exception.
  for (const char* bad : {"", "{", "[1, 2]", R"({"actions": 3})"}) {
    SCOPED_TRACE(bad);
    const KeyLabels::Labels none = KeyLabels::Parse(bad);
    EXPECT_TRUE(none.keys.empty());
    EXPECT_TRUE(none.pads.empty());
  }
  EXPECT_TRUE(KeyLabels::Load("/nonexistent/bindings.json").keys.empty());
}

TEST(KeyLabels, PublishedAsTokensAndTheShippedFileLabelsTheScreensKeys) {
  engine::LocalizationService l;
  KeyLabels::Publish(l, KeyLabels::Load(KeyLabels::DefaultBindingsPath()));
  // Each label becomes a token named KEY_ or PAD_ followed by the action.
  EXPECT_EQ(l.SubstituteTokens("{[KEY_Options]} {[PAD_Options]}"), "O Start");
  EXPECT_EQ(l.SubstituteTokens("{[KEY_StopReplay]} {[KEY_Back]} {[KEY_Select]}"), "X Esc Enter");
  // Z here but Bksp in the test above: the label follows whichever key the file names first.
  EXPECT_EQ(l.SubstituteTokens("{[KEY_Undo]} {[PAD_Undo]}"), "Z X");
}

}  // namespace
