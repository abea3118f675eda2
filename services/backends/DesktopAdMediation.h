#pragma once
// The ad mediation on the desktop. Its completion events are raised by the simulated ad network when the
// player closes an ad; this backend shows no ad yet, so none of them fires (what a device without fill sees).

#include "services/AdMediation.h"

namespace QuorvinExtra {

class DesktopAdMediation : public AdMediation {};

}  // namespace QuorvinExtra
