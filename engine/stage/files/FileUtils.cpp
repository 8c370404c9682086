// Asset lookup over ordered roots, whole-file reads, and atomic writes via rename.
#include "stage/files/FileUtils.h"

#include "stage/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace stage {

namespace {

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Closes the descriptor on every exit path.
class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() { if (fd_ >= 0) ::close(fd_); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int release() { const int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

template <typename Buffer>
std::optional<Buffer> readWhole(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    Buffer out;
    char chunk[16384];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        out.insert(out.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return std::nullopt;
    return out;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetRoots(std::vector<std::string> roots)
{
    roots_ = std::move(roots);
}

const std::vector<std::string>& FileUtils::assetRoots() const
{
    return roots_;
}

std::string FileUtils::fullPath(const std::string& name) const
{
    if (name.empty())
        return {};
    if (fs::path(name).is_absolute())
        return isRegularFile(name) ? name : std::string();
    for (const std::string& root : roots_) {
        std::string candidate = root;
        if (!candidate.empty() && candidate.back() != '/')
            candidate += '/';
        candidate += name;
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPath(name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& nameOrPath) const
{
    return readWhole<std::vector<std::uint8_t>>(fullPath(nameOrPath));
}

std::optional<std::string> FileUtils::readText(const std::string& nameOrPath) const
{
    return readWhole<std::string>(fullPath(nameOrPath));
}

void FileUtils::setWritablePath(std::string dir)
{
    if (dir.empty()) {
        writablePath_.clear();
        return;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        logf("FileUtils: cannot create writable folder %s: %s", dir.c_str(), ec.message().c_str());
    if (dir.back() != '/')
        dir += '/';
    writablePath_ = std::move(dir);
}

const std::string& FileUtils::writablePath() const
{
    return writablePath_;
}

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    if (path.empty() || (size > 0 && data == nullptr))
        return false;
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return false;

    // The temporary lives in the target's folder so the rename never crosses file systems.
    std::string tmpl = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    FdCloser closer(fd);
    const std::string tmpPath = tmpl;
    const auto discard = [&tmpPath] { ::unlink(tmpPath.c_str()); return false; };

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return discard();
        }
        written += static_cast<std::size_t>(n);
    }
    // mkstemp creates 0600; saves and settings are ordinary user files.
    // Every byte is handed to the system before the rename, so a crash or kill of the game
    // leaves either the old file or the whole new one. The data is not forced to the disk:
    // a sync costs more than the whole save, and ext4 and its kin flush a file that is
    // renamed over another before the rename itself.
    if (::fchmod(fd, 0644) != 0)
        return discard();
    if (::close(closer.release()) != 0)
        return discard();
    // The folder is not synced: a rename lost to a power cut leaves the previous file whole,
    // which is all a save promises, and a folder sync would double the cost of every save.
    if (std::rename(tmpPath.c_str(), path.c_str()) != 0)
        return discard();
    return true;
}

} // namespace stage
