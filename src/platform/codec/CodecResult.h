#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// The outcome of a codec call: a value, or the reason there is none. Codec
// adapters never throw for bad input; they answer one of these.
template <class T>
class CodecResult {
public:
    CodecResult(T value) : value_(std::move(value)) {}
    static CodecResult Fail(std::string error) { return CodecResult(std::move(error), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<CodecResult*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &value(); }

private:
    CodecResult(std::string error, int) : error_(std::move(error)) {}
    T& Checked() {
        if (!value_) throw std::logic_error("codec result read after failure: " + error_);
        return *value_;
    }
    std::optional<T> value_;
    std::string error_;
};

// A codec call with no value: ok, or the reason it failed.
class CodecStatus {
public:
    static CodecStatus Ok() { return CodecStatus(); }
    static CodecStatus Fail(std::string error) {
        CodecStatus s;
        s.error_ = error.empty() ? "failed" : std::move(error);
        return s;
    }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

}  // namespace platform
