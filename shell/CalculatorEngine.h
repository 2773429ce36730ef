#pragma once

#include "platform/Currency.h"
#include "platform/Result.h"

#include <QChar>
#include <QString>
#include <optional>

// The four-function calculator behind frmCalculator: its registers, its memory and its
// display, with every number in Currency (four decimals; the display shows two).
//
// Each key returns the message the window shows when the key failed. A division by zero
// only reports; any other failure (an entry that is no number, a result beyond the range of
// Currency) also clears every register and the memory, while the display keeps its text.
class CalculatorEngine {
public:
    // The operation keys keyO(0) to keyO(7), in index order.
    enum Operation { Percent, Divide, Multiply, Subtract, Add, Equals, Clear, ClearEntry };
    // The memory keys keyM(0) to keyM(3).
    enum MemoryKey { MemoryClear, MemoryRecall, MemoryAdd, MemorySubtract };

    static const QString DivideByZeroText;
    static const QString OverflowText;
    static const QString TypeMismatchText;

    // The caption of an operation key.
    static QString caption(Operation op);

    // Opened on a box that holds a figure, the calculator starts from it: the display shows it
    // and an operation or memory key takes it as the number typed, while a digit or the decimal
    // key typed first starts a new number.
    void start(Currency figure);
    // Whether any digit, operation or memory key has been pressed.
    bool keyed() const { return m_keyed; }

    std::optional<QString> pressDigit(int digit);
    std::optional<QString> pressDecimal();
    std::optional<QString> pressOperation(Operation op);
    std::optional<QString> pressMemory(MemoryKey key);
    // Exit: the display's text exactly as shown, for the target box; the display is emptied.
    QString exit();

    QString display() const { return m_display; }
    QString memoryDisplay() const { return m_memoryDisplay; }
    bool memoryShown() const { return m_memoryShown; }

    QString entryText() const { return m_entryText; }
    Currency operand() const { return m_operand; }
    Currency accumulator() const { return m_accumulator; }
    QString pendingOp() const { return m_pendingOp; }
    Currency memoryValue() const { return m_memoryValue; }

    // An entry or a result as the calculator keeps it in `entryText`: plain digits, a full stop
    // and only the decimals needed ("15", "0.5", "-3.25"), whatever the locale.
    static QString plainText(Currency value);
    // Reads an entry: an optional minus, digits and at most one full stop, rounded to four
    // decimals. The error is "Type mismatch" for no number and "Overflow" beyond Currency.
    static Result<Currency> readEntry(const QString& text);
    // "###,###,##0.00" in the user's locale.
    static QString displayFormat(Currency value);

private:
    std::optional<QString> fail(const Error& error);
    // A digit or the decimal key: the box's figure, when the entry still is it, is typed over.
    void startTyping();
    Result<Currency> apply(const QString& op, Currency left, Currency right) const;

    // The entry is the box's figure, not yet typed over.
    bool m_entryIsStart = false;
    bool m_keyed = false;
    QString m_entryText;
    Currency m_operand;
    Currency m_accumulator;
    QString m_pendingOp;
    Currency m_memoryValue;
    QString m_display = "0";
    QString m_memoryDisplay = "0";
    bool m_memoryShown = false;
};

// What a typed character does on the calculator: a digit key, the decimal key or an operation
// key. "=", "%", "/", "\\", "*", "x", "X", "-", "+", "c" and "C" name operations.
struct CalculatorKey {
    enum Kind { Digit, Decimal, Operation } kind;
    int index; // the digit, or the operation's index
};
std::optional<CalculatorKey> calculatorKeyFor(QChar typed);
