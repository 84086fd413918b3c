/*
 * Picks the culture name to report: SDL's first preferred locale, and only without one the
 * environment, asked in the order LC_ALL, LC_MESSAGES, LANG. A variable that names no language
 * passes the turn to the next.
 */
#include "platform/sdl/SdlLocalization.h"

#include <SDL.h>

#include <cstdlib>

namespace sdl {

std::string CultureFromPosixLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of(".@");
  // Without either mark, end is npos and the whole string is taken.
  std::string culture(locale.substr(0, end));
  if (culture.empty() || culture == "C" || culture == "POSIX") return {};
  for (char& c : culture) {
    if (c == '_') c = '-';
  }
  return culture;
}

engine::PlatformLocale SdlLocalizationService::QueryPlatformLocale() const {
  std::string culture;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      culture = locales[0].language;
      if (locales[0].country) culture += std::string("-") + locales[0].country;
    }
    // culture holds its own copy of the strings, so the list can go.
    SDL_free(locales);
  }
  if (culture.empty()) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      if (value && *value) {
        culture = CultureFromPosixLocale(value);
        if (!culture.empty()) break;
      }
    }
  }
  return {{}, culture, culture};
}

}  // namespace sdl
