/*
 * Keeps the language list, the phrase tables and the tokens, and tells listeners when shown text
 * may have changed. Changes of language by name, index, step or at start all meet in
 * ChangeLanguage, which sets current_ and then raises the events. GetTranslation reads the table
 * of current_ and fills in tokens at that moment, so stored phrases keep their tokens and a new
 * token value needs only a refresh. Public switching and token setting go to Record before
 * anything is checked, so calls without effect are recorded too.
 */
#include "platform/engine/Localization.h"

#include "platform/engine/MessageCap.h"
#include "platform/engine/TextFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/LanguageFile.h"
#include "platform/engine/TextTokens.h"

namespace engine {

namespace {

// Lower case with '_' read as '-', so "en_US", "EN-us" and "en-US" are one culture.
std::string NormalCulture(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '_') c = '-';
    // Only A to Z are folded; other bytes, those of UTF-8 sequences included, pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

LocalizationService::LocalizationService(LogSink logger) : logger_(OrStderr(std::move(logger))) {}

void LocalizationService::AddLanguage(Language language) {
  if (language.name.empty()) return;
  const int i = FindLanguage(language.name);
  if (i < 0) {
    languages_.push_back(std::move(language));
    return;
  }
  // An existing entry is extended in place, so the indices used by SwitchLanguage stay valid.
  // Cultures are compared exactly here, so en-US and en_us would both be kept.
  auto& cultures = languages_[static_cast<std::size_t>(i)].cultures;
  for (auto& c : language.cultures) {
    if (std::find(cultures.begin(), cultures.end(), c) == cultures.end()) cultures.push_back(std::move(c));
  }
}

int LocalizationService::FindLanguage(std::string_view name) const {
  for (std::size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The full culture is tried against every language before the shortened one, so an exact match
// late in the list beats a language-only match early in it. Within a pass the first listed
// language wins. For pt-BR the keys tried are pt-br, then pt.
std::string LocalizationService::FindLanguageForCulture(std::string_view culture) const {
  const std::string wanted = NormalCulture(culture);
  if (wanted.empty()) return {};
  auto matches = [this](const std::string& key) -> const Language* {
    for (const auto& lang : languages_) {
      if (NormalCulture(lang.name) == key) return &lang;
      for (const auto& c : lang.cultures) {
        if (NormalCulture(c) == key) return &lang;
      }
    }
    return nullptr;
  };
  if (const Language* l = matches(wanted)) return l->name;
  const std::size_t dash = wanted.find('-');
  // The cut is at the first dash, so zh-Hans-CN falls back to zh. A leading dash is refused
  // because it would leave an empty key.
  if (dash != std::string::npos && dash > 0) {
    if (const Language* l = matches(wanted.substr(0, dash))) return l->name;
  }
  return {};
}

std::string LocalizationService::DetectLanguage() const {
  const PlatformLocale locale = QueryPlatformLocale();
  switch (detection_) {
    case LanguageDetection::None: return {};
    case LanguageDetection::SystemLanguage: return FindLanguageForCulture(locale.systemLanguage);
    case LanguageDetection::CurrentCulture: return FindLanguageForCulture(locale.culture);
    case LanguageDetection::CurrentUICulture: return FindLanguageForCulture(locale.uiCulture);
  }
  return {};
}

// Each step runs only while chosen is still empty. With an empty list chosen stays empty, and
// ChangeLanguage then does nothing if no language was set before. The call is not recorded, as it
// goes straight to ChangeLanguage.
void LocalizationService::StartLanguage(std::string_view storedName) {
  std::string chosen;
  if (!storedName.empty() && FindLanguage(storedName) >= 0) chosen = storedName;
  if (chosen.empty()) chosen = DetectLanguage();
  if (chosen.empty() && FindLanguage(defaultLanguage_) >= 0) chosen = defaultLanguage_;
  if (chosen.empty() && !languages_.empty()) chosen = languages_.front().name;
  ChangeLanguage(chosen);
}

bool LocalizationService::SetCurrentLanguage(std::string_view name) {
  Record("SetCurrentLanguage", name, {}, 0);
  return ChangeLanguage(name);
}

// Accepts names outside the list. The order matters: current_ is set first so that listeners
// already read the new language, and OnLanguageChanged comes before the refresh.
bool LocalizationService::ChangeLanguage(std::string_view name) {
  if (name == current_) return false;
  current_ = name;
  languageChanged_.Invoke(current_);
  Refresh();
  return true;
}

int LocalizationService::GetCurrentLanguageIndex() const {
  const int i = FindLanguage(current_);
  return i < 0 ? 0 : i;
}

void LocalizationService::SwitchLanguage(int index) {
  Record("SwitchLanguage", {}, {}, index);
  if (index < 0 || index >= static_cast<int>(languages_.size())) return;
  ChangeLanguage(languages_[static_cast<std::size_t>(index)].name);
}

void LocalizationService::SwitchLanguage(bool toNext) {
  Record("SwitchLanguage", toNext ? "next" : "previous", {}, 0);
  const int n = static_cast<int>(languages_.size());
  const int p = FindLanguage(current_);
  if (n < 2 || p < 0) return;
  // Adding n before subtracting keeps the left side of the remainder from going negative: with
  // three languages, stepping back from 0 gives (0 + 3 - 1) % 3 = 2.
  const int next = toNext ? (p + 1) % n : (p + n - 1) % n;
  ChangeLanguage(languages_[static_cast<std::size_t>(next)].name);
}

void LocalizationService::SwitchLanguage(bool toNext, bool isLoop, bool& hasSwitched) {
  Record("SwitchLanguage", std::string(toNext ? "next" : "previous") + (isLoop ? "" : "-noloop"), {}, 0);
  hasSwitched = false;
  const int n = static_cast<int>(languages_.size());
  const int p = FindLanguage(current_);
  if (n < 2 || p < 0) return;
  // Stays -1 when the step would leave the list and looping is off; hasSwitched is then left
  // false.
  int target = -1;
  if (toNext) {
    target = p + 1 < n ? p + 1 : (isLoop ? 0 : -1);
  } else {
    target = p >= 1 ? p - 1 : (isLoop ? n - 1 : -1);
  }
  if (target < 0) return;
  hasSwitched = true;
  ChangeLanguage(languages_[static_cast<std::size_t>(target)].name);
}

// Neither adds the language to the list nor refreshes the texts; a caller changing the current
// language's phrases has to call ForceRefresh itself.
void LocalizationService::SetPhrase(std::string_view language, std::string_view key, std::string_view text) {
  auto table = phrases_.find(language);
  if (table == phrases_.end()) table = phrases_.emplace(std::string(language), PhraseTable{}).first;
  table->second.insert_or_assign(std::string(key), std::string(text));
}

bool LocalizationService::LoadLanguageFile(const std::filesystem::path& path) {
  const TextFile file = ReadTextFile(path.string(), kMaxDataFileBytes);
  if (!file.ok()) {
    logger_(file.message);
    return false;
  }
  // A broken file could otherwise print a line per phrase.
  int shown = 0;
  // The sink is wrapped for the length of this load. The wrapper refers to locals of this
  // function, so logger_ must be restored before returning.
  const LogSink all = std::move(logger_);
  logger_ = [&](std::string_view line) {
    if (++shown <= static_cast<int>(kMaxMessagesPerFile)) all(line);
  };
  const bool ok = LoadLanguageText(file.text, path.string());
  logger_ = all;
  // The counter also runs for suppressed lines, so the excess is known: with a limit of 20, 23
  // messages would leave 3. The summary is logged after the restore, or the wrapper would swallow
  // it.
  if (shown > static_cast<int>(kMaxMessagesPerFile)) {
    logger_(path.string() + ": " + std::to_string(shown - static_cast<int>(kMaxMessagesPerFile)) + " more problems not shown");
  }
  return ok;
}

// An unusable file returns before anything is changed. Otherwise the phrases overwrite those with
// the same keys, and there is one refresh after the last phrase, only when the loaded language is
// the current one.
bool LocalizationService::LoadLanguageText(std::string_view json, std::string_view source) {
  LanguageFile file = ParseLanguageFile(json, source, logger_);
  if (!file.usable) return false;
  AddLanguage({file.name, file.cultures});
  for (const auto& [key, text] : file.phrases) SetPhrase(file.name, key, text);
  if (file.name == current_) Refresh();
  return file.problems == 0;
}

const std::string* LocalizationService::FindPhrase(std::string_view language, std::string_view key) const {
  auto table = phrases_.find(language);
  if (table == phrases_.end()) return nullptr;
  auto phrase = table->second.find(key);
  return phrase == table->second.end() ? nullptr : &phrase->second;
}

bool LocalizationService::HasTranslation(std::string_view key) const { return FindPhrase(current_, key) != nullptr; }

std::string LocalizationService::GetTranslation(std::string_view key) const {
  const std::string* phrase = FindPhrase(current_, key);
  return phrase ? SubstituteTokens(*phrase) : std::string();
}

void LocalizationService::SetToken(std::string_view name, std::string_view value) {
  Record("SetToken", name, value, 0);
  auto it = tokens_.find(name);
  if (it == tokens_.end()) {
    tokens_.emplace(std::string(name), std::string(value));
  } else if (it->second == value) {
    // An unchanged value ends here, so setting the same token repeatedly does not make every text
    // rebuild.
    return;
  } else {
    it->second = value;
  }
  Refresh();
}

bool LocalizationService::HasToken(std::string_view name) const { return tokens_.find(name) != tokens_.end(); }

std::string LocalizationService::GetToken(std::string_view name) const {
  auto it = tokens_.find(name);
  return it == tokens_.end() ? std::string() : it->second;
}

std::string LocalizationService::SubstituteTokens(std::string_view text) const {
  // The lookup hands out a pointer into tokens_, null for an unknown name, so no value is copied
  // for the lookup itself.
  return SubstituteTextTokens(text, [this](std::string_view name) -> const std::string* {
    auto it = tokens_.find(name);
    return it == tokens_.end() ? nullptr : &it->second;
  });
}

void LocalizationService::ForceRefresh() {
  Record("ForceRefresh", {}, {}, 0);
  Refresh();
}

void LocalizationService::Refresh() { refresh_.Invoke(); }

}  // namespace engine
