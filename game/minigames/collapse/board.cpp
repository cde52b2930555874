/*
 * Plans a level's colours, fills a board from them and works out what a tap removes and where the
 * remaining blocks go. Colours, group numbers and highlights sit in three arrays that share one
 * cell index with a fixed stride of MaxRows, whatever the board's real size. A tap reads the
 * numbers ConnectBlockGroups left; the cells it returns as slashed keep their colours until Remove
 * is given them. Collapse then closes the gaps but leaves the group numbers as they were, so
 * ConnectBlockGroups has to run again before the next tap.
 */
#include "game/minigames/collapse/board.h"

#include <algorithm>

#include "engine/core/random.h"

namespace murkle::collapse {

int ColoursForLevel(int soulsCollected) {
    return std::min(3 + static_cast<int>(static_cast<float>(soulsCollected) * 0.5f), 5);
}

Cell BoardSizeForLevel(int soulsCollected) {
    static constexpr Cell sizes[] = {{6, 6}, {7, 6}, {7, 7}, {8, 7}, {8, 8}, {8, 9}, {8, 10}};
    constexpr int Last = static_cast<int>(std::size(sizes)) - 1;
    return sizes[std::clamp(soulsCollected, 0, Last)];
}

float StartCorner(int count) {
    // 5 -> -180, 6 -> -225, ... 10 -> -405: half the board less half a cell.
    return -CellSpacing * 0.5f * static_cast<float>(std::max(count, 1) - 1);
}

namespace {
// Runs from h at index 0 to -h at the last index, which centres the board on 0. With 6 cells h is
// -225, and index 1 gives -225 + 450 * 0.2 = -135, one spacing further. A count of 1 would divide
// by zero, hence t = 0.
float Along(int index, int count) {
    const float h = StartCorner(count);
    const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    return h + (-h - h) * t;
}
}  // namespace

float CellX(int col, int colCount) {
    return Along(col, colCount);
}

float CellY(int row, int rowCount) {
    return Along(row, rowCount);
}

std::vector<int8_t> ColourPlan(int cells, int colours, engine::Random& random) {
    cells = std::max(cells, 0);
    colours = std::clamp(colours, 1, 5);
    std::vector<int8_t> plan(static_cast<size_t>(cells), 0);
    std::vector<bool> bomb(static_cast<size_t>(cells), false);
    // Only a newly marked cell counts, so the marks fall on distinct cells; the limit min(3,
    // cells) lets the loop end on a tiny board.
    for (int placed = 0; placed < std::min(3, cells);) {
        const int at = random.Range(0, cells);
        if (bomb[static_cast<size_t>(at)]) continue;
        bomb[static_cast<size_t>(at)] = true;
        ++placed;
    }
    // The colours are dealt in turn, colour i at i, i + colours and so on, and a bomb mark
    // replaces the colour due there. 36 cells in 5 colours give shares of 7, which fill entries 0
    // to 34 and leave entry 35 as the remainder.
    const int share = cells / colours;
    for (int i = 0; i < colours; ++i)
        for (int j = 0; j < share; ++j) {
            const auto at = static_cast<size_t>(i + j * colours);
            plan[at] = bomb[at] ? Bomb : static_cast<int8_t>(i);
        }
    for (int at = colours * share; at < cells; ++at)  // the remainder, without bombs
        plan[static_cast<size_t>(at)] = static_cast<int8_t>(random.Range(0, colours));
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < cells; ++i)
            std::swap(plan[static_cast<size_t>(i)],
                      plan[static_cast<size_t>(random.Range(i, cells))]);
    return plan;
}

Board::Board(int cols, int rows)
    : cols_(std::clamp(cols, 0, MaxColumns)), rows_(std::clamp(rows, 0, MaxRows)) {
    // A zeroed array would read as blocks of colour 0, so the cells start as Empty.
    colour_.fill(Empty);
}

Board Board::FromColumns(const std::vector<std::vector<int>>& columns) {
    size_t rows = 0;
    for (const auto& c : columns)
        rows = std::max(rows, c.size());
    Board board(static_cast<int>(columns.size()), static_cast<int>(rows));
    for (int col = 0; col < board.cols_; ++col)
        for (int row = 0; row < board.rows_; ++row) {
            const auto& c = columns[static_cast<size_t>(col)];
            const int v = static_cast<size_t>(row) < c.size() ? c[static_cast<size_t>(row)] : -1;
            board.colour_[board.Index(col, row)] =
                v >= 0 && v <= Bomb ? static_cast<int8_t>(v) : Empty;
        }
    board.ConnectBlockGroups();
    return board;
}

Board Board::FromPlan(int cols, int rows, const std::vector<int8_t>& plan) {
    Board board(cols, rows);
    for (int col = 0; col < board.cols_; ++col)
        for (int row = 0; row < board.rows_; ++row) {
            // The plan is packed by the rows asked for, not by the storage's stride: with 6 rows,
            // column 2 row 3 is plan entry 15 but goes into slot 23. Cells beyond the plan's end
            // stay Empty.
            const auto at = static_cast<size_t>(col * rows + row);
            board.colour_[board.Index(col, row)] = at < plan.size() ? plan[at] : Empty;
        }
    board.ConnectBlockGroups();
    return board;
}

int Board::BlockCount() const {
    int n = 0;
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row)
            n += HasBlock(col, row) ? 1 : 0;
    return n;
}

std::vector<Cell> Board::Blocks() const {
    std::vector<Cell> cells;
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row)
            if (HasBlock(col, row)) cells.push_back({col, row});
    return cells;
}

// Fills outward from each unnumbered block through neighbours of its colour. A number is taken
// only once a matching neighbour turns up, so lone blocks use none: columns {0, 0} and {1, 5} give
// group 1, a lone 0 and the bomb's -1.
void Board::ConnectBlockGroups() {
    group_.fill(0);
    currGroupIndex = 0;
    bool bombSeen = false;
    // The candidate list, first in first out, with a mark for "already in the list".
    std::array<int16_t, Cells> list{};
    std::array<bool, Cells> listed{};
    static constexpr int dc[4] = {-1, 1, 0, 0}, dr[4] = {0, 0, -1, 1};  // left right below above
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row) {
            const int start = Index(col, row);
            if (group_[start] != 0 || colour_[start] == Empty) continue;
            if (colour_[start] == Bomb) {
                group_[start] = -1;
                bombSeen = true;
                continue;
            }
            const int8_t colour = colour_[start];
            bool isNew = true;
            int head = 0, tail = 0;
            list[tail++] = static_cast<int16_t>(start);
            listed[start] = true;
            while (head < tail) {
                const int taken = list[head++];
                const int tc = taken / MaxRows, tr = taken % MaxRows;
                bool member = false;
                for (int k = 0; k < 4; ++k) {
                    const int nc = tc + dc[k], nr = tr + dr[k];
                    if (!Inside(nc, nr)) continue;
                    const int n = Index(nc, nr);
                    if (colour_[n] != colour) continue;
                    member = true;
                    if (group_[n] == 0 && !listed[n]) {
                        list[tail++] = static_cast<int16_t>(n);
                        listed[n] = true;
                    }
                }
                if (member) {
                    if (isNew) {
                        ++currGroupIndex;
                        isNew = false;
                    }
                    group_[taken] = currGroupIndex;
                }
                // A member has its number by now, so dropping the mark can't bring it back into
                // the list, and one fill never lists more than Cells entries.
                listed[taken] = false;
            }
        }
    // 0 is left for a board with neither a group nor a bomb, where no tap can slash anything.
    if (currGroupIndex == 0 && bombSeen) currGroupIndex = -1;
}

void Board::ClearHighlights() {
    highlighted_.fill(false);
}

void Board::HighlightGroup(int32_t g) {
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row)
            if (group(col, row) == g) Highlight(col, row, true);
}

// With no bomb selected, the first tap on a group highlights it, a second slashes it, and a tap on
// another group moves the highlight there. Off the board the result is empty.
TapResult Board::Tap(int col, int row) {
    TapResult result;
    if (!Inside(col, row)) return result;
    const int32_t g = group(col, row);
    if (g == -1) return TapBomb(col, row);
    if (g > 0) {
        if (selectedGroup <= 0 || selectedBomb) {
            selectedGroup = g;
            HighlightGroup(g);
        } else if (selectedGroup == g) {
            // The slash: the group's cells leave it now; selectedGroup keeps the number.
            for (int c = 0; c < cols_; ++c)
                for (int r = 0; r < rows_; ++r)
                    if (group(c, r) == g) {
                        result.slashed.push_back({c, r});
                        // Group 0 keeps a further tap from slashing these cells again while their
                        // colours are still there.
                        group_[Index(c, r)] = 0;
                        ++result.removedCount;
                    }
        } else {
            selectedGroup = g;
            ClearHighlights();
            HighlightGroup(g);
        }
        return result;
    }
    if (selectedGroup > 0) {  // a lone block (or a hole) clears a group's highlight
        for (int c = 0; c < cols_; ++c)
            for (int r = 0; r < rows_; ++r)
                if (group(c, r) == selectedGroup) Highlight(c, r, false);
        selectedGroup = 0;
    }
    return result;
}

TapResult Board::TapBomb(int col, int row) {
    TapResult result;
    if (selectedBomb) {
        // Everything highlighted goes, and the bomb tapped with it.
        if (!highlighted(col, row)) result.slashed.push_back({col, row});
        for (int c = 0; c < cols_; ++c)
            for (int r = 0; r < rows_; ++r)
                if (highlighted(c, r)) {
                    result.slashed.push_back({c, r});
                    group_[Index(c, r)] = 0;
                    ++result.removedCount;
                }
        selectedBomb = false;
        return result;
    }
    selectedBomb = true;
    ClearHighlights();
    // The blast spreads through every bomb it reaches.
    std::vector<Cell> work = {{col, row}};
    for (size_t i = 0; i < work.size(); ++i) {
        // Copied, because push_back below may move the vector's storage.
        const Cell bomb = work[i];
        Highlight(bomb.col, bomb.row, true);
        for (int c = bomb.col - 1; c <= bomb.col + 1; ++c)
            for (int r = bomb.row - 1; r <= bomb.row + 1; ++r) {
                if (!Inside(c, r) || !HasBlock(c, r)) continue;
                // A bomb is highlighted only when its turn comes, so two neighbours may queue it
                // twice; once highlighted it is not queued again, which ends the loop.
                if (colour(c, r) == Bomb && !highlighted(c, r))
                    work.push_back({c, r});
                else
                    Highlight(c, r, true);
            }
    }
    return result;
}

void Board::Remove(const std::vector<Cell>& cells) {
    for (const Cell& c : cells)
        if (Inside(c.col, c.row)) {
            const int i = Index(c.col, c.row);
            colour_[i] = Empty;
            group_[i] = 0;
            highlighted_[i] = false;
        }
}

// Colour and highlight travel, the group number doesn't. The target has to be empty, as a block
// there would be overwritten.
void Board::TakeBlock(Cell from, Cell to, std::vector<Move>& moves) {
    const int f = Index(from.col, from.row), t = Index(to.col, to.row);
    colour_[t] = colour_[f];
    highlighted_[t] = highlighted_[f];
    colour_[f] = Empty;
    highlighted_[f] = false;
    moves.push_back({from, to});
}

std::vector<Move> Board::Collapse(int& emptiedColumns) {
    std::vector<Move> moves;
    std::array<bool, MaxColumns> empty{};
    for (int col = 0; col < cols_; ++col) {
        for (int row = 0; row < rows_; ++row) {
            if (HasBlock(col, row)) continue;
            // The nearest block above drops in, so a column keeps its order: from the bottom, 2,
            // hole, hole, 3 becomes 2, 3 with one move from row 3 to row 1.
            for (int above = row + 1; above < rows_; ++above)
                if (HasBlock(col, above)) {
                    TakeBlock({col, above}, {col, row}, moves);
                    break;
                }
        }
        // After the fall a column with blocks has one in row 0, so that cell answers for the whole
        // column.
        empty[static_cast<size_t>(col)] = !HasBlock(col, 0);
    }
    emptiedColumns = 0;
    for (int col = 0; col < cols_; ++col)
        emptiedColumns += empty[static_cast<size_t>(col)] ? 1 : 0;
    for (int col = 0; col < cols_; ++col) {
        if (!empty[static_cast<size_t>(col)]) continue;
        // The next filled column moves in and its old place counts as empty, to be filled in its
        // own turn: with columns 1 and 2 of five empty, 3 goes to 1, then 4 to 2. A block can move
        // twice, down and then left, so the order of the moves matters.
        int from = col + 1;
        while (from < cols_ && empty[static_cast<size_t>(from)])
            ++from;
        if (from >= cols_) continue;  // nothing to the right to move in
        for (int row = 0; row < rows_; ++row)
            if (HasBlock(from, row)) TakeBlock({from, row}, {col, row}, moves);
        empty[static_cast<size_t>(col)] = false;
        empty[static_cast<size_t>(from)] = true;
    }
    return moves;
}

}  // namespace murkle::collapse
