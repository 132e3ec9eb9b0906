// Stand-in for the banner and rectangle control until it lands: no banner, and a rectangle unit that
// never fills.
#include "ads/AdsManager.hpp"
#include "ads/adapters/AdmobMrec.hpp"

namespace {
bool mrecRequest = false;
}

void AdsManager::InitBanner() {}
bool AdsManager::IsShowMrecRequest() { return mrecRequest; }
void AdsManager::SetIsShowMrecRequest(bool on) { mrecRequest = on; }

void AdmobMrec::set_status(AdEvent value) { status_ = value; }
bool AdmobMrec::isCanShowAd() const { return false; }
void AdmobMrec::InitAd(const std::vector<std::string>& list) { mrecAdUnitIdList = list; }
engine::Routine AdmobMrec::IELoadAd(LoadResult result, std::string, std::string, std::string, float) {
  if (result) result(nullptr, AdEvent::LoadNotAvaiable);
  co_return;
}
void AdmobMrec::ShowAd(BannerPos, AdPositionOffset) {}
void AdmobMrec::DestroyAd() {}
void AdmobMrec::OnDestroy() {}
