#pragma once
// The store's in-app review service stand-in. The game creates a review manager
// (sdk::ReviewManager), requests the review flow and launches it with the information it got; each
// call hands back an operation that the store fills in at a frame start after the scripted delay of
// real time, and the game polls it once per frame. Whether a review dialog would show is the store's
// business: a launch only reports its success and done flags.
//
// One per runtime; main thread only.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Runtime.hpp"
#include "sdk/DueAnswers.hpp"

namespace sdk {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
std::string_view ToString(ReviewErrorCode error);

// What the store needs to launch the flow it handed out.
struct PlayReviewInfo {
  int flowId = 0;
};

struct ReviewFlowRequest {
  bool IsDone = false;
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  std::optional<PlayReviewInfo> result;  // set when Error is NoError
};
struct ReviewFlowLaunch {
  bool IsDone = false;
  bool IsSuccessful = false;
};

// How the store answers. The default: the request succeeds and the launch completes successfully.
struct ReviewScript {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  float requestDelaySeconds = 0.1f;
  bool launchSuccessful = true;
  float launchDelaySeconds = 0.1f;
};

class ReviewService : public engine::RuntimeService {
 public:
  static ReviewService& Current();

  std::shared_ptr<const ReviewFlowRequest> RequestReviewFlow();
  std::shared_ptr<const ReviewFlowLaunch> LaunchReviewFlow(const PlayReviewInfo& info);

  ReviewScript script;

  // What the service received.
  int flowRequests() const { return flowRequests_; }
  int launches() const { return launches_; }

 private:
  DueAnswers answers_;
  int flowRequests_ = 0;
  int launches_ = 0;
};

// The game's handle on the review service.
class ReviewManager {
 public:
  std::shared_ptr<const ReviewFlowRequest> RequestReviewFlow() { return ReviewService::Current().RequestReviewFlow(); }
  std::shared_ptr<const ReviewFlowLaunch> LaunchReviewFlow(const PlayReviewInfo& info) {
    return ReviewService::Current().LaunchReviewFlow(info);
  }
};

}  // namespace sdk
