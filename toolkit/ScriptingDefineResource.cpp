#include "toolkit/ScriptingDefineResource.h"

namespace QuorvinExtra {

void ScriptingDefineResource::Describe(engine::FieldList<ScriptingDefineResource>& f) {
  // Same order as the integrations are listed in the build settings.
  f.Add("useEasyMobilePro", &ScriptingDefineResource::useEasyMobilePro)
      .Add("useAnalytics", &ScriptingDefineResource::useAnalytics)
      .Add("useAppLovin", &ScriptingDefineResource::useAppLovin)
      .Add("useAppsFlyer", &ScriptingDefineResource::useAppsFlyer)
      .Add("useFacebook", &ScriptingDefineResource::useFacebook)
      .Add("useGPGS", &ScriptingDefineResource::useGPGS)
      .Add("useGameAnalytics", &ScriptingDefineResource::useGameAnalytics);
}

}  // namespace QuorvinExtra
