// Resolving file names written inside an asset relative to that asset's own folder.
#pragma once

#include <string>

namespace stage {

/// The folder part of `path`, ending with '/', or "" when it has none.
std::string folderOf(const std::string& path);
/// `name` relative to `folder`, with "." and ".." folded away; an absolute `name` as is.
std::string joinPath(const std::string& folder, const std::string& name);

} // namespace stage
