// Reads an orthogonal TMX map (Tiled's XML format) into plain data.
#pragma once

#include "stage/formats/ParseResult.h"
#include "stage/formats/TmxMapData.h"

#include <string>
#include <string_view>

namespace stage {

/// Parses the text of a TMX file. `fileName` names the file in error texts and is the base
/// for the tilesets' image paths. Layer data may be CSV, base64 (plain, zlib or gzip) or
/// <tile> elements. Refused with a reason: other orientations, infinite maps, external
/// tilesets, group layers, and any layer whose cell count is not width x height.
ParseResult<TmxMapData> parseTmx(std::string_view xml, const std::string& fileName);

} // namespace stage
