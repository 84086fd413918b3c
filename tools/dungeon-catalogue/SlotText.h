#pragma once
// How the tool's messages name a slot and quote a designer's text.
#include <string>

#include "levelmap/Level.h"

// The text in double quotes, escaped so that any name stays on one line.
std::string Quoted(const std::string& text);
// `index 7 (level "12")`
std::string DescribeSlot(int index, const Level& level);
