/*
 * Logs each load failure and keeps a running count plus the first message in one shared record.
 * Clearing resets both, so the next report becomes the first again.
 */
#include "stage/files/AssetFailures.h"

#include "stage/base/Log.h"

namespace stage {
namespace {

struct Failures {
    std::string first;
    std::size_t count = 0;
};

Failures& failures()
{
    static Failures f;
    return f;
}

} // namespace

void reportAssetFailure(const std::string& message)
{
    log(message);
    Failures& f = failures();
    if (f.count++ == 0) f.first = message;
}

const std::string& firstAssetFailure() { return failures().first; }

std::size_t assetFailureCount() { return failures().count; }

void clearAssetFailures() { failures() = {}; }

} // namespace stage
