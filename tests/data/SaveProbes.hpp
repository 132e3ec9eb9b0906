#pragma once
// Probes over the record classes' member tables, shared by the save tests and the interoperability
// tests:
// - SaveDump: one "path=value" line per stored value, by stored member names, in the format the
//   reference program prints (floats as their bit pattern, lists and arrays with their length);
// - SaveFiller: sets every member to a value that differs from member to member, with extreme
//   numbers, special floats, empty, shared and non-ASCII texts, list lengths around the capacity
//   steps and both null and set optional records.
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveLayout.hpp"

namespace tarmac::test {

class SaveDump {
 public:
  template <SaveRecord T>
  static std::string Of(const T& root) {
    SaveDump dump;
    dump.Record("", root);
    return dump.text_;
  }

  // The lines of a dump in sorted order, for comparisons that do not depend on member order.
  static std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
  }

 private:
  class Visitor {
   public:
    Visitor(SaveDump& dump, std::string prefix) : d_(dump), prefix_(std::move(prefix)) {}
    void operator()(std::string_view name, const bool& v) { d_.Line(prefix_, name, v ? "true" : "false"); }
    void operator()(std::string_view name, const std::int32_t& v) { d_.Line(prefix_, name, std::to_string(v)); }
    void operator()(std::string_view name, const std::int64_t& v) { d_.Line(prefix_, name, std::to_string(v)); }
    void operator()(std::string_view name, const float& v) {
      d_.Line(prefix_, name, fmt::format("f:{:08x}", std::bit_cast<std::uint32_t>(v)));
    }
    void operator()(std::string_view name, const std::string& v) { d_.Line(prefix_, name, "\"" + v + "\""); }
    template <SaveEnumeration E>
    void operator()(std::string_view name, const E& v) {
      d_.Line(prefix_, name, std::to_string(static_cast<std::int32_t>(v)));
    }
    template <SaveRecord T>
    void operator()(std::string_view name, const T& v) {
      d_.Record(prefix_ + std::string(name) + ".", v);
    }
    template <SaveRecord T>
    void operator()(std::string_view name, const std::optional<T>& v) {
      if (v) {
        (*this)(name, *v);
      } else {
        d_.Line(prefix_, name, "null");
      }
    }
    template <class T>
    void List(std::string_view name, const std::vector<T>& v) {
      Array(name, v);
    }
    template <class T>
    void Array(std::string_view name, const std::vector<T>& v) {
      const std::string path = prefix_ + std::string(name);
      d_.text_ += fmt::format("{}.length={}\n", path, v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string element = fmt::format("{}[{}]", path, i);
        if constexpr (std::is_same_v<T, bool>) {
          d_.Line("", element, v[i] ? "true" : "false");
        } else {
          d_.Record(element + ".", v[i]);
        }
      }
    }

   private:
    SaveDump& d_;
    std::string prefix_;
  };

  template <class T>
  void Record(const std::string& prefix, const T& record) {
    Visitor visitor(*this, prefix);
    T::SaveMembers(record, visitor);
  }
  void Line(std::string_view prefix, std::string_view name, std::string_view value) {
    text_ += fmt::format("{}{}={}\n", prefix, name, value);
  }

  std::string text_;
};

class SaveFiller {
 public:
  template <SaveRecord T>
  static T Make() {
    SaveFiller filler;
    T record;
    T::SaveMembers(record, filler);
    return record;
  }

  void operator()(std::string_view, bool& v) { v = Next() % 2 == 0; }
  void operator()(std::string_view, std::int32_t& v) {
    const int k = Next();
    v = k % 9 == 0 ? (k % 2 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min())
                   : k * 7919 - 500000;
  }
  void operator()(std::string_view, std::int64_t& v) {
    const int k = Next();
    v = k % 5 == 0 ? std::numeric_limits<std::int64_t>::min() + k : (std::int64_t{k} << 37) + k;
  }
  void operator()(std::string_view, float& v) {
    static constexpr float kSpecial[] = {-0.0f, std::numeric_limits<float>::quiet_NaN(),
                                         -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                                         3.4e38f};
    const int k = Next();
    v = k % 11 == 0 ? kSpecial[(k / 11) % 5] : static_cast<float>(k) * 1.25f - 0.3f;
  }
  void operator()(std::string_view name, std::string& v) {
    const int k = Next();
    switch (k % 5) {
      case 0: v.clear(); break;
      case 1: v = "shared text"; break;
      case 2: v = fmt::format("Ünïcødé 漢字 🚗 {}", k); break;
      default: v = fmt::format("{}-{}", name, k); break;
    }
  }
  // A value of the enumeration: a reader keeps the default for any other number.
  template <SaveEnumeration E>
  void operator()(std::string_view, E& v) {
    const int k = Next();
    for (const int candidate : {k % 7 == 0 ? 999 : k % 3, k % 2, 0}) {
      if (SaveEnum<E>::Holds(candidate)) {
        v = static_cast<E>(candidate);
        return;
      }
    }
  }
  template <SaveRecord T>
  void operator()(std::string_view, T& v) {
    T::SaveMembers(v, *this);
  }
  template <SaveRecord T>
  void operator()(std::string_view, std::optional<T>& v) {
    if (Next() % 2 == 0) {
      v.reset();
    } else {
      T::SaveMembers(v.emplace(), *this);
    }
  }
  template <class T>
  void List(std::string_view, std::vector<T>& v) {
    static constexpr std::size_t kLengths[] = {5, 0, 7, 1, 8, 3};
    v.assign(kLengths[static_cast<std::size_t>(Next()) % 6], T{});
    for (T& e : v) T::SaveMembers(e, *this);
  }
  template <class T>
  void Array(std::string_view name, std::vector<T>& v) {
    List(name, v);
  }
  void Array(std::string_view, std::vector<bool>& v) {
    const int k = Next();
    v.assign(static_cast<std::size_t>(3 + k % 4), false);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = (k + static_cast<int>(i)) % 3 == 0;
  }

 private:
  int Next() { return ++n_; }
  int n_ = 0;
};

}  // namespace tarmac::test
