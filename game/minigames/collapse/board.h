// The collapse puzzle's board as plain data: the colour plan of a level, same-colour groups in
// their numbering order, the tap rules for groups, lone blocks and bombs, and the collapse of
// the board after a slash. No scene objects: the scene's blocks follow what it reports.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

namespace murkle::collapse {

inline constexpr int MaxColumns = 10;
inline constexpr int MaxRows = 10;
inline constexpr int8_t Empty = -1;
inline constexpr int8_t Bomb = 5;
inline constexpr float CellSpacing = 90.0f;  // canvas units between neighbouring cells
inline constexpr float ShiftPerEmptyColumn = 45.0f;

struct Cell {
    int col = 0, row = 0;
    bool operator==(const Cell&) const = default;
};

// A block taken from one cell to another by the collapse.
struct Move {
    Cell from, to;
};

// Colours for a level with soulsCollected levels already completed: 3, 3, 4, 4, 5, ...
int ColoursForLevel(int soulsCollected);
// Columns and rows for that level: 6x6, 7x6, 7x7, 8x7, 8x8, 8x9, then 8x10.
Cell BoardSizeForLevel(int soulsCollected);
// The half extent of a board of count cells (the first cell's offset from the centre).
float StartCorner(int count);
// A cell's position about the board's centre: 90 apart, column 0 on the left, row 0 at the
// bottom.
float CellX(int col, int colCount);
float CellY(int row, int rowCount);

// The colour plan of a level, one entry per cell, entry col * rows + row: three bombs, the
// colours in equal shares, a random remainder, then shuffled twice.
std::vector<int8_t> ColourPlan(int cells, int colours, engine::Random& random);

// What a tap did.
struct TapResult {
    std::vector<Cell> slashed;  // the blocks to slash, empty when the tap only highlights
    int removedCount = 0;       // blocks that score (the square of this)
};

class Board {
public:
    Board() = default;
    Board(int cols, int rows);
    // From a table of colours, one column per entry from the left, each from the bottom;
    // Empty for no block. Groups are found.
    static Board FromColumns(const std::vector<std::vector<int>>& columns);
    // A level's board from a colour plan (entry col * rows + row). Groups are found.
    static Board FromPlan(int cols, int rows, const std::vector<int8_t>& plan);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < cols_ && row < rows_;
    }
    int8_t colour(int col, int row) const { return colour_[Index(col, row)]; }
    bool HasBlock(int col, int row) const { return colour(col, row) != Empty; }
    int32_t group(int col, int row) const { return group_[Index(col, row)]; }
    bool highlighted(int col, int row) const { return highlighted_[Index(col, row)]; }
    int BlockCount() const;
    std::vector<Cell> Blocks() const;  // every cell with a block, column by column

    int32_t currGroupIndex = 0;  // groups found; -1 when none but a bomb is left
    int32_t selectedGroup = 0;   // 0: none
    bool selectedBomb = false;

    // Numbers the groups afresh: cells column by column, row by row; a bomb gets -1, a lone
    // block 0, and each group the next number when its first member is found.
    void ConnectBlockGroups();
    // The tap on a cell: highlights, or hands back the blocks to slash (their cells already
    // out of their groups).
    TapResult Tap(int col, int row);
    void ClearHighlights();
    // Takes the blocks out of these cells.
    void Remove(const std::vector<Cell>& cells);
    // Blocks fall into the holes below them, then empty columns close up from the right.
    // Returns the moves in the order made; emptiedColumns is the number of columns that held
    // no block after the fall.
    std::vector<Move> Collapse(int& emptiedColumns);

private:
    static constexpr int Cells = MaxColumns * MaxRows;
    int Index(int col, int row) const { return col * MaxRows + row; }
    void Highlight(int col, int row, bool on) { highlighted_[Index(col, row)] = on; }
    void HighlightGroup(int32_t g);
    void TakeBlock(Cell from, Cell to, std::vector<Move>& moves);
    TapResult TapBomb(int col, int row);

    int cols_ = 0, rows_ = 0;
    std::array<int8_t, Cells> colour_{};
    std::array<int32_t, Cells> group_{};
    std::array<bool, Cells> highlighted_{};
};

}  // namespace murkle::collapse
