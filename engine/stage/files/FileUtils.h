// Finds asset files across the search roots, reads them whole, and writes files safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

/// The run's file access: asset roots searched in order, plus one writable folder.
class FileUtils {
public:
    /// The one instance for the run.
    static FileUtils& instance();

    /// Sets the folders searched for asset names, in order; earlier roots win.
    void setAssetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& assetRoots() const;

    /// The path of `name` under the first root holding it; an absolute name is returned as is
    /// when it exists; "" when nothing holds it.
    std::string fullPath(const std::string& name) const;
    /// True when `name` resolves to a regular file (asset name or absolute path).
    bool isFileExist(const std::string& name) const;
    /// The whole file, or nullopt when it is missing or cannot be read.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& nameOrPath) const;
    /// The whole file as text, or nullopt when it is missing or cannot be read.
    std::optional<std::string> readText(const std::string& nameOrPath) const;

    /// Sets the folder for saves and settings, creating it when missing; stored ending with '/'.
    void setWritablePath(std::string dir);
    /// The writable folder, ending with a separator ("" until set).
    const std::string& writablePath() const;

    /// Writes `data` to a temporary file beside `path` and renames it over
    /// `path`. On any failure returns false and leaves the old file as it was.
    [[nodiscard]] static bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);

private:
    FileUtils() = default;

    std::vector<std::string> roots_;
    std::string writablePath_;
};

} // namespace stage
