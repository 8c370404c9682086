// What the HTTP client hands back when a request is over.
#pragma once

#include <string>

namespace stage {

/// The outcome of one request: an HTTP answer (any status) or a transport error.
struct HttpResponse {
    /// The HTTP status code; 0 when no answer arrived.
    long statusCode = 0;
    std::string body;
    /// Why no answer arrived (refused, timed out, bad address ...); empty when one did.
    std::string error;
    /// The request's tag.
    std::string tag;

    /// True when the server answered, whatever the status.
    [[nodiscard]] bool answered() const { return error.empty(); }
};

} // namespace stage
