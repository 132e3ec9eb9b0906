/*
 * Hands both fallback jobs to the main-thread queue and looks up the facade and AdMob only when
 * each job runs, since either may be gone by then.
 */
#include "ads/AdsBackup.hpp"

#include "ads/AdsManager.hpp"
#include "ads/startup/UMP.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"

void AdsBackup::QueueAdmobInit(void (*prepare)(IAdmobAdapter&)) {
  engine::MainThreadDispatcher::Enqueue([prepare] {
    AdsManager* facade = AdsManager::instance();
    IAdmobAdapter* admob = AdsManager::ADMOB();
    if (!facade || !admob) return;
    facade->StartCoroutine(admob->DOInit([prepare](bool success) {
      // AdMob is looked up again because initialisation can take several frames.
      if (IAdmobAdapter* initialised = AdsManager::ADMOB(); success && initialised) prepare(*initialised);
    }));
  });
}

void AdsBackup::QueueConsentReset() {
  engine::MainThreadDispatcher::Enqueue([] {
    if (AdsManager* facade = AdsManager::instance()) facade->StartCoroutine(UMP::DOGatherConsent(true));
  });
}
