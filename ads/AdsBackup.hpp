#pragma once
// The two things a request that found no ad leaves for a later one, each queued to the main thread
// and started there on the facade (so it ends with the facade): AdMob's initialisation followed, on
// success, by the preparation of the format that was missing; or, without consent, a fresh consent
// run that forgets the earlier answer.
class IAdmobAdapter;

namespace AdsBackup {

void QueueAdmobInit(void (*prepare)(IAdmobAdapter&));
void QueueConsentReset();

}  // namespace AdsBackup
