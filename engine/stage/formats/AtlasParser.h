// Reads a sprite-frame atlas stored as an XML property list (docs/formats/atlas.md).
#pragma once

#include "stage/formats/AtlasData.h"
#include "stage/formats/ParseResult.h"

#include <string>
#include <string_view>

namespace stage {

/// Parses the text of an atlas property list. `fileName` names the file in error texts and is
/// the base for the texture's path. Refused with a reason: malformed XML or plist structure,
/// a frame without a rectangle, unreadable {..} values, duplicate names, and frames that
/// reach outside the page when the page size is given.
ParseResult<AtlasData> parseAtlasPlist(std::string_view xml, const std::string& fileName);

} // namespace stage
