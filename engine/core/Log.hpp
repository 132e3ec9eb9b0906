#pragma once
// The engine's log: four levels, written to stderr, with a capture sink that tests read back.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
  LogType type;
  std::string message;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(const std::exception& e);
  static void Write(LogType type, std::string_view message);

  // Every entry is also passed to the sink when one is set. Returns the previous sink.
  using Sink = std::function<void(const LogEntry&)>;
  static Sink SetSink(Sink sink);
  // stderr output on or off; tests turn it off while capturing.
  static void SetEcho(bool on);
};

// Collects log entries for as long as it lives; restores the previous sink on destruction.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  std::vector<std::string> messages() const;
  std::vector<std::string> messages(LogType type) const;
  bool Contains(std::string_view message) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  Debug::Sink previous_;
};

}  // namespace engine
