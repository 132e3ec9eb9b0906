/*
 * Answers review requests and launches later, through operation objects shared between the caller
 * and a scheduled callback. The caller gets a read-only view to poll, while the callback fills in
 * the same object after the scripted delay. A caller may drop its pointer early, since the
 * callback owns a share.
 */
#include "sdk/ReviewService.hpp"

namespace sdk {

std::string_view ToString(ReviewErrorCode error) {
  switch (error) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
  }
  return "ErrorRequestingFlow";
}

ReviewService& ReviewService::Current() { return engine::Runtime::Current().Service<ReviewService>(); }

std::shared_ptr<const ReviewFlowRequest> ReviewService::RequestReviewFlow() {
  const int flowId = ++flowRequests_;
  auto request = std::make_shared<ReviewFlowRequest>();
  // Copied now, so a script changed during the delay does not alter this answer.
  const ReviewErrorCode error = script.requestError;
  answers_.Schedule(script.requestDelaySeconds, [request, error, flowId] {
    request->Error = error;
    if (error == ReviewErrorCode::NoError) request->result = PlayReviewInfo{flowId};
    // Set last, once the outcome is in place.
    request->IsDone = true;
  });
  return request;
}

std::shared_ptr<const ReviewFlowLaunch> ReviewService::LaunchReviewFlow(const PlayReviewInfo&) {
  ++launches_;
  auto launch = std::make_shared<ReviewFlowLaunch>();
  const bool successful = script.launchSuccessful;
  answers_.Schedule(script.launchDelaySeconds, [launch, successful] {
    launch->IsSuccessful = successful;
    launch->IsDone = true;
  });
  return launch;
}

}  // namespace sdk
