#pragma once
// The answers a stand-in gives later. Each runs at the first frame start at least its delay of real
// (unscaled) time after it was scheduled, so a time scale of 0 does not hold it up; the pass runs
// after the main-thread dispatcher's drain, so what an answer hands to the main thread arrives at the
// next frame start, as a real service's callbacks would. An answer that throws is logged and ends
// that answer only. Owned by one stand-in of the running runtime; main thread only.
#include <functional>
#include <vector>

namespace sdk {

class DueAnswers {
 public:
  DueAnswers();
  ~DueAnswers();
  DueAnswers(const DueAnswers&) = delete;
  DueAnswers& operator=(const DueAnswers&) = delete;

  void Schedule(float delaySeconds, std::function<void()> answer);
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    double due;
    std::function<void()> answer;
  };
  void AnswerDue();

  std::vector<Pending> pending_;
  int systemId_ = 0;
};

}  // namespace sdk
