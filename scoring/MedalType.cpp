/*
 * Maps each named medal to a string literal, so callers never free the result.
 */
#include "scoring/MedalType.h"

const char* MedalTypeName(MedalType medal) {
  switch (medal) {
    case MedalType::None: return "None";
    case MedalType::Bronze: return "Bronze";
    case MedalType::Silver: return "Silver";
    case MedalType::Gold: return "Gold";
  }
  return "?";
}
