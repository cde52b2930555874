// The collapse board's rules on boards built from tables of colours: group numbering, the tap
// rules for groups, lone blocks and bombs, the collapse, and a level's colour plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/random.h"
#include "game/minigames/collapse/board.h"

namespace murkle::collapse {
namespace {

constexpr int B = Bomb;
constexpr int E = -1;  // an empty cell in a table

// Each tap's result, taps in order.
std::vector<TapResult> TapAll(Board& board, const std::vector<Cell>& taps) {
    std::vector<TapResult> out;
    for (const Cell& c : taps)
        out.push_back(board.Tap(c.col, c.row));
    return out;
}

std::vector<Cell> Highlighted(const Board& b) {
    std::vector<Cell> cells;
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r)
            if (b.HasBlock(c, r) && b.highlighted(c, r)) cells.push_back({c, r});
    return cells;
}

TEST(CollapseBoard, GroupsAreNumberedInVisitingOrderAndLoneBlocksAndBombsStayApart) {
    // Columns from the left, each from the bottom.
    Board b = Board::FromColumns({{0, 0, 1}, {2, 0, 1}, {B, 2, 2}, {1, 3, 3}});
    const std::vector<std::vector<int>> groups = {{1, 1, 2}, {0, 1, 2}, {-1, 3, 3}, {0, 4, 4}};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(b.group(c, r), groups[c][r]) << c << "," << r;
    EXPECT_EQ(b.currGroupIndex, 4);

    // Only lone blocks and a bomb left: -1; nothing at all: 0.
    EXPECT_EQ(Board::FromColumns({{0, 1}, {B, 0}}).currGroupIndex, -1);
    EXPECT_EQ(Board::FromColumns({{0, 1}, {1, 0}}).currGroupIndex, 0);
    EXPECT_EQ(Board::FromColumns({{E, E}}).currGroupIndex, 0);
}

TEST(CollapseBoard, TheSecondTapOnAGroupSlashesItForTheSquareOfItsSize) {
    Board b = Board::FromColumns({{0, 0, 0}, {0, 1, 1}, {0, 2, 2}});
    const auto taps = TapAll(b, {{0, 0}, {2, 0}});
    EXPECT_TRUE(taps[0].slashed.empty());
    EXPECT_EQ(Highlighted(b).size(), 5u);
    ASSERT_EQ(taps[1].removedCount, 5);
    EXPECT_EQ(taps[1].removedCount * taps[1].removedCount, 25);
    EXPECT_EQ(taps[1].slashed.size(), 5u);
    for (const Cell& c : taps[1].slashed)
        EXPECT_EQ(b.group(c.col, c.row), 0);
    EXPECT_EQ(b.selectedGroup, 1) << "the slashed group's number stays selected";
}

TEST(CollapseBoard, ALoneBlockCannotBeSelectedAndClearsAHighlight) {
    Board b = Board::FromColumns({{0, 0}, {1, 2}});
    b.Tap(1, 0);  // lone
    EXPECT_EQ(b.selectedGroup, 0);
    EXPECT_TRUE(Highlighted(b).empty());
    b.Tap(0, 0);
    EXPECT_EQ(b.selectedGroup, 1);
    const TapResult lone = b.Tap(1, 1);
    EXPECT_TRUE(lone.slashed.empty());
    EXPECT_EQ(b.selectedGroup, 0);
    EXPECT_TRUE(Highlighted(b).empty());
}

TEST(CollapseBoard, TappingAnotherGroupMovesTheHighlight) {
    Board b = Board::FromColumns({{0, 0}, {1, 1}});
    b.Tap(0, 0);
    b.Tap(1, 1);
    EXPECT_EQ(b.selectedGroup, 2);
    EXPECT_EQ(Highlighted(b), (std::vector<Cell>{{1, 0}, {1, 1}}));
}

TEST(CollapseBoard, NeighbouringBombsHighlightTheUnionOfTheirSquares) {
    // Bombs at (1,1) and (2,1) on a 5x3 board: columns 0..3 light up, column 4 does not.
    Board b = Board::FromColumns({{0, 1, 0}, {1, B, 1}, {0, B, 0}, {1, 0, 1}, {0, 1, 0}});
    const TapResult first = b.Tap(1, 1);
    EXPECT_TRUE(first.slashed.empty());
    EXPECT_TRUE(b.selectedBomb);
    std::vector<Cell> expected;
    for (int c = 0; c <= 3; ++c)
        for (int r = 0; r < 3; ++r)
            expected.push_back({c, r});
    EXPECT_EQ(Highlighted(b), expected);

    const TapResult blast = b.Tap(2, 1);  // any bomb sets the blast off
    EXPECT_EQ(blast.removedCount, 12);
    EXPECT_EQ(blast.slashed.size(), 12u);
    EXPECT_FALSE(b.selectedBomb);
}

TEST(CollapseBoard, ABlastWithAddedGroupsSlashesEverythingHighlightedTogether) {
    // A bomb in the corner; a group of three far from it joins the blast's highlight.
    Board b = Board::FromColumns({{B, 1, 2, 2}, {1, 2, 1, 0}, {2, 1, 3, 0}, {1, 2, 1, 0}});
    b.Tap(0, 0);
    EXPECT_EQ(Highlighted(b).size(), 4u);
    b.Tap(1, 3);  // the zeros' group: added, not slashed, while a blast is marked
    EXPECT_EQ(Highlighted(b).size(), 7u);
    const TapResult blast = b.Tap(0, 0);
    EXPECT_EQ(blast.removedCount, 7);
    EXPECT_EQ(blast.slashed.size(), 7u);
}

TEST(CollapseBoard, AColumnEmptiedInTheMiddleClosesUpAndTheBoardShifts) {
    // The middle column's pair goes; the blocks of the right column move one place left.
    Board b = Board::FromColumns({{1, 2}, {0, 0}, {2, 1}});
    b.Tap(1, 0);
    const TapResult slash = b.Tap(1, 0);
    b.Remove(slash.slashed);
    int emptied = 0;
    const std::vector<Move> moves = b.Collapse(emptied);
    EXPECT_EQ(emptied, 1);
    EXPECT_FLOAT_EQ(ShiftPerEmptyColumn * static_cast<float>(emptied), 45.0f);
    EXPECT_EQ(moves.size(), 2u);
    EXPECT_EQ(b.colour(1, 0), 2);
    EXPECT_EQ(b.colour(1, 1), 1);
    EXPECT_FALSE(b.HasBlock(2, 0));
    EXPECT_FALSE(b.HasBlock(2, 1));
}

TEST(CollapseBoard, BlocksFallIntoTheHolesBelowThem) {
    Board b = Board::FromColumns({{0, 1, 1, 2, 3}});
    b.Tap(0, 1);
    b.Remove(b.Tap(0, 1).slashed);
    int emptied = 0;
    b.Collapse(emptied);
    EXPECT_EQ(emptied, 0);
    const std::vector<int> column = {b.colour(0, 0), b.colour(0, 1), b.colour(0, 2), b.colour(0, 3),
                                     b.colour(0, 4)};
    EXPECT_EQ(column, (std::vector<int>{0, 2, 3, E, E}));
}

TEST(CollapseBoard, ANewGroupWithTheSlashedGroupsNumberGoesInOneTap) {
    // Group 1 (the zeros at the bottom left) is slashed; after the fall the twos form the new
    // group 1, and one tap on it slashes it, since group 1 is still the selected one.
    Board b = Board::FromColumns({{0, 2}, {0, 2}, {1, 3}});
    b.Tap(0, 0);
    b.Remove(b.Tap(0, 0).slashed);
    int emptied = 0;
    b.Collapse(emptied);
    b.ConnectBlockGroups();
    ASSERT_EQ(b.group(0, 0), 1);
    const TapResult once = b.Tap(0, 0);
    EXPECT_EQ(once.removedCount, 2);
}

TEST(CollapseBoard, SizesColoursAndCellPlacesByLevel) {
    const struct {
        int souls, cols, rows, colours;
    } levels[] = {{0, 6, 6, 3}, {1, 7, 6, 3}, {2, 7, 7, 4},  {3, 8, 7, 4},
                  {4, 8, 8, 5}, {5, 8, 9, 5}, {6, 8, 10, 5}, {9, 8, 10, 5}};
    for (const auto& l : levels) {
        const Cell size = BoardSizeForLevel(l.souls);
        EXPECT_EQ(size.col, l.cols) << l.souls;
        EXPECT_EQ(size.row, l.rows) << l.souls;
        EXPECT_EQ(ColoursForLevel(l.souls), l.colours) << l.souls;
    }
    const std::map<int, float> corners = {{5, -180}, {6, -225}, {7, -270},
                                          {8, -315}, {9, -360}, {10, -405}};
    for (const auto& [count, h] : corners) {
        EXPECT_FLOAT_EQ(StartCorner(count), h);
        EXPECT_FLOAT_EQ(CellX(0, count), h);
        EXPECT_FLOAT_EQ(CellX(count - 1, count), -h);
        EXPECT_NEAR(CellY(1, count) - CellY(0, count), 90.0f, 1e-4f);
    }
}

TEST(CollapseBoard, APlanHasThreeBombsAndTheColoursInEqualShares) {
    engine::Random random(42);
    const struct { int cells, colours; } plans[] = {{36, 3}, {42, 3}, {49, 4}, {80, 5}};
    for (const auto& p : plans) {
        const std::vector<int8_t> plan = ColourPlan(p.cells, p.colours, random);
        ASSERT_EQ(static_cast<int>(plan.size()), p.cells);
        const auto bombs = std::count(plan.begin(), plan.end(), Bomb);
        EXPECT_GE(bombs, 3 - (p.cells % p.colours)) << "only a remainder cell loses its bomb";
        EXPECT_LE(bombs, 3);
        const int share = p.cells / p.colours;
        for (int k = 0; k < p.colours; ++k) {
            const auto n = std::count(plan.begin(), plan.end(), static_cast<int8_t>(k));
            EXPECT_GE(n, share - 3) << k;
            EXPECT_LE(n, share + p.cells % p.colours) << k;
        }
        EXPECT_TRUE(std::all_of(plan.begin(), plan.end(),
                                [&](int8_t v) { return v == Bomb || (v >= 0 && v < p.colours); }));
    }
}

}  // namespace
}  // namespace murkle::collapse
