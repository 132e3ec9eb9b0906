/*
 * Builds a request around a shared state object, hands that state to the transfer service when
 * sent, and answers the getters from it. Because the state is shared, it can outlive the
 * WebRequest.
 */
#include "engine/web/WebRequest.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/web/HttpTransfers.hpp"
#include "engine/web/WebForm.hpp"
#include "engine/web/WebRequestState.hpp"

namespace engine {

WebRequest::WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}

WebRequest WebRequest::Get(std::string url) {
  auto state = std::make_shared<WebRequestState>();
  state->method = "GET";
  state->url = std::move(url);
  return WebRequest(std::move(state));
}

WebRequest WebRequest::Post(std::string url, const WebForm& form) {
  auto state = std::make_shared<WebRequestState>();
  state->method = "POST";
  state->url = std::move(url);
  state->body = form.Encode();
  return WebRequest(std::move(state));
}

// The transfer thread notices the flag at its next look, at the latest after its idle wait.
WebRequest::~WebRequest() { state_->aborted = true; }

const std::string& WebRequest::url() const { return state_->url; }
const std::string& WebRequest::method() const { return state_->method; }
int WebRequest::timeout() const { return state_->timeoutSeconds; }

void WebRequest::set_timeout(int seconds) {
  if (state_->sent) {
    Debug::LogError("WebRequest: the time-out cannot change once the request is sent");
    return;
  }
  // Negative values become 0, meaning no limit.
  state_->timeoutSeconds = seconds > 0 ? seconds : 0;
}

WaitUntil WebRequest::SendWebRequest() {
  // An abort before sending sets done without sent, so both flags are checked.
  if (state_->sent || state_->done) {
    Debug::LogError("WebRequest: a request can be sent only once");
  } else {
    state_->sent = true;
    Runtime::Current().Service<HttpTransfers>().Start(state_);
  }
  // The wait holds the state itself, not this object. A refused second send still returns a usable
  // wait on the first outcome.
  return WaitUntil{[state = state_] { return state->done; }};
}

void WebRequest::Abort() {
  if (state_->done) return;
  // The flag tells the transfer to stop, while Finish gives pollers the result at once. A request
  // that was not sent has no transfer to wake.
  state_->aborted = true;
  state_->Finish({WebRequestResult::ConnectionError, 0, "", "Request aborted"});
  if (state_->sent) Runtime::Current().Service<HttpTransfers>().Wake();
}

bool WebRequest::isDone() const { return state_->done; }
WebRequestResult WebRequest::result() const { return state_->result; }
long WebRequest::responseCode() const { return state_->responseCode; }
const std::string& WebRequest::error() const { return state_->error; }
const DownloadHandler& WebRequest::downloadHandler() const { return state_->download; }

}  // namespace engine
