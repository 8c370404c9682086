/*
 * Serves the engine's host requests on a desktop system. An address goes through a syntax check
 * and is then handed to a separate opener process, which a detached thread waits for. The language
 * is worked out from environment variables on each call, with "en" as the fallback. Static calls
 * and the end request go to handlers that may be absent, so each is tested before use.
 */
#include "stage/host/DesktopHostBridge.h"

#include "stage/base/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace stage {
namespace {

bool startsWithNoCase(const std::string& s, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

DesktopHostBridge::DesktopHostBridge() = default;

bool DesktopHostBridge::isOpenableUrl(const std::string& url)
{
    std::size_t rest = 0;
    if (startsWithNoCase(url, "http://")) rest = 7;
    else if (startsWithNoCase(url, "https://")) rest = 8;
    else return false;
    if (url.size() == rest || url[rest] == '/') return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b == 0x7F) return false;
    }
    return true;
}

bool DesktopHostBridge::openUrl(const std::string& url)
{
    if (!isOpenableUrl(url)) {
        logf("host: not opening %s (only http and https addresses)", url.c_str());
        return false;
    }
    // An argument vector, no shell: nothing in the address is ever interpreted.
    std::string program = opener_;
    // argv needs writable char pointers, so both strings are local copies that live until the
    // spawn call returns.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input and so cannot take input meant for this program.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (err != 0) {
        logf("host: cannot start %s (%s)", program.c_str(), std::strerror(err));
        return false;
    }
    // Reaps the opener without making the frame loop wait for it.
    std::thread([pid] {
        int status = 0;
        // Without a wait the ended child would stay a zombie while this program runs; a wait cut
        // short by a signal is repeated.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void DesktopHostBridge::endApplication()
{
    // Set before the handler runs, so a handler that asks endRequested() already sees true.
    endRequested_ = true;
    if (endHandler_) endHandler_();
}

std::string DesktopHostBridge::languageOfLocale(const std::string& locale)
{
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" stops at the dot with "c", one letter, and "POSIX" yields five, so both give "".
    if (code.size() < 2 || code.size() > 3) return ""; // "C", "POSIX" and odd names
    return code;
}

std::string DesktopHostBridge::deviceLanguage() const
{
    // The order in which the C library itself decides the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string code = languageOfLocale(value);
        // The first non-empty variable settles it even when it names no language: LC_ALL=C with
        // LANG=de_DE gives "en", not "de".
        return code.empty() ? "en" : code;
    }
    return "en";
}

bool DesktopHostBridge::callStaticVoid(const std::string& className, const std::string& method, const std::string& arg)
{
    if (!voidHandler_) return false;
    voidHandler_(className, method, arg);
    return true;
}

int DesktopHostBridge::callStaticInt(const std::string& className, const std::string& method)
{
    return intHandler_ ? intHandler_(className, method) : 0;
}

} // namespace stage
