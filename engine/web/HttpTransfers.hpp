#pragma once
// The transfer thread behind WebRequest: one libcurl multi handle per runtime runs every request at
// once, and each outcome goes back to the main thread through the dispatcher. When the runtime ends,
// transfers still running are abandoned and the thread is joined.
#include <memory>

#include "engine/core/Runtime.hpp"

namespace engine {

struct WebRequestState;

class HttpTransfers : public RuntimeService {
 public:
  HttpTransfers();
  ~HttpTransfers() override;

  void Start(std::shared_ptr<WebRequestState> request);
  // Makes the thread look at its transfers now (after an abort).
  void Wake();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
