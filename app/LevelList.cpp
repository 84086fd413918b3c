/*
 * Builds the play order from up to three sources, each tried only while the list is still empty,
 * so entries from different sources never mix. LoadLevelList takes the catalogue's original level
 * list first, then its occupied levels, then the folder's text files sorted by NaturalLess.
 * IndexOfLevel later maps a path back to its place in that list.
 */
#include "LevelList.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "levelmap/CatalogueFile.h"

namespace dungeon_app {
namespace {

namespace fs = std::filesystem;

// Digits compare as numbers, the rest as text.
bool NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string na = a.substr(i, ei - i);
      const std::string nb = b.substr(j, ej - j);
      const auto ta = na.find_first_not_of('0');
      const auto tb = nb.find_first_not_of('0');
      // A run of zeros alone becomes empty, so "0" and "00" tie and both sort before "1".
      const std::string sa = ta == std::string::npos ? "" : na.substr(ta);
      const std::string sb = tb == std::string::npos ? "" : nb.substr(tb);
      // With leading zeros gone the longer run is the larger number: "2" against "10" is 1 digit
      // against 2. Nothing is converted, so long runs cannot overflow.
      if (sa.size() != sb.size()) return sa.size() < sb.size();
      if (sa != sb) return sa < sb;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One name has run out: the one with less left goes first. Equal remainders give false, as
  // std::sort requires.
  return a.size() - i < b.size() - j;
}

std::vector<std::string> FolderLevels(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end(), NaturalLess);
  std::vector<std::string> files;
  for (const auto& n : names) files.push_back((folder / n).string());
  return files;
}

}  // namespace

LevelList LoadLevelList(const std::string& cataloguePath) {
  LevelList out;
  const fs::path folder = fs::path(cataloguePath).parent_path();
  CatalogueLoadResult r = LoadCatalogueFile(cataloguePath);
  out.messages = r.problems;
  auto resolve = [&](const std::string& name) {
    const fs::path p(name);
    return (p.is_absolute() ? p : folder / p).string();
  };
  if (r.readable) {
    for (const auto& t : r.catalogue.originalLevels.list) {
      if (!t.empty()) out.files.push_back(resolve(t));
    }
    if (out.files.empty()) {
      std::vector<const Level*> occupied;
      for (const auto& level : r.catalogue.list) {
        if (level.occupy && !level.templateName.empty()) occupied.push_back(&level);
      }
      // Levels sharing an originalIndex keep their catalogue order.
      std::stable_sort(occupied.begin(), occupied.end(),
                       [](const Level* a, const Level* b) { return a->originalIndex < b->originalIndex; });
      for (const Level* level : occupied) out.files.push_back(resolve(level->templateName));
    }
  }
  // A readable catalogue that names no level also ends up here, without the extra message.
  if (out.files.empty()) {
    if (!r.readable) out.messages.push_back(cataloguePath + ": no catalogue; playing the level files of its folder in order");
    out.files = FolderLevels(folder);
  }
  return out;
}

int IndexOfLevel(const LevelList& list, const std::string& file) {
  std::error_code ec;
  for (std::size_t i = 0; i < list.files.size(); ++i) {
    // Equal text needs no disk access; otherwise two spellings of one existing file still match.
    // With ec set, a failed lookup counts as no match instead of throwing.
    if (list.files[i] == file || fs::equivalent(list.files[i], file, ec)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dungeon_app
