// Assets that failed to load during the run. A loader that cannot load an asset logs why
// and records it here; the running game carries on with an empty node, and the host decides
// whether the run has failed (the desktop program stops with status 1 and the first message).
#pragma once

#include <cstddef>
#include <string>

namespace stage {

/// Logs `message` (which names the file and the cause) and records it.
void reportAssetFailure(const std::string& message);
/// The first failure recorded since the last clear; empty when none.
[[nodiscard]] const std::string& firstAssetFailure();
/// How many failures were recorded since the last clear.
[[nodiscard]] std::size_t assetFailureCount();
void clearAssetFailures();

} // namespace stage
