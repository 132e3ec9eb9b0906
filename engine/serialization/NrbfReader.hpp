#pragma once
// Reads one MS-NRBF stream into an NrbfGraph. The stream is untrusted input: every length and count
// is checked against the bytes left before anything is allocated for it, the ids that references
// and class metadata can name must be unique (records nested in place are never referenced),
// references must resolve, and size, array lengths and the nesting of records are bounded. An
// object may be referenced from any number of places, but what the root reaches must hold no
// cycle, and unfolded into a tree (every holder with its own copy, as records held by value are
// bound) it must stay within a budget proportional to the stream's size. Any violation gives none
// and a reason; the reader never throws on bad input. Chains of references are not bounded: code
// that walks them recursively bounds its own depth.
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
  // Objects of the unfolded tree per byte of the stream. A stream without shared objects stays
  // far below one per byte, as every object or reference takes several bytes.
  std::uint32_t unfoldedPerByte = 1;
};

class NrbfReader {
 public:
  // Reads from the start of `bytes` up to and including the MessageEnd record; bytes after it are
  // never looked at. The graph views `bytes`, which must outlive it.
  static std::optional<NrbfGraph> Read(std::string_view bytes, std::string* error = nullptr,
                                       const NrbfLimits& limits = {});
};

}  // namespace engine
