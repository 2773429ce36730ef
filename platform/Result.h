#pragma once

#include "resources/MessageNumber.h"

#include <QString>
#include <optional>
#include <utility>
#include <variant>

// What kind of failure an error is; windows and callers decide by it, never by its text.
enum class ErrorKind {
    ReadOnly,     // the user may read the books but not change them
    InvalidInput, // what was typed or chosen cannot be taken
    Unbalanced,   // the debits and credits of an entry differ
    Conflict,     // the data stands in the way (a number in use, an account with a balance)
    Engine,       // the database, a file or the report layer failed
};

// What a core function reports when it cannot do its work: its kind, the string-table number of
// the message the window shows (none when the text stands alone), that text, and the engine's
// detail. A refusal the user can cause carries the system's words alone; an unexpected failure of
// the engine carries the engine's own text as its detail, shown below the message.
struct Error {
    ErrorKind kind = ErrorKind::Engine;
    MessageNumber number;
    QString text;
    QString detail;
    // A failure no input causes (an unexpected failure of the engine): its detail, the engine's
    // own text, is shown below the text.
    bool unexpected = false;

    // A failure of the engine (database, file, report layer) told in words.
    static Error fromText(QString text, QString detail = {})
    {
        return Error{ErrorKind::Engine, {}, std::move(text), std::move(detail)};
    }
    // A refusal of what was typed or chosen, told in words.
    static Error invalid(QString text) { return Error{ErrorKind::InvalidInput, {}, std::move(text), {}}; }
    // The text a window shows for it: the text, with the detail on the line below for an
    // unexpected failure; the detail alone when there is no text.
    QString message() const
    {
        if (text.isEmpty())
            return detail;
        if (unexpected && !detail.isEmpty())
            return text + QLatin1Char('\n') + detail;
        return text;
    }
};

// A value or an error. `Result<void>` carries only the error.
template <typename T> class Result {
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

template <> class Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};
