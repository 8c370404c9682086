/*
 * Keeps the run's single bridge in a function-local static, filled on first use, so current()
 * always has an object to return.
 */
#include "stage/host/HostBridge.h"

#include "stage/host/NullHostBridge.h"

namespace stage {
namespace {

std::unique_ptr<HostBridge>& slot()
{
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

} // namespace

HostBridge& HostBridge::current()
{
    auto& bridge = slot();
    if (!bridge) bridge = std::make_unique<NullHostBridge>();
    return *bridge;
}

void HostBridge::setCurrent(std::unique_ptr<HostBridge> bridge)
{
    // Replacing the bridge destroys the old one, so references obtained earlier from current()
    // become invalid.
    slot() = bridge ? std::move(bridge) : std::make_unique<NullHostBridge>();
}

} // namespace stage
