#pragma once
// A development aid: in editor mode, asks the toolkit's version endpoint which version is current and says
// when ours is older. The endpoint is a setting (BRINDLEWICK_QE_VERSION_URL); without one nothing happens.
// This build makes no network requests, so only a file:// endpoint can answer (see FileUrlFetcher).

#include <string>

namespace QuorvinExtra {

class QEVersion {
 public:
  /// The toolkit version this game is built with.
  static constexpr const char* kVersion = "2.0.0";
  /// Environment variable holding the endpoint's address.
  static constexpr const char* kEndpointVariable = "BRINDLEWICK_QE_VERSION_URL";

  /// Editor mode only, at most once per run (per engine): fetches the endpoint and, when the answer
  /// (surrounding white space ignored) is not empty and differs from kVersion, logs "QuorvinExtra package out
  /// of date. Please update to <answer>". A request that cannot start is logged as an error.
  static void CheckVersion();
};

}  // namespace QuorvinExtra
