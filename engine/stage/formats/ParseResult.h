// The outcome of parsing an asset file: the data, or an error text naming the file and the cause.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace stage {

template <typename T>
class [[nodiscard]] ParseResult {
public:
    static ParseResult success(T data) { return ParseResult(std::move(data)); }
    static ParseResult failure(std::string error) { return ParseResult(std::move(error), 0); }

    bool ok() const { return data_.has_value(); }
    explicit operator bool() const { return ok(); }

    /// The parsed data; only valid when ok().
    const T& value() const& { return *data_; }
    T& value() & { return *data_; }
    T&& value() && { return std::move(*data_); }
    const T* operator->() const { return &*data_; }

    /// Empty on success; otherwise "file: cause".
    const std::string& error() const { return error_; }

private:
    explicit ParseResult(T data) : data_(std::move(data)) {}
    ParseResult(std::string error, int) : error_(std::move(error)) {}

    std::optional<T> data_;
    std::string error_;
};

} // namespace stage
