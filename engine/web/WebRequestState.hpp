#pragma once
// What a WebRequest and its transfer share. The transfer thread reads the fixed inputs and the abort
// flag; everything else is written on the main thread only, when the outcome is handed back.
#include <atomic>
#include <string>

#include "engine/web/WebRequest.hpp"

namespace engine {

struct WebRequestOutcome {
  WebRequestResult result = WebRequestResult::InProgress;
  long responseCode = 0;
  std::string text;
  std::string error;
};

struct WebRequestState {
  // Inputs, fixed once sent.
  std::string method;
  std::string url;
  std::string body;  // POST only
  int timeoutSeconds = 0;
  std::atomic<bool> aborted{false};

  // Main thread.
  bool sent = false;
  bool done = false;
  WebRequestResult result = WebRequestResult::InProgress;
  long responseCode = 0;
  DownloadHandler download;
  std::string error;

  // The first outcome wins; a transfer that ends after an abort changes nothing.
  void Finish(WebRequestOutcome outcome) {
    if (done) return;
    done = true;
    result = outcome.result;
    responseCode = outcome.responseCode;
    download.text = std::move(outcome.text);
    error = std::move(outcome.error);
  }
};

}  // namespace engine
