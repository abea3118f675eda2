/*
 * Holds one slot per platform facility and fills an empty slot with its desktop backend when the
 * slot is first asked for. Facades call Current() and then an accessor, and get an interface
 * reference without knowing which backend stands behind it. A setter swaps the slot's content, so
 * a backend installed before first use means the desktop one is never built. The slots belong to
 * the engine's service object, so another engine has its own set.
 */
#include "services/PlatformServices.h"

#include "services/backends/DesktopAdMediation.h"
#include "services/backends/DesktopAdNetworkSdk.h"
#include "services/backends/DesktopAttributionSdk.h"
#include "services/backends/DesktopEngineAnalytics.h"
#include "services/backends/DesktopGameAnalyticsSdk.h"
#include "services/backends/DesktopGameServicesLogin.h"
#include "services/backends/DesktopHaptics.h"
#include "services/backends/DesktopMobileRuntime.h"
#include "services/backends/DesktopNativeAlert.h"
#include "services/backends/DesktopNotificationScheduler.h"
#include "services/backends/DesktopSocialSdk.h"
#include "services/backends/FileUrlFetcher.h"
#include "services/backends/SdlUrlOpener.h"

namespace QuorvinExtra {
namespace {

// This file is the one place that names the desktop backends; everything else sees the interfaces.
template <class Desktop, class Interface>
Interface& OrDesktop(std::unique_ptr<Interface>& slot) {
  // Callers name only the desktop class; the interface is deduced from the slot. The new object
  // stays in the slot, so later calls return the same backend until a setter replaces it.
  if (!slot) slot = std::make_unique<Desktop>();
  return *slot;
}

}  // namespace

PlatformServices::PlatformServices() = default;
// Constructor and destructor are defined here because the header only forward-declares the
// interfaces, and destroying a unique_ptr needs the complete type. Slots are destroyed in reverse
// order of declaration, haptics first and the mobile runtime last.
PlatformServices::~PlatformServices() = default;

// Looks the object up through the current engine on every call, so an engine must be current.
PlatformServices& PlatformServices::Current() { return engine::Engine::Current().Service<PlatformServices>(); }

MobileRuntime& PlatformServices::mobileRuntime() { return OrDesktop<DesktopMobileRuntime>(mobileRuntime_); }
GameServicesLogin& PlatformServices::gameServicesLogin() {
  return OrDesktop<DesktopGameServicesLogin>(gameServicesLogin_);
}
EngineAnalytics& PlatformServices::engineAnalytics() { return OrDesktop<DesktopEngineAnalytics>(engineAnalytics_); }
SocialSdk& PlatformServices::socialSdk() { return OrDesktop<DesktopSocialSdk>(socialSdk_); }
AttributionSdk& PlatformServices::attributionSdk() { return OrDesktop<DesktopAttributionSdk>(attributionSdk_); }
GameAnalyticsSdk& PlatformServices::gameAnalyticsSdk() { return OrDesktop<DesktopGameAnalyticsSdk>(gameAnalyticsSdk_); }
AdMediation& PlatformServices::adMediation() { return OrDesktop<DesktopAdMediation>(adMediation_); }
AdNetworkSdk& PlatformServices::adNetworkSdk() { return OrDesktop<DesktopAdNetworkSdk>(adNetworkSdk_); }
// The desktop reminder watch in NotificationsCoreEasy calls this each frame and compares
// addresses, so with an empty slot that comparison itself creates a scheduler.
LocalNotificationService& PlatformServices::localNotifications() {
  return OrDesktop<DesktopNotificationScheduler>(localNotifications_);
}
NativeAlert& PlatformServices::nativeAlert() { return OrDesktop<DesktopNativeAlert>(nativeAlert_); }
UrlOpener& PlatformServices::urlOpener() { return OrDesktop<SdlUrlOpener>(urlOpener_); }
TextFetcher& PlatformServices::textFetcher() { return OrDesktop<FileUrlFetcher>(textFetcher_); }
Haptics& PlatformServices::haptics() { return OrDesktop<DesktopHaptics>(haptics_); }

// As in the setters below, the assignment destroys the previous backend at once, so references
// obtained from the accessor earlier must not be used afterwards.
void PlatformServices::SetMobileRuntime(std::unique_ptr<MobileRuntime> b) { mobileRuntime_ = std::move(b); }
void PlatformServices::SetGameServicesLogin(std::unique_ptr<GameServicesLogin> b) { gameServicesLogin_ = std::move(b); }
void PlatformServices::SetEngineAnalytics(std::unique_ptr<EngineAnalytics> b) { engineAnalytics_ = std::move(b); }
void PlatformServices::SetSocialSdk(std::unique_ptr<SocialSdk> b) { socialSdk_ = std::move(b); }
void PlatformServices::SetAttributionSdk(std::unique_ptr<AttributionSdk> b) { attributionSdk_ = std::move(b); }
void PlatformServices::SetGameAnalyticsSdk(std::unique_ptr<GameAnalyticsSdk> b) { gameAnalyticsSdk_ = std::move(b); }
void PlatformServices::SetAdMediation(std::unique_ptr<AdMediation> b) { adMediation_ = std::move(b); }
void PlatformServices::SetAdNetworkSdk(std::unique_ptr<AdNetworkSdk> b) { adNetworkSdk_ = std::move(b); }
// The reminder watch keeps a plain pointer to its scheduler and compares it with the current
// backend before using it; keep that check if replacement changes.
void PlatformServices::SetLocalNotifications(std::unique_ptr<LocalNotificationService> b) {
  localNotifications_ = std::move(b);
}
void PlatformServices::SetNativeAlert(std::unique_ptr<NativeAlert> b) { nativeAlert_ = std::move(b); }
void PlatformServices::SetUrlOpener(std::unique_ptr<UrlOpener> b) { urlOpener_ = std::move(b); }
void PlatformServices::SetTextFetcher(std::unique_ptr<TextFetcher> b) { textFetcher_ = std::move(b); }
void PlatformServices::SetHaptics(std::unique_ptr<Haptics> b) { haptics_ = std::move(b); }

}  // namespace QuorvinExtra
