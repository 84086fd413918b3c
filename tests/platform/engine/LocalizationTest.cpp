/*
 * Exercises token substitution in text and a headless localization service: loading language
 * files, looking phrases up, switching, choosing a start language, notifying listeners and
 * recording calls. Fixture tests begin with three languages read from disk and rely on their load
 * order, index 0 English, 1 French, 2 Portuguese; the others build their own service so that it
 * starts empty. Loader messages pass through a log sink into a list of lines, which the file tests
 * compare with the text they expect. Language and tokens stay set inside a test, so later steps
 * depend on earlier ones, while gtest builds a new fixture for the next test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Localization.h"
#include "platform/engine/TextTokens.h"

using engine::HeadlessLocalizationService;
using engine::LanguageDetection;

namespace {

// File names are appended directly, so the trailing slash has to stay. The same string is the
// start of the expected log messages, which name a file by the path it was loaded with.
const std::string kDir = std::string(TEST_DATA_DIR) + "/engine/localization/";

// Keeps one entry per message, so a test can check how many were logged as well as what they say.
struct LogLines {
  std::vector<std::string> lines;
  // The returned function captures this object's address: the object must outlive the service that
  // holds the sink, and must not be copied or moved in the hope that the sink follows.
  engine::LogSink Sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

// English, French, Portuguese from the fixtures, in that order.
class LocalizationTest : public ::testing::Test {
 protected:
  // Calling Sink() here is valid because log is declared before service and so is already
  // constructed.
  LocalizationTest() : service(log.Sink()) {}
  void SetUp() override {
    // A failed assertion in SetUp makes gtest skip the test body, so no test runs with a shorter
    // list and shifted indices. The collected log is printed as the reason.
    for (const char* f : {"english.json", "french.json", "portuguese.json"}) ASSERT_TRUE(service.LoadLanguageFile(kDir + f)) << log.All();
  }
  // Has to stay above service: members are destroyed in reverse order, so the sink's target is
  // still alive while the service is torn down.
  LogLines log;
  HeadlessLocalizationService service;
};

}  // namespace

TEST(TextTokens, Substitution) {
  // The empty key makes "{[]}" a token with an empty name, and LOOP has a value that itself looks
  // like a token. std::less<> lets find() take the string_view without building a string.
  const std::map<std::string, std::string, std::less<>> tokens = {{"A", "1"}, {"B", "2"}, {"LOOP", "{[A]}"}, {"", "empty"}};
  // Null means the name is unknown, which leaves the token in the text as written. A found value
  // is handed out by address, so the map must outlive the lookup.
  const engine::TokenLookup lookup = [&](std::string_view name) -> const std::string* {
    auto it = tokens.find(name);
    return it == tokens.end() ? nullptr : &it->second;
  };
  // Replaced text is not scanned again: "{[LOOP]}" becomes "{[A]}" and not "1", so a value that
  // names itself cannot loop. An opening mark that meets another one before its end is plain text,
  // so "{[A {[B]}" keeps "{[A " and replaces the inner token, giving "{[A 2". Spaces count as part
  // of a name, hence "{[ A ]}" is not A.
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"no tokens", "no tokens"},
      {"{[A]}", "1"},
      {"x{[A]}y{[B]}z{[A]}", "x1y2z1"},
      {"{[A]}{[B]}", "12"},
      {"{[UNKNOWN]} stays", "{[UNKNOWN]} stays"},
      {"{[A]", "{[A]"},
      {"{[A {[B]}", "{[A 2"},
      {"]} {[A]} {[", "]} 1 {["},
      {"{[LOOP]}", "{[A]}"},
      {"{[]}", "empty"},
      {"{A} [A] {[ A ]}", "{A} [A] {[ A ]}"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::SubstituteTextTokens(c.text, lookup), c.expected) << c.text;
}

TEST_F(LocalizationTest, LanguagesComeInLoadOrderWithTheirPhrases) {
  ASSERT_EQ(service.Languages().size(), 3u);
  EXPECT_EQ(service.Languages()[1].name, "French");
  EXPECT_EQ(service.Languages()[1].cultures, (std::vector<std::string>{"fr", "fr-FR"}));

  service.SetCurrentLanguage("French");
  service.SetToken("THIS_ACTION_CONUTS", "7");
  // The phrase holds two tokens and one is set so far. Reading the same phrase again after the
  // second is set gives the full text, so substitution has to happen with the tokens of the
  // moment.
  EXPECT_EQ(service.GetTranslation("Moves"), "Coups : 7 / {[STANDARD_ACTION_COUNTS]}") << "an unset token stays as written";
  service.SetToken("STANDARD_ACTION_COUNTS", "9");
  EXPECT_EQ(service.GetTranslation("Moves"), "Coups : 7 / 9");
  EXPECT_EQ(service.GetTranslation("Achieved"), "Accompli");

  // There is no fallback to another language: under French the phrase is absent and reads as an
  // empty string, neither the English text nor the key.
  EXPECT_FALSE(service.HasTranslation("NotificationTitle")) << "only the English file has it";
  EXPECT_EQ(service.GetTranslation("NotificationTitle"), "");
  service.SetCurrentLanguage("English");
  EXPECT_TRUE(service.HasTranslation("NotificationTitle"));
  EXPECT_EQ(service.GetTranslation("NotificationTitle"), "Back to the dungeon?");
}

TEST_F(LocalizationTest, LoadingALanguageAgainMergesIt) {
  // The name decides which entry is extended. The list stays at three, the new culture goes after
  // the old ones, "Achieved" is overwritten, and "Moves", which the new text lacks, keeps its
  // phrase.
  ASSERT_TRUE(service.LoadLanguageText(R"({"name": "French", "cultures": ["fr-CA"], "phrases": {"Achieved": "Fait"}})", "extra"));
  ASSERT_EQ(service.Languages().size(), 3u);
  EXPECT_EQ(service.Languages()[1].cultures, (std::vector<std::string>{"fr", "fr-FR", "fr-CA"}));
  EXPECT_EQ(*service.FindPhrase("French", "Achieved"), "Fait");
  EXPECT_NE(service.FindPhrase("French", "Moves"), nullptr);
}

TEST(LocalizationFiles, SyntaxErrorNamesTheFileAndTheByte) {
  LogLines log;
  HeadlessLocalizationService service(log.Sink());
  EXPECT_FALSE(service.LoadLanguageFile(kDir + "broken_syntax.json"));
  EXPECT_TRUE(service.Languages().empty());
  ASSERT_EQ(log.lines.size(), 1u);
  // rfind with position 0 can match at the very start and nowhere else, so this is a starts-with
  // test. The parser's own wording after the byte offset is left open except for the line and
  // column.
  EXPECT_EQ(log.lines[0].rfind(kDir + "broken_syntax.json: byte 84: ", 0), 0u) << log.lines[0];
  EXPECT_NE(log.lines[0].find("line 5, column 19"), std::string::npos) << log.lines[0];
}

TEST(LocalizationFiles, BadEntriesAreNamedAndSkipped) {
  LogLines log;
  HeadlessLocalizationService service(log.Sink());
  // False here does not mean that nothing was loaded: it reports that entries were rejected, while
  // the language and its good entries stay in the service.
  EXPECT_FALSE(service.LoadLanguageFile(kDir + "bad_entries.json"));
  const std::string file = kDir + "bad_entries.json: ";
  // Paths are in JSON Pointer form: indices count from 0, and "~1" stands for a slash within a
  // key, so "a~1b" is the key "a/b". Comparing the whole vector fixes the order and number of
  // messages too.
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           file + "/cultures/1: expected a string; skipped",
                           file + "/phrase: unknown member; ignored",
                           file + "/phrases/Moves: expected a string, found number; skipped",
                           file + "/phrases/a~1b: expected a string, found array; skipped",
                       }));
  ASSERT_EQ(service.Languages().size(), 1u);
  EXPECT_EQ(service.Languages()[0].cultures, (std::vector<std::string>{"es", "es-ES"}));
  service.SetCurrentLanguage("Spanish");
  EXPECT_EQ(service.GetTranslation("Achieved"), "Logrado") << "the good entries are kept";
}

TEST(LocalizationFiles, UnusableFiles) {
  // Without a usable name there is nothing to file the phrases under, so a missing, empty or
  // non-string name rejects the whole text with a single message.
  struct Case {
    const char* text;
    const char* logged;
  } cases[] = {
      {"[]", "src: /: expected an object, found array"},
      {R"({"phrases": {}})", "src: /name: expected the language's name as a non-empty string"},
      {R"({"name": ""})", "src: /name: expected the language's name as a non-empty string"},
      {R"({"name": 3})", "src: /name: expected the language's name as a non-empty string"},
  };
  for (const auto& c : cases) {
    LogLines log;
    HeadlessLocalizationService service(log.Sink());
    EXPECT_FALSE(service.LoadLanguageText(c.text, "src"));
    EXPECT_TRUE(service.Languages().empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{c.logged});
  }
  LogLines log;
  HeadlessLocalizationService service(log.Sink());
  EXPECT_FALSE(service.LoadLanguageFile(kDir + "no_such_file.json"));
  EXPECT_EQ(log.lines, std::vector<std::string>{kDir + "no_such_file.json: cannot be read: no such file"});
}

TEST_F(LocalizationTest, SwitchingByStepAndByIndex) {
  // Next and Previous stand for the overload with one flag, which wraps round the ends and reports
  // nothing. The other four pass a loop flag and get the outcome back through a reference.
  enum Op { Next, Previous, NextNoLoop, PreviousNoLoop, NextLoop, PreviousLoop };
  struct Case {
    int from;
    Op op;
    int to;
    bool switched;
  } cases[] = {
      {0, Next, 1, true},           {2, Next, 0, true},           {0, Previous, 2, true},
      {1, Previous, 0, true},       {1, NextNoLoop, 2, true},     {2, NextNoLoop, 2, false},
      {0, PreviousNoLoop, 0, false}, {1, PreviousNoLoop, 0, true}, {2, NextLoop, 0, true},
      {0, PreviousLoop, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " op " + std::to_string(c.op));
    // An int argument selects the overload that takes an index, whereas the bool literals below
    // select the stepping ones. Changing the type of from would silently call the other.
    service.SwitchLanguage(c.from);
    ASSERT_EQ(service.GetCurrentLanguageIndex(), c.from);
    // Starts as the opposite of the expected value, so a call that forgets to write its result
    // fails the check. The one-flag cases set it to true by hand, which fits since each of them
    // expects a move.
    bool switched = !c.switched;
    switch (c.op) {
      case Next: service.SwitchLanguage(true); switched = true; break;
      case Previous: service.SwitchLanguage(false); switched = true; break;
      case NextNoLoop: service.SwitchLanguage(true, false, switched); break;
      case PreviousNoLoop: service.SwitchLanguage(false, false, switched); break;
      case NextLoop: service.SwitchLanguage(true, true, switched); break;
      case PreviousLoop: service.SwitchLanguage(false, true, switched); break;
    }
    EXPECT_EQ(service.GetCurrentLanguageIndex(), c.to);
    EXPECT_EQ(switched, c.switched);
  }
  service.SwitchLanguage(1);
  // With three languages, 3 is one past the end. Both this and -1 must leave index 1 in place.
  service.SwitchLanguage(3);
  service.SwitchLanguage(-1);
  EXPECT_EQ(service.CurrentLanguage(), "French") << "out-of-range indices change nothing";
}

TEST_F(LocalizationTest, LanguageOutsideTheListReadsIndexZeroAndDoesNotStep) {
  // A name that is not in the list is still accepted as the current language. Index 0 then does
  // not mean English, and a step counted from it would wrongly land on French.
  service.SetCurrentLanguage("Klingon");
  EXPECT_EQ(service.GetCurrentLanguageIndex(), 0);
  bool switched = true;
  service.SwitchLanguage(true, true, switched);
  service.SwitchLanguage(true);
  EXPECT_FALSE(switched);
  EXPECT_EQ(service.CurrentLanguage(), "Klingon");
}

TEST(LocalizationSwitching, OneLanguageNeverSteps) {
  HeadlessLocalizationService service;
  service.AddLanguage({"English", {}});
  service.StartLanguage();
  bool switched = true;
  // Looping with one language would arrive back at the same one, which has to be reported as no
  // switch. The flag starts as true to show that the call writes it.
  service.SwitchLanguage(true, true, switched);
  EXPECT_FALSE(switched);
  service.SwitchLanguage(false);
  EXPECT_EQ(service.CurrentLanguage(), "English");
}

TEST_F(LocalizationTest, RefreshAndLanguageChangeNotifications) {
  std::vector<std::string> seen;
  // Reading a phrase inside the handler shows that the new language is already in force when the
  // refresh arrives.
  service.OnRefresh().Subscribe([&] { seen.push_back("refresh " + service.GetTranslation("Achieved")); });
  service.OnLanguageChanged().Subscribe([&](const std::string& name) { seen.push_back("language " + name); });

  // The first call gives the language event and then a refresh, the second gives nothing. Setting
  // T to 1 and then to 2 gives one refresh each, the repeated 1 none, and ForceRefresh the last,
  // four refreshes in all.
  service.SetCurrentLanguage("French");
  service.SetCurrentLanguage("French");
  service.SetToken("T", "1");
  service.SetToken("T", "1");
  service.SetToken("T", "2");
  service.ForceRefresh();
  EXPECT_EQ(seen, (std::vector<std::string>{"language French", "refresh Accompli", "refresh Accompli", "refresh Accompli",
                                            "refresh Accompli"}))
      << "a token set to the value it has, or the language it is, refreshes nothing";
  EXPECT_EQ(service.GetToken("T"), "2");
  EXPECT_TRUE(service.HasToken("T"));
  EXPECT_FALSE(service.HasToken("U"));
}

TEST_F(LocalizationTest, StartLanguageChoosesStoredThenDetectedThenDefaultThenFirst) {
  // Each row makes the earlier choices fail to reach the next. "Klingon" is not loaded, so the
  // culture decides; "de-DE" matches no language, so the default decides; "German" is not loaded
  // either, so the first language is taken.
  struct Case {
    const char* stored;
    LanguageDetection detection;
    const char* culture;
    const char* defaultLanguage;
    const char* expected;
  } cases[] = {
      {"French", LanguageDetection::CurrentCulture, "pt-BR", "English", "French"},
      {"Klingon", LanguageDetection::CurrentCulture, "pt_BR", "English", "Portuguese"},
      {"", LanguageDetection::CurrentCulture, "FR-fr", "English", "French"},
      {"", LanguageDetection::CurrentUICulture, "fr-FR", "Portuguese", "Portuguese"},
      {"", LanguageDetection::None, "fr-FR", "Portuguese", "Portuguese"},
      {"", LanguageDetection::CurrentCulture, "de-DE", "French", "French"},
      {"", LanguageDetection::None, "", "German", "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("stored ") + c.stored + ", culture " + c.culture);
    HeadlessLocalizationService s;
    for (const auto& lang : service.Languages()) s.AddLanguage(lang);
    s.SetDetection(c.detection);
    // The culture goes into the middle member alone. The CurrentUICulture row has fr-FR there and
    // still expects its default, so that mode must not read this member.
    s.SetPlatformLocale({"", c.culture, ""});
    s.SetDefaultLanguage(c.defaultLanguage);
    s.StartLanguage(c.stored);
    EXPECT_EQ(s.CurrentLanguage(), c.expected);
  }
}

TEST_F(LocalizationTest, CultureMatching) {
  // Case and the choice of hyphen or underscore do not matter, and a language's name works as well
  // as a code. An empty result means no match, which is also the answer for a lone "-".
  struct Case {
    const char* culture;
    const char* expected;
  } cases[] = {
      {"en-GB", "English"}, {"EN_us", "English"}, {"pt-BR", "Portuguese"}, {"french", "French"},
      {"de", ""},           {"", ""},             {"-", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(service.FindLanguageForCulture(c.culture), c.expected) << c.culture;
}

TEST_F(LocalizationTest, HeadlessRecordsWhatWasAsked) {
  bool switched = false;
  service.SetToken("CROWN_SPRITE", "<sprite=4>");
  service.SwitchLanguage(2);
  service.SwitchLanguage(true, false, switched);
  service.ForceRefresh();
  // The three files loaded in SetUp do not appear in the record, so the indices below count from
  // the first call of this test.
  EXPECT_EQ(service.Calls().Ops(), (std::vector<std::string>{"SetToken", "SwitchLanguage", "SwitchLanguage", "ForceRefresh"}));
  EXPECT_EQ(service.Calls().Calls()[0], (engine::ServiceCall{"SetToken", "CROWN_SPRITE", "<sprite=4>", 0, 0}));
  // The two flags are recorded as a word. Portuguese is the last language, so this step without
  // looping goes nowhere and is recorded all the same.
  EXPECT_EQ(service.Calls().Calls()[2].name, "next-noloop");
}
