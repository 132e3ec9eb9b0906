#pragma once
// The seed files of the fuzz loops and of the libFuzzer target (corpus/): saves and damage files of
// the reference writer, plain and with objects held from several places. The reference program of
// the interoperability tests writes them again:
//   mono build/debug/interop/Interop.exe write-shared-save tests/engine/serialization/corpus/shared-save.gd
// (likewise write-save, write-damage and write-shared-damage).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarmac::test {

// The seeds of at most `maxBytes`.
inline std::vector<std::string> NrbfCorpus(std::uintmax_t maxBytes = UINTMAX_MAX) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TARMAC_NRBF_CORPUS)) {
    if (entry.file_size() <= maxBytes) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // the same order on every machine, for replayable rounds
  std::vector<std::string> seeds;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

}  // namespace tarmac::test
