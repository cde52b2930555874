// The save codec on a played save of about 20 KB (a returning player's: every item and quest of
// a new game, then progress), against the platform's own serializer doing the same round trip on
// the same file (the Mono peer of tests/interop, timed by itself, in the same run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/ratios.h"
#include "bench/saves.h"

namespace {

namespace fs = std::filesystem;

const fs::path& SavePath() {
    static const fs::path path = [] {
        const fs::path p = fs::temp_directory_path() / "murkle_codec_bench.sav";
        std::string error;
        if (!bench::WriteReturningSave(
                p.string(),
                engine::DateTime(639'336'132'000'000'000, engine::DateTime::Kind::Local), error))
            std::fprintf(stderr, "could not make the save: %s\n", error.c_str());
        return p;
    }();
    return path;
}

const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b;
        std::string error;
        engine::ReadWholeFile(SavePath().string(), b, error);
        return b;
    }();
    return bytes;
}

const murkle::ReaperData& Record() {
    static const murkle::ReaperData record = [] {
        murkle::ReaperData d;
        std::string error;
        murkle::DecodeReaperData(Bytes(), d, error);
        return d;
    }();
    return record;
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
    state.counters["file_bytes"] = static_cast<double>(Bytes().size());
}
BENCHMARK(RoundTrip)->UseRealTime();

// The same round trip through the graph reader and the engine's Writer: how every save was read
// and written before the direct reader and writer (and still the way for streams of other
// shapes), for comparison in the same run.
void GraphRoundTrip(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        murkle::ReaperData out;
        if (!murkle::DecodeReaperDataFromGraph(Bytes(), out, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(murkle::EncodeReaperDataWithWriter(out));
    }
}
BENCHMARK(GraphRoundTrip)->UseRealTime();

// The platform serializer's round trip on the same file: the peer warms up (a quarter as many
// round trips first, so its code is compiled and its caches filled), then times its own loop;
// the time of one round trip is reported.
void PlatformRoundTrip(benchmark::State& state) {
#if defined(MURKLE_MONO) && defined(MURKLE_INTEROP_PEER)
    const int rounds = 3000;
    for (auto _ : state) {
        const std::string command = std::string(MURKLE_MONO) + " " + MURKLE_INTEROP_PEER +
                                    " bench " + SavePath().string() + " " + std::to_string(rounds);
        FILE* out = popen(command.c_str(), "r");
        double perSecond = 0;
        if (!out || std::fscanf(out, "round_trips_per_second=%lf", &perSecond) != 1 ||
            perSecond <= 0) {
            if (out) pclose(out);
            state.SkipWithError("the platform serializer's peer did not run");
            return;
        }
        pclose(out);
        state.SetIterationTime(1.0 / perSecond);
    }
#else
    state.SkipWithError("mono or mcs not found: no platform serializer to compare with");
#endif
}
BENCHMARK(PlatformRoundTrip)->Iterations(3)->UseManualTime();

void Json(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(murkle::ReaperDataToJson(Record()));
}
BENCHMARK(Json);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::RunAndPrintRatios(
        argc, argv,
        {{"round trip: platform serializer / ours", "PlatformRoundTrip/iterations:3/manual_time",
          "RoundTrip/real_time", "", 0, 100},
         {"other: platform / graph reader and Writer", "PlatformRoundTrip/iterations:3/manual_time",
          "GraphRoundTrip/real_time", "", 0, 0},
         {"other: graph reader and Writer / ours", "GraphRoundTrip/real_time",
          "RoundTrip/real_time", "", 0, 0}});
    std::error_code ignored;
    fs::remove(SavePath(), ignored);
    return status;
}
