// Path joining for names referenced from inside asset files.
#include "stage/formats/AssetPath.h"

#include <filesystem>

namespace stage {

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    return (std::filesystem::path(folder) / name).lexically_normal().generic_string();
}

} // namespace stage
