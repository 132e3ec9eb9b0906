#pragma once
// Writes an NrbfGraph as one MS-NRBF stream the way the standard's reference writer lays it out:
// the header (root id 1), then the objects in the order they are first referenced from the root,
// breadth first, each as a record of its own; strings and nested values in place where first met,
// later meetings of a string as references to it; a library record before the first record that
// needs it; one id counter for objects, strings and libraries, negative ids for nested records;
// full class metadata for the first object of a class and ClassWithId records after it; runs of
// nulls in arrays as one record; MessageEnd.
#include <string>

#include "engine/serialization/NrbfGraph.hpp"

namespace engine {

class NrbfWriter {
 public:
  // Appends the stream to `out`. Throws NrbfError on a malformed graph, leaving `out` as it was.
  static void Write(const NrbfGraph& graph, std::string& out);
  static std::string Write(const NrbfGraph& graph);
};

}  // namespace engine
