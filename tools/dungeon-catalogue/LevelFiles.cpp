/*
 * Compares the name in each occupied slot with the name written in its level file.
 * LevelFileBreaches walks the catalogue, opens the template under the folder and hands the stream
 * to ReadLevelHeaderName, which stops at the first name or at the grid. A slot yields at most one
 * message, because a problem ends its checks.
 */
#include "LevelFiles.h"

#include <fstream>
#include <string_view>

#include "SlotText.h"

namespace {

std::string_view Trim(std::string_view s) {
  // Carriage returns count as blank because the files are opened in binary mode, where a CRLF line
  // keeps its '\r' after getline.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<std::string> ReadLevelHeaderName(std::istream& in) {
  std::string raw;
  while (std::getline(in, raw)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, colon));
    if (key == "grid") break;
    // An empty value still counts as a name, so the caller reports a different name and not a
    // missing one.
    if (key == "name") return std::string(Trim(line.substr(colon + 1)));
  }
  return std::nullopt;
}

std::vector<std::string> LevelFileBreaches(const LevelMapScriptableObject& catalogue,
                                           const std::filesystem::path& folder) {
  std::vector<std::string> lines;
  for (int i = 0; i < static_cast<int>(catalogue.list.size()); ++i) {
    const Level& level = catalogue.list[static_cast<std::size_t>(i)];
    if (!level.occupy) continue;
    auto breach = [&](const std::string& what) { lines.push_back("file check: " + DescribeSlot(i, level) + ": " + what); };
    if (level.templateName.empty()) {
      breach("no template");
      continue;
    }
    const std::filesystem::path file = folder / level.templateName;
    std::error_code ec;
    std::ifstream in;
    // With an error code the test gives false instead of throwing, and it keeps a folder from
    // being opened as a file.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
      breach(Quoted(level.templateName) + " is not a readable file in " + Quoted(folder.string()));
      continue;
    }
    const std::optional<std::string> name = ReadLevelHeaderName(in);
    if (!name) {
      breach(Quoted(level.templateName) + " has no name: line before grid:");
    } else if (*name != level.levelName) {
      breach(Quoted(level.templateName) + " is named " + Quoted(*name));
    }
  }
  return lines;
}
