/*
 * Exercises a sparse map from tile positions to names through single, batch and block writes, then
 * reads it back by lookup, iteration and bounds. Two rules run through the cases: the version
 * rises once for a call that changes something and stays put otherwise, and an empty name stands
 * for no tile.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/TileLayer.h"

using engine::TileBounds;
using engine::TileLayer;
using engine::TilePosition;

namespace {

// Keeps the layer's own iteration order, so comparing the result checks order as well as content.
std::vector<std::pair<TilePosition, std::string>> Contents(const TileLayer& layer) {
  return {layer.begin(), layer.end()};
}

}  // namespace

TEST(TileLayerTests, SetTilesIsOneChangeAndAnEmptyNameRemoves) {
  TileLayer layer;
  const std::vector<TilePosition> at = {{0, 0}, {1, 0}, {2, 0}};
  const std::vector<std::string> tiles = {"a", "b", "c"};
  layer.SetTiles(at, tiles);
  EXPECT_EQ(layer.version(), 1u);
  EXPECT_EQ(layer.size(), 3u);
  EXPECT_EQ(layer.GetTile({1, 0}), "b");
  EXPECT_EQ(layer.GetTile({5, 5}), "");
  EXPECT_FALSE(layer.HasTile({5, 5}));

  layer.SetTiles(at, tiles);
  EXPECT_EQ(layer.version(), 1u) << "the same tiles again are no change";

  const std::vector<TilePosition> two = {{1, 0}, {2, 0}};
  // The empty name removes {1, 0}, "d" replaces the tile at {2, 0}, and the third name has no
  // position to go with.
  const std::vector<std::string> removeAndReplace = {"", "d", "ignored"};
  layer.SetTiles(two, removeAndReplace);
  EXPECT_EQ(layer.version(), 2u);
  EXPECT_FALSE(layer.HasTile({1, 0}));
  EXPECT_EQ(layer.GetTile({2, 0}), "d");
  EXPECT_EQ(layer.size(), 2u) << "the longer list's extra entry is ignored";

  layer.ClearAllTiles();
  EXPECT_TRUE(layer.empty());
  EXPECT_EQ(layer.version(), 3u);
  layer.ClearAllTiles();
  EXPECT_EQ(layer.version(), 3u) << "clearing an empty layer changes nothing";
}

TEST(TileLayerTests, TilesAreVisitedTopRowFirstLeftToRightWhateverTheirOrderOfSetting) {
  TileLayer layer;
  for (TilePosition p : {TilePosition{3, -1}, TilePosition{-2, 4}, TilePosition{1, -1}, TilePosition{0, 4}, TilePosition{-5, 0}}) {
    layer.SetTile(p, "t");
  }
  std::vector<TilePosition> order;
  for (const auto& [p, tile] : layer) order.push_back(p);
  // Higher y comes first, and x rises within a row.
  const std::vector<TilePosition> expected = {{-2, 4}, {0, 4}, {-5, 0}, {1, -1}, {3, -1}};
  EXPECT_EQ(order, expected);
}

TEST(TileLayerTests, BlocksReadAndWriteRowByRowFromTheBottomAndLeaveTheRestAlone) {
  TileLayer layer;
  layer.SetTile({0, 0}, "in");
  layer.SetTile({1, 1}, "top");
  layer.SetTile({5, 5}, "outside");
  const TileBounds box{0, 0, 2, 2};
  const std::vector<std::string> read = layer.GetTilesBlock(box);
  // A cell's index is its row above the bottom times the width plus its column, so {1, 1} lands at
  // 1 * 2 + 1 = 3.
  EXPECT_EQ(read, (std::vector<std::string>{"in", "", "", "top"}));

  // A block put back unchanged is no change; a different one replaces everything inside the box.
  const auto before = layer.version();
  layer.SetTilesBlock(box, read);
  EXPECT_EQ(layer.version(), before);
  // Two names for four cells: {0, 0} is emptied, {1, 0} gets "r", and the upper row is cleared,
  // all as one change.
  layer.SetTilesBlock(box, std::vector<std::string>{"", "r"});
  EXPECT_EQ(layer.version(), before + 1);
  EXPECT_EQ(Contents(layer), (std::vector<std::pair<TilePosition, std::string>>{{{5, 5}, "outside"}, {{1, 0}, "r"}}))
      << "cells the list does not reach are emptied, cells outside the box kept";

  // With a width of 8, index 3 is still in the bottom row, so "top" moves to x = -1 + 3 = 2. The
  // box reaches {6, 6}, so the tile at {5, 5} goes too.
  layer.SetTilesBlock(TileBounds{-1, -1, 8, 8}, read);
  EXPECT_EQ(Contents(layer), (std::vector<std::pair<TilePosition, std::string>>{{{-1, -1}, "in"}, {{2, -1}, "top"}}))
      << "a wider box lays the same list along its own rows and empties the rest of itself";
}

TEST(TileLayerTests, UsedBoundsHoldsEveryTileAndNothingMore) {
  TileLayer layer;
  EXPECT_EQ(layer.UsedBounds(), TileBounds{});
  layer.SetTile({-3, 2}, "a");
  layer.SetTile({4, -6}, "b");
  const TileBounds b = layer.UsedBounds();
  // Corner and size, not two corners: x from -3 to 4 is 8 columns, y from -6 to 2 is 9 rows.
  EXPECT_EQ(b, (TileBounds{-3, -6, 8, 9}));
  for (const auto& [p, tile] : layer) EXPECT_TRUE(b.Contains(p));
  // The far edges are exclusive: -3 + 8 = 5 and -6 + 9 = 3 are the first coordinates outside.
  EXPECT_FALSE(b.Contains({5, 0}));
  EXPECT_FALSE(b.Contains({0, 3}));
  const std::vector<std::string> block = layer.GetTilesBlock(b);
  ASSERT_EQ(block.size(), 72u);
  EXPECT_EQ(block.front(), "");
  EXPECT_EQ(block[7], "b") << "bottom row, last column";
  EXPECT_EQ(block[64], "a") << "top row, first column";
}
