#pragma once
// An HTTP request as the game makes it: a GET with an optional time-out or a POST of a form, sent off
// the main thread and polled on it. The result arrives between frames (at a frame start), so every
// reader sees the same state for the whole frame:
//
//   engine::Routine Post(engine::WebForm form) {
//     auto request = engine::WebRequest::Post(url, form);
//     co_await request.SendWebRequest();
//     if (request.result() != engine::WebRequestResult::Success) engine::Debug::LogError(request.error());
//   }
//
// Destroying a request that is still in progress aborts its transfer. Main thread only; a runtime
// must be running.
#include <memory>
#include <string>

#include "engine/core/Routine.hpp"

namespace engine {

class WebForm;
struct WebRequestState;

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct DownloadHandler {
  std::string text;  // the response body
};

class WebRequest {
 public:
  static WebRequest Get(std::string url);
  // A POST of the form's fields, url-encoded.
  static WebRequest Post(std::string url, const WebForm& form);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const;
  const std::string& method() const;
  // Seconds for the whole transfer; 0 (the default) waits as long as it takes.
  int timeout() const;
  void set_timeout(int seconds);

  // Starts the transfer once; the wait it returns ends when the request is done.
  WaitUntil SendWebRequest();
  // Ends the request at once as a connection error "Request aborted".
  void Abort();

  bool isDone() const;
  WebRequestResult result() const;
  // The HTTP status, 0 until a response arrives.
  long responseCode() const;
  // Empty on success; "Request timeout", "Cannot connect to destination host", the status line of an
  // HTTP error ("HTTP/1.1 404 Not Found"), ...
  const std::string& error() const;
  const DownloadHandler& downloadHandler() const;

 private:
  explicit WebRequest(std::shared_ptr<WebRequestState> state);
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace engine
