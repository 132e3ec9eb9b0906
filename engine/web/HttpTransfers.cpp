/*
 * Runs HTTP requests on one background thread with libcurl's multi interface. Start queues a
 * request under a mutex and wakes the thread; Loop moves it into its own table, drives all
 * transfers together and posts each outcome to the main thread. The curl handles and the table of
 * active transfers are used by that thread alone while it runs; other threads touch only the
 * queue, the stop flag and the wakeup call.
 */
#include "engine/web/HttpTransfers.hpp"

#include <curl/curl.h>

#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/threading/MainThreadDispatcher.hpp"
#include "engine/web/WebRequestState.hpp"

namespace engine {

namespace {
// Longest idle wait of the transfer thread; starts, aborts and the stop wake it earlier.
constexpr int kPollMilliseconds = 500;
constexpr long kMaxRedirects = 32;

// One running request with its curl handle and receive buffers. Curl keeps raw pointers to this
// object and its error buffer, so it must stay at one address: copying is deleted and Loop holds
// it by unique_ptr.
struct Transfer {
  std::shared_ptr<WebRequestState> request;
  CURL* easy = nullptr;
  std::string body;
  std::string statusLine;  // of the last response, "HTTP/1.1 404 Not Found"
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // A handle that was added to the multi handle must be removed from it before this runs; `drop`
    // in Loop sees to that.
    if (easy) curl_easy_cleanup(easy);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->body.append(data, size * count);
  // Curl treats any other count than the one it passed in as a write error and ends the transfer.
  return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  std::string_view line(data, size * count);
  // Curl calls this once per header line. After a redirect a new status line arrives and replaces
  // the former one, so the final response's line remains.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    static_cast<Transfer*>(user)->statusLine = line;
  }
  return size * count;
}

// Each `ok &&` skips the remaining options after the first failure. On false the caller discards
// the Transfer, whose destructor frees the handle.
bool Configure(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  const WebRequestState& r = *t.request;
  CURL* e = t.easy;
  bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
  // Keeps curl from using signals for timeouts, which is not sound in a program with several
  // threads.
  ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_HEADERDATA, &t) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer) == CURLE_OK;
  // Zero or less leaves curl's default of no overall limit; 2 becomes 2000 milliseconds.
  if (r.timeoutSeconds > 0)
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds) * 1000L) == CURLE_OK;
  if (r.method == "POST") {
    // Copied by curl; the content type defaults to application/x-www-form-urlencoded.
    ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())) == CURLE_OK;
    // The size has to be set before this option; otherwise curl measures the body with strlen and
    // would cut it at a zero byte.
    ok = ok && curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str()) == CURLE_OK;
  }
  return ok;
}

std::string TransportError(const Transfer& t, CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
    // The error buffer holds the more specific message but may be empty, in which case curl's
    // general text for the code is used.
    default: return t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  }
}

// Moves the body out, so call it once per transfer. A transport failure is judged before the
// status code, and the body received so far is kept in either case. A completed 404 is a
// ProtocolError carrying its status line.
WebRequestOutcome OutcomeOf(Transfer& t, CURLcode code) {
  WebRequestOutcome outcome;
  outcome.text = std::move(t.body);
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
  if (code != CURLE_OK) {
    outcome.result = code == CURLE_BAD_CONTENT_ENCODING ? WebRequestResult::DataProcessingError
                                                        : WebRequestResult::ConnectionError;
    outcome.error = TransportError(t, code);
  } else if (outcome.responseCode >= 400) {
    outcome.result = WebRequestResult::ProtocolError;
    outcome.error = t.statusLine.empty() ? "HTTP/1.1 " + std::to_string(outcome.responseCode) : t.statusLine;
  } else {
    outcome.result = WebRequestResult::Success;
  }
  return outcome;
}

void HandBack(std::shared_ptr<WebRequestState> request, WebRequestOutcome outcome) {
  MainThreadDispatcher::Enqueue(
      [request = std::move(request), outcome = std::move(outcome)]() mutable { request->Finish(std::move(outcome)); });
}
}  // namespace

// The mutex guards `incoming` and `stop`.
struct HttpTransfers::Impl {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::shared_ptr<WebRequestState>> incoming;
  bool stop = false;
  std::thread thread;

  void Loop();
};

void HttpTransfers::Impl::Loop() {
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
  const auto drop = [&](auto it) {
    // The handle leaves the multi handle first, because erasing the entry destroys the Transfer
    // and frees it.
    curl_multi_remove_handle(multi, it->first);
    return active.erase(it);
  };
  for (;;) {
    std::vector<std::shared_ptr<WebRequestState>> fresh;
    {
      std::lock_guard lock(mutex);
      // Requests still queued at this point are dropped without an outcome.
      if (stop) break;
      // Swapping keeps the lock short, so Start does not wait while transfers are set up.
      fresh.swap(incoming);
    }
    for (auto& request : fresh) {
      auto t = std::make_unique<Transfer>();
      t->request = request;
      if (!Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        HandBack(request, {WebRequestResult::ConnectionError, 0, "", "Cannot start the request"});
        continue;
      }
      // Read before the move: inside the emplace call, `t` could already be empty when its handle
      // is evaluated.
      CURL* easy = t->easy;
      active.emplace(easy, std::move(t));
    }
    // An aborted request has its outcome already; only its transfer is left to drop.
    for (auto it = active.begin(); it != active.end();) it = it->second->request->aborted ? drop(it) : std::next(it);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = active.find(message->easy_handle);
      if (it == active.end()) continue;
      // The outcome must be taken before `drop`, which frees the handle and makes `message`
      // invalid.
      HandBack(it->second->request, OutcomeOf(*it->second, message->data.result));
      drop(it);
    }
    // A wakeup sent before this call is not lost; it makes the poll return at once.
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  for (auto it = active.begin(); it != active.end();) it = drop(it);
}

HttpTransfers::HttpTransfers() : impl_(std::make_unique<Impl>()) {
  static std::once_flag curlReady;
  // Curl's global setup belongs to the process, while a new HttpTransfers may be created for each
  // runtime.
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The dispatcher starts first, so it outlives the thread that hands outcomes to it.
  MainThreadDispatcher::Initialize();
  impl_->multi = curl_multi_init();
  // Started last, since Loop uses the multi handle at once. The raw pointer stays valid because
  // the destructor joins the thread before impl_ is released.
  impl_->thread = std::thread([impl = impl_.get()] { impl->Loop(); });
}

HttpTransfers::~HttpTransfers() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  // The flag is set before the wakeup, so the woken thread sees it. Only after the join may the
  // multi handle be cleaned up, as Loop uses it until it returns.
  Wake();
  impl_->thread.join();
  curl_multi_cleanup(impl_->multi);
}

void HttpTransfers::Start(std::shared_ptr<WebRequestState> request) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(request));
  }
  Wake();
}

// curl_multi_wakeup may be called from any thread, unlike the other multi functions used here.
void HttpTransfers::Wake() { curl_multi_wakeup(impl_->multi); }

}  // namespace engine
