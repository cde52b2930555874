// Building every item model of the catalogue (the first time builds and caches the family
// meshes; later copies only make objects).
#include <benchmark/benchmark.h>

#include "content/items.h"
#include "engine/core/world.h"

namespace {

void InstantiateEveryItem(benchmark::State& state) {
    murkle::content::RegisterItemModels();
    for (auto _ : state) {
        engine::World world;
        for (const std::string& path : murkle::content::ItemModelPaths())
            world.Instantiate(path);
    }
    state.counters["items"] = static_cast<double>(murkle::content::ItemModelPaths().size());
}
BENCHMARK(InstantiateEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
