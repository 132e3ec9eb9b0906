#pragma once
// Reads one MS-NRBF stream into an NrbfGraph. The stream is untrusted input: every length and count
// is checked against the bytes left before anything is allocated for it, the ids that references
// and class metadata can name must be unique (records nested in place are never referenced),
// references must resolve, no class or array object may be held twice or hold the root (so the
// root reaches a tree), and size, array lengths and the nesting of records are bounded. Any
// violation gives none and a reason; the reader never throws on bad input. Chains of references
// are not bounded: code that walks them recursively bounds its own depth.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/NrbfGraph.hpp"

namespace engine {

struct NrbfLimits {
  std::size_t maxBytes = std::size_t{16} << 20;
  std::int32_t maxArrayLength = 1 << 20;  // elements of one array, nulls included
  int maxDepth = 64;  // records nested in place within one another
};

class NrbfReader {
 public:
  // Reads from the start of `bytes` up to and including the MessageEnd record; bytes after it are
  // never looked at. The graph views `bytes`, which must outlive it.
  static std::optional<NrbfGraph> Read(std::string_view bytes, std::string* error = nullptr,
                                       const NrbfLimits& limits = {});
};

}  // namespace engine
