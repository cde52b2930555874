// Finding the groups of a full 10 x 8 collapse board (the largest board a level can reach has
// fewer cells), after every slash; the goal is under 5 microseconds. Printed beside a reference
// measured in the same run: one pass that reads every cell and its four neighbours, the least
// any group finding must do. "vs_reference" is the ratio of the two.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/random.h"
#include "game/minigames/collapse/board.h"

namespace {

using murkle::collapse::Board;

Board FullBoard() {
    engine::Random random(7);
    return Board::FromPlan(10, 8, murkle::collapse::ColourPlan(80, 5, random));
}

// Reads every cell and its neighbours once.
int NeighbourScan(const Board& b) {
    int same = 0;
    for (int c = 0; c < b.colCount(); ++c)
        for (int r = 0; r < b.rowCount(); ++r) {
            const int v = b.colour(c, r);
            if (c > 0) same += b.colour(c - 1, r) == v;
            if (c + 1 < b.colCount()) same += b.colour(c + 1, r) == v;
            if (r > 0) same += b.colour(c, r - 1) == v;
            if (r + 1 < b.rowCount()) same += b.colour(c, r + 1) == v;
        }
    return same;
}

template <class F>
double NanosecondsEach(F&& f, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        f();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / times;
}

void GroupFinding10x8(benchmark::State& state) {
    Board board = FullBoard();
    for (auto _ : state) {
        board.ConnectBlockGroups();
        benchmark::DoNotOptimize(board.currGroupIndex);
    }
    constexpr int Times = 200000;
    const double reference =
        NanosecondsEach([&] { benchmark::DoNotOptimize(NeighbourScan(board)); }, Times);
    const double groups = NanosecondsEach(
        [&] {
            board.ConnectBlockGroups();
            benchmark::DoNotOptimize(board.currGroupIndex);
        },
        Times);
    state.counters["groups"] = board.currGroupIndex;
    state.counters["reference_ns"] = reference;
    state.counters["vs_reference"] = groups / reference;
    state.counters["goal_us"] = 5.0;
}
BENCHMARK(GroupFinding10x8)->Unit(benchmark::kNanosecond);

}  // namespace
