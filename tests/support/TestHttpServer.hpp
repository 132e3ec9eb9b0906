#pragma once
// A local HTTP server and a refused port for tests that make real web requests. Link
// PkgConfig::CPP_HTTPLIB into the suite that includes it.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tarmac::test {

// A small HTTP server on 127.0.0.1 with the endpoints the tests call:
//   /hello  200 "hello"        /missing  404 "no such page"
//   /slow   answers only once the test ends
//   /answer and every path below it: GET, the reply set for the path, as JSON: for /answer itself
//            what SetAnswer last set (200 "{}" at first), below it what Answer set (404 "no answer"
//            without one); records the paths asked for
//   /form and every path below it: POST, records the path and the fields it got
class TestServer {
 public:
  TestServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get(R"(/answer(/.*)?)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      gets_.push_back(req.path);
      res.set_header("Connection", "close");  // no kept-alive socket to hold up the stop
      const auto answer = answers_.find(req.path);
      if (answer == answers_.end()) {
        res.status = 404;
        res.set_content("no answer", "text/plain");
        return;
      }
      res.status = answer->second.first;
      res.set_content(answer->second.second, "application/json");
    });
    server_.Post(R"(/form.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++posts_;
      path_ = req.path;
      contentType_ = req.get_header_value("Content-Type");
      body_ = req.body;
      for (const auto& [name, value] : req.params) fields_.emplace_back(name, value);
      res.set_content("thanks", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop that comes before the accept loop runs would be missed.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void SetAnswer(int status, std::string body) { Answer("/answer", status, std::move(body)); }
  // What a GET of `path` (/answer or below it) gets from now on.
  void Answer(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[path] = {status, std::move(body)};
  }
  // The paths of /answer and below it asked for, in order.
  std::vector<std::string> gets() {
    std::lock_guard lock(mutex_);
    return gets_;
  }
  std::vector<std::pair<std::string, std::string>> fields() {
    std::lock_guard lock(mutex_);
    return fields_;
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }
  std::string body() {
    std::lock_guard lock(mutex_);
    return body_;
  }
  std::string path() {
    std::lock_guard lock(mutex_);
    return path_;
  }
  int posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<std::pair<std::string, std::string>> fields_;
  std::string contentType_;
  std::string body_;
  std::string path_;
  int posts_ = 0;
  std::map<std::string, std::pair<int, std::string>> answers_{{"/answer", {200, "{}"}}};
  std::vector<std::string> gets_;
};

// A port on 127.0.0.1 that is bound but never listens, so connecting to it is refused.
class ClosedPort {
 public:
  ClosedPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), size);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
    port_ = ntohs(addr.sin_port);
  }
  ~ClosedPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace tarmac::test
