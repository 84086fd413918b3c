#pragma once
// The localization service: an ordered list of languages, phrases by key per language, text
// tokens ({[NAME]}, see TextTokens.h) and a refresh event that translated texts listen to.
//
// The current language is one name; it may be a name outside the list (then its index reads 0 and
// stepping does nothing). Storing the choice is the game's business: it listens to
// OnLanguageChanged, and passes the stored name to StartLanguage.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/ServiceCall.h"
#include "platform/engine/ServiceLog.h"

namespace engine {

struct Language {
  std::string name;
  std::vector<std::string> cultures;  // e.g. "en", "en-US"; matched without regard to case or '-' vs '_'
};

enum class LanguageDetection { None, SystemLanguage, CurrentCulture, CurrentUICulture };

// What the platform reports; empty where it does not know.
struct PlatformLocale {
  std::string systemLanguage;  // a language name, e.g. "English"
  std::string culture;         // e.g. "en-US"
  std::string uiCulture;
};

class LocalizationService {
 public:
  explicit LocalizationService(LogSink logger = {});
  LocalizationService(const LocalizationService&) = delete;
  LocalizationService& operator=(const LocalizationService&) = delete;
  virtual ~LocalizationService() = default;

  // Languages. Adding a language already listed merges its cultures and keeps its place.
  void AddLanguage(Language language);
  const std::vector<Language>& Languages() const { return languages_; }
  int FindLanguage(std::string_view name) const;  // -1 when not listed
  // The listed language whose name or a culture matches; a region ("pt-BR") falls back to its
  // language part ("pt"). Empty when none.
  std::string FindLanguageForCulture(std::string_view culture) const;

  void SetDefaultLanguage(std::string_view name) { defaultLanguage_ = name; }
  const std::string& DefaultLanguage() const { return defaultLanguage_; }
  void SetDetection(LanguageDetection detection) { detection_ = detection; }
  LanguageDetection Detection() const { return detection_; }
  // Chooses the language at start: the stored name if it is listed, else the detected one, else
  // the default if listed, else the first of the list.
  void StartLanguage(std::string_view storedName = {});

  const std::string& CurrentLanguage() const { return current_; }
  // A different name raises OnLanguageChanged and refreshes every text; returns whether it changed.
  bool SetCurrentLanguage(std::string_view name);
  int GetCurrentLanguageIndex() const;
  // Out-of-range indices do nothing.
  void SwitchLanguage(int index);
  // Steps with wrap-around; nothing with fewer than two languages or a current language outside the list.
  void SwitchLanguage(bool toNext);
  void SwitchLanguage(bool toNext, bool isLoop, bool& hasSwitched);

  // Phrases.
  void SetPhrase(std::string_view language, std::string_view key, std::string_view text);
  // Loads one language file (format in LanguageFile.h), adding the language at the end of the list
  // if new. Problems are logged naming the file and the place; false if there were any (the good
  // entries are still taken).
  bool LoadLanguageFile(const std::filesystem::path& path);
  bool LoadLanguageText(std::string_view json, std::string_view source);
  // Whether the current language has the key; GetTranslation gives "" when it does not.
  bool HasTranslation(std::string_view key) const;
  std::string GetTranslation(std::string_view key) const;
  // The raw phrase of any language, tokens not substituted; nullptr when missing.
  const std::string* FindPhrase(std::string_view language, std::string_view key) const;

  // Tokens. Creating a token or changing its value refreshes the texts.
  void SetToken(std::string_view name, std::string_view value);
  bool HasToken(std::string_view name) const;
  std::string GetToken(std::string_view name) const;
  std::string SubstituteTokens(std::string_view text) const;

  // Raised after the language or a token changed, and by ForceRefresh.
  Event<>& OnRefresh() { return refresh_; }
  Event<const std::string&>& OnLanguageChanged() { return languageChanged_; }
  void ForceRefresh();

 protected:
  virtual PlatformLocale QueryPlatformLocale() const { return {}; }
  // Hook for implementations that keep a record of what was asked.
  virtual void Record(std::string_view /*op*/, std::string_view /*name*/, std::string_view /*text*/, double /*value*/) {}

 private:
  using PhraseTable = std::map<std::string, std::string, std::less<>>;
  std::string DetectLanguage() const;
  bool ChangeLanguage(std::string_view name);
  void Refresh();

  LogSink logger_;
  std::vector<Language> languages_;
  std::map<std::string, PhraseTable, std::less<>> phrases_;
  std::map<std::string, std::string, std::less<>> tokens_;
  std::string current_;
  std::string defaultLanguage_;
  LanguageDetection detection_ = LanguageDetection::None;
  Event<> refresh_;
  Event<const std::string&> languageChanged_;
};

// Takes the platform's locale from SetPlatformLocale and records calls.
// Recorded: "SetCurrentLanguage" (name), "SwitchLanguage" (value = index, or name = "next",
// "previous", "next-noloop", "previous-noloop"), "SetToken" (name, text = value), "ForceRefresh".
class HeadlessLocalizationService : public LocalizationService {
 public:
  explicit HeadlessLocalizationService(LogSink logger = {}) : LocalizationService(std::move(logger)) {}
  void SetPlatformLocale(PlatformLocale locale) { locale_ = std::move(locale); }
  const CallLog& Calls() const { return calls_; }
  CallLog& Calls() { return calls_; }

 protected:
  PlatformLocale QueryPlatformLocale() const override { return locale_; }
  void Record(std::string_view op, std::string_view name, std::string_view text, double value) override {
    calls_.Add(op, name, text, value);
  }

 private:
  PlatformLocale locale_;
  CallLog calls_;
};

}  // namespace engine
