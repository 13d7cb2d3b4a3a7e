// An expected failure as a value: what failed and why, and the file it failed on. Every reader and
// writer of the program's files gives one in a Result; the command line and the message boxes
// show it through Text(), the one place where its parts are joined.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace trovane {

class Error {
  public:
    // cause: the program's or the system's words; path: the file, or empty when there is none.
    Error(std::filesystem::path path, std::string cause)
        : m_path(std::move(path)), m_cause(std::move(cause)) {}
    explicit Error(std::string cause) : m_cause(std::move(cause)) {}
    // A failed system call on path: its error number, and the system's wording as the cause.
    static Error System(std::filesystem::path path, int code);
    // What failed, and why: a reason of the system's or of another program's words.
    static Error Because(std::string cause, std::string reason);
    // A text or bytes that cannot be read from offset on (the cause says so in words).
    static Error At(std::string cause, std::size_t offset);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& cause() const { return m_cause; }
    const std::string& reason() const { return m_reason; }
    // The system's error number, or 0 when the failure was none of the system's.
    int code() const { return m_code; }
    // Where in its input a text or bytes could not be read (At), else 0.
    std::size_t offset() const { return m_offset; }

    // "path: cause: reason", leaving out what is empty.
    std::string Text() const;

    friend bool operator==(const Error&, const Error&) = default;

  private:
    std::filesystem::path m_path;
    std::string m_cause;
    std::string m_reason;
    int m_code = 0;
    std::size_t m_offset = 0;
};

// A value, or the Error that kept it from being made.
template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only for a result that is ok().
    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    // Only for a result that is not ok().
    const Error& error() const { return std::get<1>(m_state); }

  private:
    std::variant<T, Error> m_state;
};

// Success, or the Error that kept it from happening.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

  private:
    std::optional<Error> m_error;
};

// The system's reason for a failed call, for an Error's cause.
std::string SystemReason(int error);

}  // namespace trovane
