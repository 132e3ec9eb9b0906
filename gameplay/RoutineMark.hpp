#pragma once
// Whether a routine still runs, known without the routine's help: the routine holds the mark's token
// in its frame, so a routine that ends, is stopped or dies with its owner releases the mark with it.
//
//   engine::Routine Load() {
//     auto running = loading.Take("Garage");  // held until the routine's frame goes
//     ...
//   }
#include <memory>
#include <string>

class RoutineMark {
 public:
  using Token = std::shared_ptr<const std::string>;

  // Marks the calling routine as running; `what` names its work for log lines.
  [[nodiscard]] Token Take(std::string what) {
    Token token = std::make_shared<const std::string>(std::move(what));
    held_ = token;
    return token;
  }
  bool running() const { return !held_.expired(); }
  // What the running routine does; empty when none runs.
  std::string what() const {
    const Token token = held_.lock();
    return token ? *token : std::string();
  }

 private:
  std::weak_ptr<const std::string> held_;
};
