#pragma once
// The platform service backends of one running engine. The facades reach every platform facility through
// the interfaces held here; on first use each slot gets its desktop backend. Tests and the headless runner
// install their own before start-up. Owned by the engine, so each test gets fresh backends.

#include <memory>

#include "engine/core/Engine.h"

namespace QuorvinExtra {

class AdMediation;
class AdNetworkSdk;
class AttributionSdk;
class EngineAnalytics;
class GameAnalyticsSdk;
class GameServicesLogin;
class Haptics;
class LocalNotificationService;
class MobileRuntime;
class NativeAlert;
class SocialSdk;
class TextFetcher;
class UrlOpener;

class PlatformServices : public engine::EngineService {
 public:
  PlatformServices();
  ~PlatformServices() override;

  /// The backends of the current engine.
  static PlatformServices& Current();

  // The backend of each facility: the installed one, else the desktop one (made on first use).
  /// The mobile-services runtime.
  MobileRuntime& mobileRuntime();
  /// The game-services login.
  GameServicesLogin& gameServicesLogin();
  /// The engine's analytics service.
  EngineAnalytics& engineAnalytics();
  /// The social/app-events SDK.
  SocialSdk& socialSdk();
  /// The attribution SDK.
  AttributionSdk& attributionSdk();
  /// The game-analytics SDK.
  GameAnalyticsSdk& gameAnalyticsSdk();
  /// The advertising mediation SDK.
  AdMediation& adMediation();
  /// The ad-network SDK of the direct ads backend.
  AdNetworkSdk& adNetworkSdk();
  /// The local-notification service.
  LocalNotificationService& localNotifications();
  /// The native alert dialog.
  NativeAlert& nativeAlert();
  /// The system's URL handler.
  UrlOpener& urlOpener();
  /// Plain-text requests (the toolkit's version endpoint).
  TextFetcher& textFetcher();
  /// The haptics library.
  Haptics& haptics();

  /// Replace a backend (null puts the desktop one back on next use). Facades subscribed to the old one must
  /// run their Init again to listen to the new one.
  void SetMobileRuntime(std::unique_ptr<MobileRuntime> backend);
  void SetGameServicesLogin(std::unique_ptr<GameServicesLogin> backend);
  void SetEngineAnalytics(std::unique_ptr<EngineAnalytics> backend);
  void SetSocialSdk(std::unique_ptr<SocialSdk> backend);
  void SetAttributionSdk(std::unique_ptr<AttributionSdk> backend);
  void SetGameAnalyticsSdk(std::unique_ptr<GameAnalyticsSdk> backend);
  void SetAdMediation(std::unique_ptr<AdMediation> backend);
  void SetAdNetworkSdk(std::unique_ptr<AdNetworkSdk> backend);
  void SetLocalNotifications(std::unique_ptr<LocalNotificationService> backend);
  void SetNativeAlert(std::unique_ptr<NativeAlert> backend);
  void SetUrlOpener(std::unique_ptr<UrlOpener> backend);
  void SetTextFetcher(std::unique_ptr<TextFetcher> backend);
  void SetHaptics(std::unique_ptr<Haptics> backend);

 private:
  std::unique_ptr<MobileRuntime> mobileRuntime_;
  std::unique_ptr<GameServicesLogin> gameServicesLogin_;
  std::unique_ptr<EngineAnalytics> engineAnalytics_;
  std::unique_ptr<SocialSdk> socialSdk_;
  std::unique_ptr<AttributionSdk> attributionSdk_;
  std::unique_ptr<GameAnalyticsSdk> gameAnalyticsSdk_;
  std::unique_ptr<AdMediation> adMediation_;
  std::unique_ptr<AdNetworkSdk> adNetworkSdk_;
  std::unique_ptr<LocalNotificationService> localNotifications_;
  std::unique_ptr<NativeAlert> nativeAlert_;
  std::unique_ptr<UrlOpener> urlOpener_;
  std::unique_ptr<TextFetcher> textFetcher_;
  std::unique_ptr<Haptics> haptics_;
};

}  // namespace QuorvinExtra
