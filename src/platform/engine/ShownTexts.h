#pragma once
// What each UI text shows: its phrase in the current language when its key has one, else its own text,
// with the tokens filled in. Results are kept per text and made again only when the text's own words or
// key change, or the localization refreshes (a new language or token value), so steady frames reuse them.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/engine/Event.h"

namespace engine {

class LocalizationService;
class Text;

class ShownTexts {
 public:
  explicit ShownTexts(LocalizationService& localization);
  ~ShownTexts();
  ShownTexts(const ShownTexts&) = delete;
  ShownTexts& operator=(const ShownTexts&) = delete;

  const std::string& Of(const Text& text);
  // Drops what is kept for texts that may be gone (after a scene is rebuilt).
  void Clear() { shown_.clear(); }

 private:
  struct Entry {
    std::string source;
    std::string key;
    std::uint64_t generation = 0;
    std::string shown;
  };
  LocalizationService* localization_;
  EventToken refresh_ = 0;
  std::uint64_t generation_ = 1;
  std::unordered_map<const Text*, Entry> shown_;
};

}  // namespace engine
