/*
 * Runs the calculator as a small state machine. Digits and the decimal key extend m_entryText,
 * which readEntry parses into m_operand on every key; an operation key reads the entry, applies
 * the pending operation to m_accumulator and m_operand, then records its own operation in
 * m_pendingOp as a one-character string. Sums, differences and products are worked on raw Currency
 * values widened to __int128 and passed through checked, so a result beyond the range is reported
 * rather than wrapped. Every failure except a division by zero goes through fail.
 */
#include "shell/CalculatorEngine.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr std::int64_t MaxRaw = std::numeric_limits<std::int64_t>::max();

// The symmetric range of Currency; the one value below it has no positive twin.
Result<Currency> checked(__int128 raw)
{
    if (raw > MaxRaw || raw < -MaxRaw)
        return Error::fromText(CalculatorEngine::OverflowText);
    return Currency::fromRaw(std::int64_t(raw));
}

} // namespace

const QString CalculatorEngine::DivideByZeroText = QStringLiteral("Cannot divide by 0");
const QString CalculatorEngine::OverflowText = QStringLiteral("Overflow");
const QString CalculatorEngine::TypeMismatchText = QStringLiteral("Type mismatch");

QString CalculatorEngine::caption(Operation op)
{
    // Indexed by Operation, so the order here must follow the enum from Percent to ClearEntry.
    static const QString captions[8] = {"%", QString(QChar(0x00F7)), "x", "-", "+", "=", "C", "CE"};
    return captions[op];
}

QString CalculatorEngine::plainText(Currency value)
{
    return value.toPlainString();
}

Result<Currency> CalculatorEngine::readEntry(const QString& text)
{
    // Capture 1 is the sign, 2 the whole digits and 3 the decimals; "-", "." and an empty text
    // have neither group and give Type mismatch, while "5." and ".5" are read.
    static const QRegularExpression number("^(-?)(\\d*)(?:\\.(\\d*))?$");
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return Error::fromText(TypeMismatchText);
    __int128 whole = 0;
    for (QChar c : m.captured(2)) {
        whole = whole * 10 + c.digitValue();
        // Checked digit by digit, so a long run of digits stops early; the scaled total is checked
        // again below.
        if (whole > MaxRaw)
            return Error::fromText(OverflowText);
    }
    const QString decimals = m.captured(3);
    __int128 fraction = 0;
    // Exactly four decimals are kept, padded with zeros: "1.23456" gives a fraction of 2345, and
    // its fifth digit, 5, rounds it up to 2346; later digits are ignored.
    for (int i = 0; i < 4; ++i)
        fraction = fraction * 10 + (i < decimals.size() ? decimals[i].digitValue() : 0);
    if (decimals.size() > 4 && decimals[4].digitValue() >= 5)
        ++fraction;
    const __int128 raw = whole * Currency::Scale + fraction;
    // The sign is applied to the rounded magnitude, so halves round away from zero: "-0.00005"
    // reads as a raw -1.
    return checked(m.captured(1).isEmpty() ? raw : -raw);
}

QString CalculatorEngine::displayFormat(Currency value)
{
    return value.format();
}

std::optional<QString> CalculatorEngine::fail(const Error& error)
{
    // Clears the pending operation, both registers, the entry and the memory, but leaves
    // m_display, so the window still shows the last figure.
    m_pendingOp.clear();
    m_accumulator = Currency();
    m_operand = Currency();
    m_entryText.clear();
    m_memoryValue = Currency();
    m_memoryDisplay = "0";
    return error.message();
}

void CalculatorEngine::start(Currency figure)
{
    // The figure sits in the entry as if typed, so an operation key takes it, while m_entryIsStart
    // makes the first digit or full stop clear it.
    m_entryText = plainText(figure);
    m_operand = figure;
    m_display = displayFormat(figure);
    m_entryIsStart = true;
}

void CalculatorEngine::startTyping()
{
    m_keyed = true;
    if (std::exchange(m_entryIsStart, false))
        m_entryText.clear();
}

std::optional<QString> CalculatorEngine::pressDigit(int digit)
{
    startTyping();
    m_entryText += QString::number(digit);
    // The whole entry is read again on each key, so the digit that takes it past the range fails
    // there.
    const Result<Currency> value = readEntry(m_entryText);
    if (!value)
        return fail(value.error());
    m_operand = *value;
    m_display = displayFormat(m_operand);
    return std::nullopt;
}

std::optional<QString> CalculatorEngine::pressDecimal()
{
    startTyping();
    m_entryText += '.';
    // A second full stop, as in "1..", makes readEntry report Type mismatch and the engine fail.
    if (m_entryText == ".")
        m_entryText = "0.";
    const Result<Currency> value = readEntry(m_entryText);
    if (!value)
        return fail(value.error());
    m_operand = *value;
    m_display = displayFormat(m_operand);
    return std::nullopt;
}

Result<Currency> CalculatorEngine::apply(const QString& op, Currency left, Currency right) const
{
    if (op == "*") {
        // Currency's own product, rounded to four decimals; kept to the symmetric range.
        const std::optional<Currency> product = left.times(right);
        if (!product)
            return Error::fromText(OverflowText);
        return checked(product->raw());
    }
    if (op == "-")
        return checked(__int128(left.raw()) - right.raw());
    if (op == "+")
        return checked(__int128(left.raw()) + right.raw());
    // "/": the quotient is taken in double precision and kept as Currency.
    const double quotient = left.toDouble() / right.toDouble();
    // pressOperation routes a zero divisor to the divide-by-zero message first; this guard keeps a
    // huge quotient, scaled to raw units, below the int64 limit before fromDouble.
    if (!std::isfinite(quotient) || std::fabs(quotient) * Currency::Scale >= 9.2233720368547758e18)
        return Error::fromText(OverflowText);
    return Currency::fromDouble(quotient);
}

std::optional<QString> CalculatorEngine::pressOperation(Operation op)
{
    m_keyed = true;
    m_entryIsStart = false;
    if (op == ClearEntry) {
        // Clear Entry leaves the accumulator and the pending operation: 5 + 3 CE 4 = gives 9.
        m_operand = Currency();
        m_entryText.clear();
        m_display.clear();
        return std::nullopt;
    }

    // An empty entry counts as 0, so 5 + = gives 5.
    if (m_entryText.isEmpty()) {
        m_operand = Currency();
    } else {
        const Result<Currency> value = readEntry(m_entryText);
        if (!value)
            return fail(value.error());
        m_operand = *value;
    }
    m_entryText.clear();

    std::optional<QString> message;
    if (m_pendingOp.isEmpty()) {
        m_accumulator = m_operand;
        // The first operation only loads the accumulator and appends the key's caption to the
        // display, so "5.00" becomes "5.00+"; Clear instead empties the display.
        m_display = op == Clear ? QString() : m_display + caption(op);
    } else if (m_pendingOp == "%") {
        // The percent key divides the running result at the next key, and that key does
        // nothing more.
        m_accumulator = *m_accumulator.dividedBy(Currency::fromUnits(100));
        // Example: 50 % = leaves 0.5 in the accumulator and the entry, with no operation pending.
        m_entryText = plainText(m_accumulator);
        m_display = displayFormat(m_accumulator);
        m_pendingOp.clear();
        return std::nullopt;
    } else if (m_pendingOp == "/" && (m_operand.isZero() || m_display.isEmpty())) {
        // The accumulator is kept and the new operation is still recorded below; an empty display
        // also takes this branch.
        message = DivideByZeroText;
    } else {
        const Result<Currency> result = apply(m_pendingOp, m_accumulator, m_operand);
        if (!result)
            return fail(result.error());
        m_accumulator = *result;
    }

    switch (op) {
    case Percent:
        m_pendingOp = "%";
        break;
    case Divide:
        m_pendingOp = "/";
        break;
    case Multiply:
        m_pendingOp = "*";
        break;
    case Subtract:
        m_pendingOp = "-";
        break;
    case Add:
        m_pendingOp = "+";
        break;
    case Equals:
        // The result stays in the entry, so a following operation key continues from it: 2 + 3 = x
        // 4 = gives 20.
        m_entryText = plainText(m_accumulator);
        m_display = displayFormat(m_accumulator);
        m_pendingOp.clear();
        break;
    case Clear:
        // Clear empties the registers and the entry but not the memory.
        m_pendingOp.clear();
        m_accumulator = Currency();
        m_operand = Currency();
        m_entryText.clear();
        break;
    case ClearEntry:
        break;
    }
    return message;
}

std::optional<QString> CalculatorEngine::pressMemory(MemoryKey key)
{
    m_keyed = true;
    m_entryIsStart = false;
    switch (key) {
    case MemoryClear:
        m_memoryValue = Currency();
        break;
    case MemoryRecall:
        // Memory Recall only toggles whether the memory is shown; it does not change the entry.
        m_memoryShown = !m_memoryShown;
        break;
    case MemoryAdd:
    case MemorySubtract:
        // With no entry, Memory Add and Memory Subtract leave the memory as it is; the entry is
        // not cleared afterwards.
        if (!m_entryText.isEmpty()) {
            const Result<Currency> value = readEntry(m_entryText);
            if (!value)
                return fail(value.error());
            const __int128 change = key == MemoryAdd ? __int128(value->raw()) : -__int128(value->raw());
            const Result<Currency> sum = checked(__int128(m_memoryValue.raw()) + change);
            if (!sum)
                return fail(sum.error());
            m_memoryValue = *sum;
        }
        break;
    }
    m_memoryDisplay = displayFormat(m_memoryValue);
    return std::nullopt;
}

QString CalculatorEngine::exit()
{
    const QString text = m_display;
    m_display.clear();
    return text;
}

std::optional<CalculatorKey> calculatorKeyFor(QChar typed)
{
    // Only ASCII digits count; other Unicode digits reach the switch and return no key.
    if (typed.isDigit() && typed.unicode() < 128)
        return CalculatorKey{CalculatorKey::Digit, typed.digitValue()};
    switch (typed.unicode()) {
    case '.':
        return CalculatorKey{CalculatorKey::Decimal, 10};
    case '=':
    case '\r':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Equals};
    case '%':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Percent};
    case '/':
    case '\\':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Divide};
    case '*':
    case 'x':
    case 'X':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Multiply};
    case '-':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Subtract};
    case '+':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Add};
    case 'c':
    case 'C':
        return CalculatorKey{CalculatorKey::Operation, CalculatorEngine::Clear};
    default:
        return std::nullopt;
    }
}
