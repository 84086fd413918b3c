/*
 * Splits the record into two-character actions joined by commas; an unpaired last character is
 * dropped.
 */
#include "solver/ActionText.h"

std::string ActionsDetailFromRecord(std::string_view record) {
  std::string out;
  out.reserve(record.size() + record.size() / 2);
  for (std::size_t i = 0; i + 1 < record.size(); i += 2) {
    if (!out.empty()) out += ',';
    out.append(record.substr(i, 2));
  }
  return out;
}
