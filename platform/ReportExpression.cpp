/*
 * Turns the text of a report expression into a tree of shared `Node`s and works that tree out
 * against a row. `parse` hands the text to a `Parser`, which first splits everything from `start`
 * onward into tokens and then reads them with one of two grammars. The value grammar joins terms
 * with '+'; the condition grammar handles 'or', 'and' and comparisons. Each '?' in a condition
 * takes the next of the given values in order and becomes a literal, written into the returned
 * text in its place. `evaluate` and `holds` call each other down the tree: `evaluate` turns a
 * condition into 1 or 0, and `holds` evaluates the operands of a comparison.
 */
#include "platform/ReportExpression.h"

namespace ReportExpr {

namespace {

// `pos` and `end` index the whole expression text, with `end` one past the token's last character.
// Error messages quote `m_text` between them, and a placeholder's span is replaced with its value.
struct Token {
    enum class Kind { End, Field, Text, Number, Word, Symbol, Placeholder };
    Kind kind = Kind::End;
    QString text; // the token as written (a text's content without its quotes)
    qsizetype pos = 0;
    qsizetype end = 0;
};

// A decimal literal: digits, optionally a point and at most four more digits.
std::optional<Currency> decimal(const QString& digits)
{
    // For "12.5", `whole` is "12" and `fraction` is "5". The fraction is padded to "5000", which
    // gives the raw value 12 * Currency::Scale + 5000. "12." gives a fraction of 0.
    const qsizetype point = digits.indexOf('.');
    const QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    // ".5" is rejected here because it has no whole part, as is a fraction of five or more digits.
    // A second '.' stays in `fraction` and makes its toLongLong fail below.
    if (whole.isEmpty() || fraction.size() > 4 || whole.size() > 14)
        return std::nullopt;
    bool ok = false;
    const qlonglong units = whole.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qlonglong parts = fraction.leftJustified(4, '0').toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return Currency::fromRaw(units * Currency::Scale + parts);
}

NodePtr literal(const ReportValue& value)
{
    auto node = std::make_shared<Node>();
    node->op = Node::Op::Literal;
    node->literal = value;
    return node;
}

NodePtr make(Node::Op op, QVector<NodePtr> args)
{
    auto node = std::make_shared<Node>();
    node->op = op;
    node->args = std::move(args);
    return node;
}

class Parser {
public:
    // `m_copiedUpTo` starts at `start`, so the rendered text begins where parsing begins, not at
    // the start of `text`.
    Parser(const QString& text, Grammar grammar, const QVariantList& values, const QString& what,
           qsizetype start)
        : m_text(text), m_grammar(grammar), m_values(values), m_what(what), m_start(start),
          m_copiedUpTo(start)
    {
    }

    Result<Parsed> run()
    {
        // `tokenize` has already recorded the error in `m_error`.
        if (!tokenize())
            return m_error;
        Parsed parsed;
        // A blank expression has only the End token. It parses to no root, and the rest of the
        // text is returned as it stands.
        if (m_tokens.size() == 1) { // only the end
            parsed.text = m_text.mid(m_start);
            return parsed;
        }
        parsed.root = m_grammar == Grammar::Value ? value() : condition();
        // A complete parse followed by more tokens is an error; in the value grammar, "{T.F} 3"
        // quotes "3".
        if (parsed.root && current().kind != Token::Kind::End)
            fail(current(), "is not understood here");
        // Values left over are an error too: two values for one '?' fail here.
        if (!m_failed && m_nextValue < m_values.size())
            failText(QString("has %1 values for %2 places marked '?'").arg(m_values.size()).arg(m_nextValue));
        if (m_failed)
            return m_error;
        // The text up to the last placeholder with values spliced in, followed by everything after
        // that placeholder unchanged.
        parsed.text = m_rendered + m_text.mid(m_copiedUpTo);
        return parsed;
    }

private:
    // --- tokens -------------------------------------------------------------------------------

    bool tokenize()
    {
        // Scanning starts at `m_start`, but positions stay indices into the whole `m_text`, so
        // error positions count from its first character.
        qsizetype i = m_start;
        const qsizetype n = m_text.size();
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == '{') {
                // A field reference runs to the next '}' without nesting. Its content is checked
                // later by FieldRef::parse.
                const qsizetype close = m_text.indexOf('}', i + 1);
                if (close < 0)
                    return failAt(i, "'{' has no closing '}'");
                t.kind = Token::Kind::Field;
                t.text = m_text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else if (c == '\'' || c == '"') {
                // A text ends at the next quote of the same kind, with no escape. A text in single
                // quotes may hold double quotes and the other way round.
                const qsizetype close = m_text.indexOf(c, i + 1);
                if (close < 0)
                    return failAt(i, QString("the text has no closing %1").arg(c));
                t.kind = Token::Kind::Text;
                t.text = m_text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else if (c.isDigit()) {
                // Any run of digits and points becomes one Number token, even "1.2.3"; `decimal`
                // rejects it later. A leading '-' is read as a separate Symbol.
                qsizetype j = i;
                while (j < n && (m_text[j].isDigit() || m_text[j] == '.'))
                    ++j;
                t.kind = Token::Kind::Number;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == '_') {
                qsizetype j = i;
                while (j < n && (m_text[j].isLetterOrNumber() || m_text[j] == '_'))
                    ++j;
                t.kind = Token::Kind::Word;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c == '?') {
                t.kind = Token::Kind::Placeholder;
                t.text = "?";
                ++i;
            } else {
                // The two-character symbols come first, so "<=" is not read as "<" followed by
                // "=".
                static const QStringList symbols = {"<=", ">=", "<>", "=", "<", ">", "+", "-", "(", ")", ","};
                for (const QString& s : symbols) {
                    if (m_text.mid(i, s.size()) == s) {
                        t.kind = Token::Kind::Symbol;
                        t.text = s;
                        break;
                    }
                }
                if (t.kind != Token::Kind::Symbol)
                    return failAt(i, QString("'%1' is not understood").arg(c));
                i += t.text.size();
            }
            t.end = i;
            m_tokens.append(t);
        }
        // The End token closes the list, and `advance` never moves past it. That makes `current()`
        // always valid.
        Token end;
        end.pos = end.end = n;
        m_tokens.append(end);
        return true;
    }

    const Token& current() const { return m_tokens[m_index]; }
    bool isSymbol(const QString& s) const
    {
        return current().kind == Token::Kind::Symbol && current().text == s;
    }
    bool isWord(const char* word) const
    {
        return current().kind == Token::Kind::Word && current().text.compare(word, Qt::CaseInsensitive) == 0;
    }
    void advance()
    {
        // Parsing rules may call this on End after an error; the index then stays on End.
        if (m_index + 1 < m_tokens.size())
            ++m_index;
    }
    bool expectSymbol(const QString& s)
    {
        if (!isSymbol(s)) {
            fail(current(), QString("stands where '%1' is expected").arg(s));
            return false;
        }
        advance();
        return true;
    }

    // --- errors -------------------------------------------------------------------------------

    bool failAt(qsizetype pos, const QString& problem)
    {
        // Only the first error is kept; failures reported while the calls above it unwind do not
        // replace it. The position in the message counts from 1.
        if (!m_failed) {
            m_failed = true;
            m_error = Error::fromText(QString("The %1 \"%2\" cannot be read: %3 (at character %4).")
                                          .arg(m_what, m_text, problem)
                                          .arg(pos + 1));
        }
        return false;
    }
    NodePtr fail(const Token& t, const QString& problem)
    {
        // For the End token the given problem is dropped, so `fail(t, QString())` on End reports
        // that the text ends too early.
        if (t.kind == Token::Kind::End)
            failAt(t.pos, "the text ends too early");
        else
            failAt(t.pos, QString("'%1' %2").arg(m_text.mid(t.pos, t.end - t.pos), problem));
        return nullptr;
    }
    void failText(const QString& problem)
    {
        if (!m_failed) {
            m_failed = true;
            m_error = Error::fromText(QString("The %1 \"%2\" %3.").arg(m_what, m_text, problem));
        }
    }

    // --- shared terms -------------------------------------------------------------------------

    NodePtr fieldNode()
    {
        const auto ref = FieldRef::parse(current().text);
        if (!ref)
            return fail(current(), "is no field reference of the form {Table.Field}");
        auto node = std::make_shared<Node>();
        node->op = Node::Op::Field;
        node->field = *ref;
        advance();
        return node;
    }

    NodePtr numberNode(bool negative)
    {
        // The sign is applied after `decimal`, so "-" followed by "3.25" is the negation of 3.25.
        const auto n = decimal(current().text);
        if (!n)
            return fail(current(), "is no number of at most four decimals");
        advance();
        return literal(ReportValue::number(negative ? -*n : *n));
    }

    NodePtr placeholder()
    {
        // The token's span is kept so the '?' can be replaced by the value's written form.
        const Token t = current();
        // More '?' than values: the first one without a value ends parsing.
        if (m_nextValue >= m_values.size()) {
            failText(QString("has more places marked '?' than the %1 values given").arg(m_values.size()));
            return nullptr;
        }
        const QVariant v = m_values[m_nextValue++];
        ReportValue value;
        QString written;
        // Strings become text literals, written in single quotes. Integer types are converted with
        // `fromUnits` and doubles with `fromDouble`, both written by `plainNumber`. Any other
        // type, a bool or a date for example, fails.
        switch (v.typeId()) {
        case QMetaType::QString:
            value = ReportValue::text(v.toString());
            written = "'" + v.toString() + "'";
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            value = ReportValue::number(Currency::fromUnits(v.toLongLong()));
            written = ReportValue::plainNumber(value.numberValue());
            break;
        case QMetaType::Double:
            value = ReportValue::number(Currency::fromDouble(v.toDouble()));
            written = ReportValue::plainNumber(value.numberValue());
            break;
        default:
            return fail(t, QString("takes a value of type %1, which is neither a text nor a number")
                               .arg(v.metaType().name() ? v.metaType().name() : "none"));
        }
        // With values {"Cash"}, "{T.A} = ?" appends "{T.A} = 'Cash'" to `m_rendered` and moves
        // `m_copiedUpTo` past the '?'.
        m_rendered += m_text.mid(m_copiedUpTo, t.pos - m_copiedUpTo) + written;
        m_copiedUpTo = t.end;
        advance();
        return literal(value);
    }

    // --- a formula's value --------------------------------------------------------------------

    NodePtr value()
    {
        // A formula's value: terms joined by '+', as in "'Page ' + {T.F}".
        return chain([this] { return isSymbol("+"); }, Node::Op::Join, [this] { return term(); });
    }

    // One or more parts joined by a separator into one node of `op`; a single part stands alone.
    template <typename IsSeparator, typename Part>
    NodePtr chain(IsSeparator isSeparator, Node::Op op, Part part)
    {
        // A failed first part, or a single part, is returned without a wrapping node. Any node of
        // `op` this makes therefore has at least two arguments.
        NodePtr first = part();
        if (!first || !isSeparator())
            return first;
        QVector<NodePtr> parts{first};
        while (isSeparator()) {
            advance();
            NodePtr next = part();
            // Any part that fails discards the whole chain; the error is already recorded.
            if (!next)
                return nullptr;
            parts.append(next);
        }
        return make(op, parts);
    }

    NodePtr term()
    {
        const Token& t = current();
        switch (t.kind) {
        case Token::Kind::Text: {
            NodePtr node = literal(ReportValue::text(t.text));
            advance();
            return node;
        }
        case Token::Kind::Number:
            return numberNode(false);
        case Token::Kind::Field:
            return fieldNode();
        case Token::Kind::Symbol:
            // A minus is only allowed directly before a number literal: "-{T.F}" and "-(1)" both
            // fail.
            if (t.text == "-") {
                advance();
                if (current().kind != Token::Kind::Number)
                    return fail(current(), "stands where a number is expected after '-'");
                return numberNode(true);
            }
            // Parentheses only group; they add no node of their own.
            if (t.text == "(") {
                advance();
                NodePtr inner = value();
                if (!inner || !expectSymbol(")"))
                    return nullptr;
                return inner;
            }
            return fail(t, "is not understood here");
        case Token::Kind::Word:
            // Words are matched in any letter case, so "printdate" also works.
            if (isWord("PrintDate")) {
                advance();
                return make(Node::Op::PrintDate, {});
            }
            if (isWord("Date"))
                return dateNode();
            return fail(t, "is not understood");
        case Token::Kind::Placeholder:
            return fail(t, "is not understood in a formula's value");
        case Token::Kind::End:
            // This gives the "ends too early" message (see `fail`).
            return fail(t, QString());
        }
        return nullptr;
    }

    // Date(year, month, day) takes exactly three whole numbers. There is no minus sign here, and
    // "1.5" fails `toInt`.
    NodePtr dateNode()
    {
        const Token start = current();
        advance();
        int parts[3] = {0, 0, 0};
        if (!expectSymbol("("))
            return nullptr;
        for (int i = 0; i < 3; ++i) {
            if (i > 0 && !expectSymbol(","))
                return nullptr;
            bool ok = false;
            // When the token is not a Number, `ok` stays false and the error names that token.
            parts[i] = current().kind == Token::Kind::Number ? current().text.toInt(&ok) : 0;
            if (!ok)
                return fail(current(), "stands where a whole number is expected");
            advance();
        }
        if (!expectSymbol(")"))
            return nullptr;
        // A day or month out of range, such as a 13th month, makes an invalid QDate and is
        // reported at the word "Date".
        const QDate date(parts[0], parts[1], parts[2]);
        if (!date.isValid())
            return fail(start, "gives no valid date");
        return literal(ReportValue::date(date));
    }

    // --- a selection --------------------------------------------------------------------------

    NodePtr condition()
    {
        // 'or' binds more loosely than 'and': "a or b and c" reads as Or(a, And(b, c)).
        return chain([this] { return isWord("or"); }, Node::Op::Or, [this] { return conjunction(); });
    }

    NodePtr conjunction()
    {
        return chain([this] { return isWord("and"); }, Node::Op::And, [this] { return comparison(); });
    }

    NodePtr comparison()
    {
        // A parenthesised condition is allowed only where a comparison starts. A bare operand with
        // no operator, such as "{T.F}", fails below.
        if (isSymbol("(")) {
            advance();
            NodePtr inner = condition();
            if (!inner || !expectSymbol(")"))
                return nullptr;
            return inner;
        }
        NodePtr left = operand();
        if (!left)
            return nullptr;
        static const QVector<std::pair<QString, Node::Op>> ops = {{"=", Node::Op::Equal},
                                                                  {"<", Node::Op::Less},
                                                                  {">", Node::Op::Greater},
                                                                  {"<=", Node::Op::LessEqual},
                                                                  {">=", Node::Op::GreaterEqual}};
        // Only one operator is taken. In "1 < 2 < 3", the second '<' is left over and `run`
        // reports it.
        for (const auto& [symbol, op] : ops) {
            if (isSymbol(symbol)) {
                advance();
                NodePtr right = operand();
                return right ? make(op, {left, right}) : nullptr;
            }
        }
        // 'in' requires a text literal on the right. A '?' given a string also passes, because
        // `placeholder` returns a literal.
        if (isWord("in")) {
            advance();
            const Token& t = current();
            NodePtr right = operand();
            if (!right)
                return nullptr;
            if (right->op != Node::Op::Literal || right->literal.kind() != ReportValue::Kind::Text)
                return fail(t, "stands where 'in' needs a text");
            return make(Node::Op::In, {left, right});
        }
        return fail(current(), "stands where a comparison (=, <, >, <=, >= or in) is expected");
    }

    NodePtr operand()
    {
        const Token& t = current();
        switch (t.kind) {
        case Token::Kind::Field:
            return fieldNode();
        case Token::Kind::Number:
            return numberNode(false);
        case Token::Kind::Text: {
            // A selection accepts texts only in single quotes. The value grammar accepts both
            // kinds of quote.
            if (m_text[t.pos] != '\'')
                return fail(t, "is written in double quotes; a selection writes texts in single quotes");
            NodePtr node = literal(ReportValue::text(t.text));
            advance();
            return node;
        }
        // Placeholders are replaced only in conditions; `term` rejects them in a formula's value.
        case Token::Kind::Placeholder:
            return placeholder();
        case Token::Kind::Symbol:
            if (t.text == "-") {
                advance();
                if (current().kind != Token::Kind::Number)
                    return fail(current(), "stands where a number is expected after '-'");
                return numberNode(true);
            }
            return fail(t, "is not understood here");
        case Token::Kind::Word:
            // ToNumber wraps exactly one operand, which may itself be another ToNumber(...).
            if (isWord("ToNumber")) {
                advance();
                if (!expectSymbol("("))
                    return nullptr;
                NodePtr inner = operand();
                if (!inner || !expectSymbol(")"))
                    return nullptr;
                return make(Node::Op::ToNumber, {inner});
            }
            return fail(t, "is not understood");
        case Token::Kind::End:
            return fail(t, QString());
        }
        return nullptr;
    }

    QString m_text;
    Grammar m_grammar;
    QVariantList m_values;
    QString m_what;
    qsizetype m_start = 0;
    QVector<Token> m_tokens;
    qsizetype m_index = 0;
    qsizetype m_nextValue = 0;
    QString m_rendered;
    qsizetype m_copiedUpTo = 0;
    bool m_failed = false;
    Error m_error;
};

QString kindName(ReportValue::Kind kind)
{
    switch (kind) {
    case ReportValue::Kind::Text:
        return "a text";
    case ReportValue::Kind::Number:
        return "a number";
    case ReportValue::Kind::Date:
        return "a date";
    case ReportValue::Kind::Null:
        break;
    }
    return "nothing";
}

QString capitalised(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

// `start` skips a leading part of `text`. Error messages still quote the whole text, and positions
// count from its start.
Result<Parsed> parse(const QString& text, Grammar grammar, const QVariantList& values, const QString& what,
                     qsizetype start)
{
    return Parser(text, grammar, values, what, start).run();
}

// The operators not handled here (And, Or, In and the comparisons) fall through to `holds` and
// yield the number 1 or 0.
Result<ReportValue> evaluate(const Node& node, const Context& context)
{
    switch (node.op) {
    case Node::Op::Literal:
        return node.literal;
    case Node::Op::Field: {
        // A row that is missing, or a row without the field, is an error rather than a null value.
        const ReportValue* v = context.row ? context.row->find(node.field) : nullptr;
        if (!v)
            return Error::fromText(
                QString("The field %1 is not in the report's data.").arg(node.field.text()));
        return *v;
    }
    case Node::Op::PrintDate:
        return ReportValue::date(context.printDate);
    case Node::Op::ToNumber: {
        // A value that is not text is returned unchanged: a number, a date, a null or an error.
        // For " -1,234.5 ", trimming and removing commas gives "-1234.5". The sign is split off
        // and `decimal` reads "1234.5".
        auto inner = evaluate(*node.args[0], context);
        if (!inner || inner->kind() != ReportValue::Kind::Text)
            return inner;
        QString digits = inner->textValue().trimmed().remove(',');
        const bool negative = digits.startsWith('-');
        const auto n = decimal(negative ? digits.mid(1) : digits);
        if (!n)
            return Error::fromText(QString("ToNumber: '%1' is not a number.").arg(inner->textValue()));
        return ReportValue::number(negative ? -*n : *n);
    }
    case Node::Op::Join: {
        QString joined;
        // Null parts add nothing, so "'Page ' + {T.F}" with F null gives "Page ". A number or date
        // part is an error, and a join of nulls only gives empty text.
        for (const NodePtr& part : node.args) {
            auto v = evaluate(*part, context);
            if (!v)
                return v;
            if (v->kind() == ReportValue::Kind::Text)
                joined += v->textValue();
            else if (!v->isNull())
                return Error::fromText(QString("'+' joins texts, not %1.").arg(kindName(v->kind())));
        }
        return ReportValue::text(joined);
    }
    default:
        break;
    }
    auto truth = holds(node, context);
    if (!truth)
        return truth.error();
    return ReportValue::number(Currency::fromUnits(truth.value() ? 1 : 0));
}

Result<bool> holds(const Node& node, const Context& context)
{
    // 'and' stops at the first part that is false or fails, and 'or' stops at the first that holds
    // or fails. Either way that result is returned.
    if (node.op == Node::Op::And) {
        for (const NodePtr& part : node.args) {
            auto r = holds(*part, context);
            if (!r || !r.value())
                return r;
        }
        return true;
    }
    if (node.op == Node::Op::Or) {
        for (const NodePtr& part : node.args) {
            auto r = holds(*part, context);
            if (!r || r.value())
                return r;
        }
        return false;
    }
    // Every remaining operator must have exactly two operands, as `comparison` builds them.
    if (node.args.size() != 2)
        return Error::fromText("A comparison is expected.");
    auto left = evaluate(*node.args[0], context);
    if (!left)
        return left.error();
    auto right = evaluate(*node.args[1], context);
    if (!right)
        return right.error();
    // A null on either side makes every comparison false, so null never equals null.
    if (left->isNull() || right->isNull())
        return false;
    if (node.op == Node::Op::In) {
        if (left->kind() != ReportValue::Kind::Text)
            return Error::fromText(
                QString("'in' needs a text on its left, not %1.").arg(kindName(left->kind())));
        // An empty text stands in no list.
        return !left->textValue().isEmpty()
               && right->textValue().contains(left->textValue(), Qt::CaseInsensitive);
    }
    // `compareValues` gives no order for kinds it cannot compare; that is reported with both kinds
    // named.
    const auto order = compareValues(left.value(), right.value());
    if (!order)
        return Error::fromText(QString("%1 cannot be compared with %2.")
                                   .arg(capitalised(kindName(left->kind())), kindName(right->kind())));
    switch (node.op) {
    case Node::Op::Equal:
        return *order == 0;
    case Node::Op::Less:
        return *order < 0;
    case Node::Op::Greater:
        return *order > 0;
    case Node::Op::LessEqual:
        return *order <= 0;
    case Node::Op::GreaterEqual:
        return *order >= 0;
    default:
        break;
    }
    return Error::fromText("A comparison is expected.");
}

// Fields are collected depth first, in the order they are written, with duplicates kept.
void collectFields(const Node& node, QVector<FieldRef>& out)
{
    if (node.op == Node::Op::Field)
        out.append(node.field);
    for (const NodePtr& arg : node.args)
        collectFields(*arg, out);
}

} // namespace ReportExpr
