/*
 * Hooks two logging listeners to the login's outcome and then starts the login.
 */
#include "services/GPGSHelper.h"

#include "services/BackendSubscription.h"
#include "services/GameServicesLogin.h"
#include "services/PlatformServices.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

// These live at file level so that a second DoInit still knows the tokens of the first and can
// remove those listeners.
BackendSubscription<> gSucceeded;
BackendSubscription<> gFailed;

}  // namespace

void GPGSHelper::DoInit() {
  SuperLog::Log("Init GPGS...", nullptr, "Core", engine::Color::Magenta());
  GameServicesLogin& login = PlatformServices::Current().gameServicesLogin();
  // Both listeners are added before login.Init(), so an outcome raised during that call is still
  // logged.
  gSucceeded.Replace(login, login.loginSucceeded, [] { OnUserLoginSucceeded(); });
  gFailed.Replace(login, login.loginFailed, [] { OnUserLoginFailed(); });
  login.Init();
}

void GPGSHelper::OnUserLoginSucceeded() {
  SuperLog::Log("User logged in successfully.", nullptr, "Core", engine::Color::Green());
}

void GPGSHelper::OnUserLoginFailed() {
  SuperLog::Log("User logged in failed.", nullptr, "Core", engine::Color::Yellow());
}

}  // namespace QuorvinExtra
