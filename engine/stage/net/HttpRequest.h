// What the HTTP client is asked to send.
#pragma once

#include <string>
#include <vector>

namespace stage {

enum class HttpMethod { Get, Post };

/// One request. Only http and https addresses are fetched.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Extra header lines, each "Name: value".
    std::vector<std::string> headers;
    /// Sent as the body of a POST; ignored for GET.
    std::string body;
    /// Limit for the whole exchange; 0 or less means the client's default. Connecting alone
    /// never waits longer than HttpClient::kConnectTimeoutSeconds.
    double timeoutSeconds = 0.0;
    /// Handed back in the response so a shared completion can tell requests apart.
    std::string tag;
};

} // namespace stage
