/*
 * Passes each log entry through one locked function that prints it to stderr and hands it to a
 * single process-wide sink. A capture installs its own sink, collects entries while it lives and
 * then puts the earlier sink back, so nested captures must end in reverse order of creation. The
 * sink runs with the lock held, so it must not log or change the sink or echo itself.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex logMutex;
Debug::Sink sink;
bool echo = true;

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Log: return "";
    case LogType::Warning: return "warning: ";
    case LogType::Error: return "error: ";
    case LogType::Exception: return "exception: ";
  }
  return "";
}
}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  // One lock for echo and sink, so lines from worker threads never interleave in a capture.
  std::lock_guard lock(logMutex);
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  if (echo) std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  if (sink) sink(LogEntry{type, std::string(message)});
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& e) { Write(LogType::Exception, e.what()); }

Debug::Sink Debug::SetSink(Sink next) {
  std::lock_guard lock(logMutex);
  // After the swap `next` holds the old sink, which goes back to the caller.
  std::swap(sink, next);
  return next;
}

void Debug::SetEcho(bool on) {
  std::lock_guard lock(logMutex);
  echo = on;
}

LogCapture::LogCapture(bool echoToStderr) {
  Debug::SetEcho(echoToStderr);
  // The sink keeps `this`, so the capture must stay at one address until its destructor removes
  // the sink.
  previous_ = Debug::SetSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Debug::SetSink(std::move(previous_));
  Debug::SetEcho(true);
}

std::vector<std::string> LogCapture::messages() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.message);
  return out;
}

std::vector<std::string> LogCapture::messages(LogType type) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.type == type) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(std::string_view message) const {
  for (const auto& e : entries_)
    if (e.message == message) return true;
  return false;
}

}  // namespace engine
