/*
 * Stands in for a real host by appending a HostCall for each request and giving a preset answer. A
 * test sets its answers first, lets the code run, then compares calls() or the text from lines().
 * clear() empties only the record: preset answers and the end flag stay.
 */
#include "stage/host/RecordingHostBridge.h"

namespace stage {

std::string HostCall::text() const
{
    switch (kind) {
    case Kind::OpenUrl: return "openUrl " + arg;
    case Kind::EndApplication: return "endApplication";
    case Kind::CallStaticVoid: return "callStaticVoid " + className + " " + method + " " + arg;
    case Kind::CallStaticInt: return "callStaticInt " + className + " " + method;
    }
    // Reached only if `kind` holds a value outside the enumerators.
    return "?";
}

bool RecordingHostBridge::openUrl(const std::string& url)
{
    calls_.push_back({HostCall::Kind::OpenUrl, {}, {}, url});
    return true;
}

void RecordingHostBridge::endApplication()
{
    calls_.push_back({HostCall::Kind::EndApplication, {}, {}, {}});
    endRequested_ = true;
}

bool RecordingHostBridge::callStaticVoid(const std::string& className, const std::string& method, const std::string& arg)
{
    calls_.push_back({HostCall::Kind::CallStaticVoid, className, method, arg});
    return true;
}

int RecordingHostBridge::callStaticInt(const std::string& className, const std::string& method)
{
    calls_.push_back({HostCall::Kind::CallStaticInt, className, method, {}});
    // Looked up by exact spelling, so a result set for "a.B" is not found for "a/B"; find() also
    // avoids adding an entry for an unknown pair.
    const auto it = intResults_.find({className, method});
    return it == intResults_.end() ? 0 : it->second;
}

void RecordingHostBridge::setIntResult(const std::string& className, const std::string& method, int value)
{
    intResults_[{className, method}] = value;
}

std::vector<std::string> RecordingHostBridge::lines() const
{
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const HostCall& c : calls_) out.push_back(c.text());
    return out;
}

} // namespace stage
