// Save file encoding speed on a full-size save (every category at catalogue size, 20 rank and
// three daily quests). The figure to compare with the platform serializer is RoundTrip.
#include <benchmark/benchmark.h>

#include "game/core/core.h"
#include "tests/support/records.h"

namespace {

const murkle::ReaperData& Record() {
    static const murkle::ReaperData record = murkle::testing::MakeFullRecord();
    return record;
}

const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> bytes = murkle::EncodeReaperData(Record());
    return bytes;
}

void Encode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(murkle::EncodeReaperData(Record()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(Encode);

void Decode(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        murkle::ReaperData out;
        if (!murkle::DecodeReaperData(Bytes(), out, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(Decode);

void RoundTrip(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        murkle::ReaperData out;
        if (!murkle::DecodeReaperData(Bytes(), out, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(murkle::EncodeReaperData(out));
    }
    state.counters["round_trips_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RoundTrip);

void Json(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(murkle::ReaperDataToJson(Record()));
}
BENCHMARK(Json);

}  // namespace
