// Reads an AngelCode BMFont file in its text form into plain data.
#pragma once

#include "stage/formats/BitmapFontData.h"
#include "stage/formats/ParseResult.h"

#include <string>
#include <string_view>

namespace stage {

/// Parses the text of a .fnt file. `fileName` names the file in error texts (with the line)
/// and is the base for the page paths. Refused with a reason: the binary or XML forms,
/// missing or malformed fields, a missing or repeated page, a char outside its page or on a
/// page that does not exist, repeated chars, and counts that disagree with the lines.
ParseResult<BitmapFontData> parseBmFont(std::string_view text, const std::string& fileName);

} // namespace stage
