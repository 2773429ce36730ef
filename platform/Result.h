#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

// What a core function reports when it cannot do its work: the string-table number of the
// message the window shows (0 when the text stands alone), that text, and the engine's detail.
struct Error {
    int stringNumber = 0;
    QString text;
    QString detail;

    static Error fromText(QString text, QString detail = {}) { return Error{0, std::move(text), std::move(detail)}; }
    // The text a window shows for it: the text, or the detail when the text is empty.
    QString message() const { return text.isEmpty() ? detail : text; }
};

// A value or an error. `Result<void>` carries only the error.
template <typename T>
class Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(m_state); }
    T& value() { return std::get<0>(m_state); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};
