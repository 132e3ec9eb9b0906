#pragma once
// A notice toast that hands every notice to the test, wired into the test's runtime.
#include <functional>
#include <memory>
#include <string>

#include "framework/NoticeToast.hpp"
#include "framework/Wiring.hpp"

namespace tarmac::test {

class FakeNoticeToast final : public NoticeToast {
 public:
  using Handler = std::function<void(const std::string& message, float seconds)>;

  static void Wire(Handler handler) { Wiring<NoticeToast>::Wire(std::make_unique<FakeNoticeToast>(std::move(handler))); }

  explicit FakeNoticeToast(Handler handler) : handler_(std::move(handler)) {}
  void Show(const std::string& message, float durationAutoHide) override { handler_(message, durationAutoHide); }

 private:
  Handler handler_;
};

}  // namespace tarmac::test
