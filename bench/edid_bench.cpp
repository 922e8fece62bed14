// LoadFromBytes per EDID over the real corpus.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "inventory/edid.h"

namespace {

std::vector<std::vector<uint8_t>> Corpus() {
  std::vector<std::vector<uint8_t>> result;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORV_TEST_DATA) / "edid")) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md")
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    result.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return result;
}

void BM_EdidLoadFromBytes(benchmark::State& state) {
  const auto corpus = Corpus();
  if (corpus.empty()) {
    state.SkipWithError("no EDIDs in tests/data/edid");
    return;
  }
  TEDIDRecord record;
  for (auto _ : state) {
    for (const auto& edid : corpus) {
      record.LoadFromBytes(edid);
      benchmark::DoNotOptimize(record);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.size()));
  state.counters["edids"] = static_cast<double>(corpus.size());
}
BENCHMARK(BM_EdidLoadFromBytes);

} // namespace
