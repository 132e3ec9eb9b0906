// Settings keys, analytics event names and user properties are written once, in their declarations;
// everywhere else the code names them through those. This reads the game's sources and reports each
// string literal that spells one of them, so a new sender or owner cannot drift from the catalogue.
// A line whose text only looks like one (an object named after its class) ends with kNotDeclared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/AnalyticsEvents.hpp"
#include "framework/SettingsKeys.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNotDeclared = "// not a declared name";

struct Literal {
  int line;
  std::string text;
};

// The string literals of a C++ source, comments skipped.
std::vector<Literal> Literals(const std::string& source) {
  std::vector<Literal> found;
  int line = 1;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
      while (i < source.size() && source[i] != '\n') ++i;
      --i;
    } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
      for (i += 2; i + 1 < source.size() && !(source[i] == '*' && source[i + 1] == '/'); ++i)
        if (source[i] == '\n') ++line;
      ++i;
    } else if (c == '\'') {
      for (++i; i < source.size() && source[i] != '\''; ++i)
        if (source[i] == '\\') ++i;
    } else if (c == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] == '\\') text += source[i++];
        text += source[i];
      }
      found.push_back({line, text});
    }
  }
  return found;
}

// Every declared name, with where its declaration lives.
std::map<std::string, std::string> DeclaredNames() {
  std::map<std::string, std::string> names;
  const std::string keys = "a settings key: use SettingsKeys (framework/SettingsKeys.hpp)";
  const std::string events = "an analytics event name: use AnalyticsEvents (framework/AnalyticsEvents.hpp)";
  for (const auto& key : SettingsKeys::kFixed) names[std::string(key.name)] = keys;
  for (std::string_view prefix : SettingsKeys::kComposedPrefixes) names[std::string(prefix)] = keys;
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue()) {
    // A family's literal parts: the text around its placeholders.
    std::string part;
    for (std::size_t i = 0; i <= e.name.size(); ++i) {
      if (i == e.name.size() || e.name[i] == '{') {
        if (part.size() > 2) names[part] = events;
        part.clear();
        i = e.name.find('}', i);
        if (i == std::string_view::npos) break;
      } else {
        part += e.name[i];
      }
    }
  }
  for (const auto& m : AnalyticsEvents::AD_SUCCESS_MILESTONES) names[m.name] = events;
  for (std::string_view s : AnalyticsEvents::REWARD_FALLBACK_SUFFIXES) names[std::string(s)] = events;
  for (std::string_view s : AnalyticsEvents::INTER_FALLBACK_SUFFIXES) names[std::string(s)] = events;
  // A user property that is also a parameter key of some event may be written as that key.
  std::set<std::string> parameterKeys;
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue())
    for (const EventParameter& p : e.parameters) parameterKeys.insert(std::string(p.key));
  for (std::string_view property : AnalyticsEvents::kUserProperties)
    if (!parameterKeys.contains(std::string(property)))
      names[std::string(property)] = "a user property: use AnalyticsEvents (framework/AnalyticsEvents.hpp)";
  return names;
}

TEST(DeclaredNames, NoSettingsKeyOrEventNameIsWrittenOutsideItsDeclaration) {
  const fs::path root = TARMAC_SOURCE_DIR;
  const std::set<fs::path> declarations = {
      root / "framework/SettingsKeys.hpp", root / "framework/SettingsKeys.cpp",
      root / "framework/AnalyticsEvents.hpp", root / "framework/AnalyticsEvents.cpp"};
  const auto names = DeclaredNames();
  std::vector<std::string> failures;
  for (const char* folder : {"framework", "services", "data", "cars", "traffic", "gameplay", "ui", "ads", "content", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || declarations.contains(path)) continue;
      if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
      std::ifstream in(path);
      std::stringstream source;
      source << in.rdbuf();
      std::vector<std::string> lines{""};
      for (std::string line; std::getline(source, line);) lines.push_back(line);
      source.clear();
      source.seekg(0);
      for (const Literal& literal : Literals(source.str())) {
        const auto declared = names.find(literal.text);
        if (declared == names.end() || lines[literal.line].ends_with(kNotDeclared)) continue;
        failures.push_back(fs::relative(path, root).string() + ":" + std::to_string(literal.line) + ": \"" +
                           literal.text + "\" is " + declared->second + ", or declare it there first (where the " +
                           "text only looks like one, end the line with \"" + std::string(kNotDeclared) + "\")");
      }
    }
  }
  std::string report;
  for (const std::string& failure : failures) report += failure + "\n";
  EXPECT_TRUE(failures.empty()) << report;
}

TEST(DeclaredNames, TheSourceCheckFindsLiteralsButNotComments) {
  const auto literals = Literals("a(\"gameMode\"); // \"drivemode\"\n/* \"quit\" */ b('\"', \"x\\\"y\");");
  ASSERT_EQ(literals.size(), 2u);
  EXPECT_EQ(literals[0].text, "gameMode");
  EXPECT_EQ(literals[1].text, "x\\\"y");
  EXPECT_EQ(literals[1].line, 2);
}

}  // namespace
