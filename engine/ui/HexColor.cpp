/*
 * Forwards colour text to ValueCodec, so both accept the same spellings.
 */
#include "engine/ui/HexColor.h"

#include "engine/assets/ValueCodec.h"

namespace engine {

bool ParseHexColor(std::string_view text, Color& out) { return ValueCodec::ParseColorText(text, out); }

}  // namespace engine
