/*
 * Tests the two formula readers used by reports. SelectionFormula turns row-selection text into a
 * filter: each '?' is bound in order to a given text or number, text() shows the formula with
 * those values written in, and matches() decides whether a ReportRow is selected. toSql() splits a
 * selection into a WHERE clause the database can test plus a remaining filter. ReportFormula holds
 * one "Name= value" formula, either built from a typed value or parsed from text, and evaluate()
 * computes its value from a row and a print date. Refused input must yield an error naming the
 * problem, never a guess.
 */
#include "platform/ReportFormula.h"
#include "platform/SelectionFormula.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

ReportValue text(const char* s)
{
    return ReportValue::text(QString::fromUtf8(s));
}

// The text must parse as an amount, since the parse result is dereferenced without a check.
ReportValue number(const char* s)
{
    return ReportValue::number(*Currency::parse(s));
}

// A TempChart row with an account number, a code and a type; a Payables, Customers, Invoice and
// BankEntries field for the other modules' selections.
ReportRow row(const QString& account, const ReportValue& code, const QString& type = "A",
              const char* balance = "0")
{
    ReportRow r;
    // The account number is a text, so range tests compare texts: "0999" sorts before "1000" and
    // falls outside the ledger range.
    r.append("TempChart", "Account Number", ReportValue::text(account));
    r.append("TempChart", "Code", code);
    r.append("TempChart", "Type", ReportValue::text(type));
    // Vendor ID 12 and customer ID 5 are fixed, so formulas that bind 12 or 5 select the row and
    // 13 does not.
    r.append("Payables", "Vendor ID", number("12"));
    r.append("Customers", "ID", number("5"));
    // Balance defaults to "0", so a "> 0" test fails unless a caller passes a larger balance such
    // as "0.01".
    r.append("Invoice", "Balance", number(balance));
    // Month is two spaces; only a formula comparing with exactly '  ' selects it, and '6' does
    // not.
    r.append("BankEntries", "Month", text("  "));
    return r;
}

// One table entry: the formula, the values bound to its '?' marks, the row it is tested on, and
// the expected match result.
struct SelectionCase {
    const char* formula;
    QVariantList values;
    ReportRow row;
    bool selected;
    const char* text; // the formula as the report holds it, values in place
};

} // namespace

TEST(SelectionFormula, SelectsRowsAsTheModulesWriteThem)
{
    // The two '?' marks are filled left to right from range, giving the bounds 1000 and 1999.
    const char* ledgerRange = "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= ? and "
                              "{TempChart.Account Number} <= ?)";
    const char* rangeText = "{TempChart.Code} in 'RL' and ({TempChart.Account Number} >= '1000' and "
                            "{TempChart.Account Number} <= '1999')";
    const QVariantList range{"1000", "1999"};
    const char* one = "{TempChart.Code} in 'RL' and {TempChart.Account Number} = ?";
    const char* oneText = "{TempChart.Code} in 'RL' and {TempChart.Account Number} = '1000'";
    // The apostrophes inside this value make the written-in text read like a second comparison.
    // The expected results show it is still compared as one whole value.
    const char* injected = "10' and {TempChart.Code} in 'H";
    // Per these cases, 'in' tests whether the code occurs in 'RL' without regard to case, so "r"
    // is selected. An empty code or a null code is not selected.
    const SelectionCase cases[] = {
        {one, {"1000"}, row("1000", text("R")), true, oneText},
        {one, {"1000"}, row("1000", text("L")), true, oneText},
        {one, {"1000"}, row("1000", text("H")), false, oneText},
        {one, {"1000"}, row("1001", text("R")), false, oneText},
        {one, {"1000"}, row("1000", text("r")), true, oneText},
        {one, {"1000"}, row("1000", text("")), false, oneText},
        {one, {"1000"}, row("1000", ReportValue()), false, oneText},
        {ledgerRange, range, row("1000", text("R")), true, rangeText},
        {ledgerRange, range, row("1500", text("L")), true, rangeText},
        {ledgerRange, range, row("1999", text("R")), true, rangeText},
        {ledgerRange, range, row("2000", text("R")), false, rangeText},
        {ledgerRange, range, row("0999", text("R")), false, rangeText},
        {ledgerRange, range, row("1500", text("S")), false, rangeText},
        {"{TempChart.Type} in 'ALO'", {}, row("1000", text("R"), "L"), true, "{TempChart.Type} in 'ALO'"},
        {"{TempChart.Type} in 'ALO'", {}, row("1000", text("R"), "E"), false, "{TempChart.Type} in 'ALO'"},
        {"{Payables.Vendor ID} = ToNumber(?)",
         {12},
         row("1", text("R")),
         true,
         "{Payables.Vendor ID} = ToNumber(12)"},
        {"{Payables.Vendor ID} = ToNumber(?)",
         {13},
         row("1", text("R")),
         false,
         "{Payables.Vendor ID} = ToNumber(13)"},
        {"{Payables.Vendor ID} = ToNumber('12')",
         {},
         row("1", text("R")),
         true,
         "{Payables.Vendor ID} = ToNumber('12')"},
        {"{Customers.ID} = ? and {Invoice.Balance} > 0",
         {5},
         row("1", text("R"), "A", "0.01"),
         true,
         "{Customers.ID} = 5 and {Invoice.Balance} > 0"},
        {"{Customers.ID} = ? and {Invoice.Balance} > 0",
         {5},
         row("1", text("R"), "A", "0"),
         false,
         "{Customers.ID} = 5 and {Invoice.Balance} > 0"},
        {"{Invoice.Balance} < -1.5", {}, row("1", text("R"), "A", "-2"), true, "{Invoice.Balance} < -1.5"},
        {"{BankEntries.Month} = '  '", {}, row("1", text("R")), true, "{BankEntries.Month} = '  '"},
        {"{BankEntries.Month} = ?", {"6"}, row("1", text("R")), false, "{BankEntries.Month} = '6'"},
        // "and" binds before "or".
        {"{TempChart.Code} = 'H' or {TempChart.Type} = 'A' and {Invoice.Balance} > 0",
         {},
         row("1", text("R"), "A", "0"),
         false,
         "{TempChart.Code} = 'H' or {TempChart.Type} = 'A' and {Invoice.Balance} > 0"},
        {"({TempChart.Code} = 'H' or {TempChart.Type} = 'A') and {Invoice.Balance} >= 0",
         {},
         row("1", text("R"), "A", "0"),
         true,
         "({TempChart.Code} = 'H' or {TempChart.Type} = 'A') and {Invoice.Balance} >= 0"},
        {"{Invoice.Balance} = 5 or {TempChart.Code} = ?",
         {"R"},
         row("1", text("R")),
         true,
         "{Invoice.Balance} = 5 or {TempChart.Code} = 'R'"},
        // A value holding quotes and braces stays one value: it is compared, never read as a formula.
        {"{TempChart.Account Number} = ?",
         {injected},
         row("1000", text("H")),
         false,
         "{TempChart.Account Number} = '10' and {TempChart.Code} in 'H'"},
        {"{TempChart.Account Number} = ?",
         {injected},
         row(injected, text("R")),
         true,
         "{TempChart.Account Number} = '10' and {TempChart.Code} in 'H'"},
        {"{TempChart.Account Number} = ?",
         {"{TempChart.Code}"},
         row("R", text("R")),
         false,
         "{TempChart.Account Number} = '{TempChart.Code}'"},
        {"{TempChart.Account Number} = ?",
         {"{TempChart.Code}"},
         row("{TempChart.Code}", text("R")),
         true,
         "{TempChart.Account Number} = '{TempChart.Code}'"},
    };
    for (const SelectionCase& c : cases) {
        // Labels any failure with the formula and the row's account number, since every case
        // shares the same assertions.
        SCOPED_TRACE(std::string(c.formula) + " on "
                     + c.row.find({"TempChart", "Account Number"})->textValue().toStdString());
        // An ASSERT inside the loop ends the whole test at the first case that fails, so later
        // cases are not reported.
        auto f = SelectionFormula::parse(c.formula, c.values);
        ASSERT_TRUE(f) << f.error().text.toStdString();
        // In the written-in text, text values appear between apostrophes and numbers appear bare,
        // e.g. 12 becomes "ToNumber(12)".
        EXPECT_EQ(f->text(), QString(c.text));
        auto m = f->matches(c.row);
        ASSERT_TRUE(m) << m.error().text.toStdString();
        EXPECT_EQ(m.value(), c.selected);
    }
}

TEST(SelectionFormula, EmptyTextSelectsEveryRow)
{
    // Text that is only spaces counts as empty, and an empty formula selects even a row with no
    // fields.
    auto f = SelectionFormula::parse("  ");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isEmpty());
    EXPECT_TRUE(f->matches(ReportRow()).value());
}

TEST(SelectionFormula, RefusesWhatLiesOutsideTheSubset)
{
    // Each pair holds a refused formula and a piece of text its error message must contain.
    const std::pair<const char*, const char*> refused[] = {
        {"{A.B} <> 'x'", "'<>' stands where a comparison"},
        {"not {A.B} = 'x'", "'not' is not understood (at character 1)"},
        {"{A.B} = \"x\"", "is written in double quotes"},
        {"{A.B} = 'x", "the text has no closing '"},
        {"{A.B = 'x'", "'{' has no closing '}'"},
        {"{A.B} in {A.C}", "'{A.C}' stands where 'in' needs a text"},
        {"{A.B}", "the text ends too early"},
        {"{A.B} = 'x' and", "the text ends too early"},
        {"UpperCase({A.B}) = 'X'", "'UpperCase' is not understood"},
        {"{A.B} + 'x' = 'y'", "'+' stands where a comparison"},
        {"{A.B} = 1.23456", "'1.23456' is no number of at most four decimals"},
        {"{A.B} = Date(2001, 1, 1)", "'Date' is not understood"},
        {"{A.B} = ?", "has more places marked '?' than the 0 values given"},
        {"{} = 'x'", "'{}' is no field reference"},
    };
    for (const auto& [text, problem] : refused) {
        auto f = SelectionFormula::parse(text);
        ASSERT_FALSE(f) << text;
        EXPECT_THAT(f.error().text.toStdString(), ::testing::HasSubstr(problem)) << text;
        EXPECT_THAT(f.error().text.toStdString(), ::testing::StartsWith("The selection formula \"")) << text;
    }
    // Too many values are refused too, and the message gives both counts: 1 value for 0 marks.
    auto extra = SelectionFormula::parse("{A.B} = 'x'", {"1"});
    ASSERT_FALSE(extra);
    EXPECT_EQ(extra.error().text,
              "The selection formula \"{A.B} = 'x'\" has 1 values for 0 places marked '?'.");
    // Only texts and numbers can be bound to '?'; a date value is refused.
    auto date = SelectionFormula::parse("{A.B} = ?", {QDate(2001, 1, 1)});
    ASSERT_FALSE(date);
    EXPECT_THAT(date.error().text.toStdString(), ::testing::HasSubstr("neither a text nor a number"));
}

TEST(SelectionFormula, ComparingATextWithANumberIsAnErrorNotAGuess)
{
    // Parsing succeeds because field types are known only from the row. The text-versus-number
    // mismatch surfaces from matches().
    auto f = SelectionFormula::parse("{TempChart.Account Number} = 1000");
    ASSERT_TRUE(f);
    auto m = f->matches(row("1000", text("R")));
    ASSERT_FALSE(m);
    EXPECT_EQ(m.error().text, "A text cannot be compared with a number.");

    // An unknown field is also reported only when matching, so the parse result here is
    // dereferenced directly.
    auto missing = SelectionFormula::parse("{TempChart.Nothing} = 'x'")->matches(row("1000", text("R")));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "The field {TempChart.Nothing} is not in the report's data.");
}

TEST(ReportFormula, TypedValuesKeepTheirTextAndStayData)
{
    // The payee mixes double quotes, apostrophes, a field reference and '+', yet it must come back
    // from evaluation unchanged as plain text.
    const QString payee = "Joe \"Big\" O'Neil {Payroll.SSN} + 'x'";
    const struct {
        ReportFormula formula;
        const char* text;
        ReportValue value;
    } cases[] = {
        {ReportFormula::quoted("CheckName", payee), nullptr, ReportValue::text(payee)},
        {ReportFormula::apostrophed("CheckNum", " "), "CheckNum= ' '", text(" ")},
        {ReportFormula::apostrophed("Amount0", ""), "Amount0= ''", text("")},
        {ReportFormula::apostrophed("CheckDate", "Mar 5, 2024"), "CheckDate= 'Mar 5, 2024'",
         text("Mar 5, 2024")},
        {ReportFormula::number("Amount1", *Currency::parse("1234.5")), "Amount1= 1234.5", number("1234.5")},
        {ReportFormula::number("YTD0", *Currency::parse("100.00")), "YTD0= 100", number("100")},
        {ReportFormula::number("Amount2", *Currency::parse("0.75")), "Amount2= 0.75", number("0.75")},
        {ReportFormula::number("BudgetFactor", *Currency::parse("0.5014")), "BudgetFactor= 0.5014",
         number("0.5014")},
        {ReportFormula::number("Amount3", *Currency::parse("-12.3")), "Amount3= -12.3", number("-12.3")},
        {ReportFormula::number("nMonth", 2), "nMonth= 2", number("2")},
        {ReportFormula::date("StartDate", QDate(2001, 1, 1)), "StartDate= Date(2001, 1, 1)",
         ReportValue::date(QDate(2001, 1, 1))},
        {ReportFormula::printDate("PrintingDate"), "PrintingDate= PrintDate",
         ReportValue::date(QDate(2024, 3, 5))},
    };
    for (const auto& c : cases) {
        // A null text marks the payee case, whose expected text is put together here instead of in
        // the table.
        const QString expected = c.text ? QString(c.text) : "CheckName= \"" + payee + "\"";
        EXPECT_EQ(c.formula.text(), expected);
        // An empty row is enough because none of these formulas reads a field.
        auto v = c.formula.evaluate(ReportRow(), QDate(2024, 3, 5));
        ASSERT_TRUE(v) << expected.toStdString();
        EXPECT_TRUE(v.value() == c.value) << expected.toStdString();
    }
}

TEST(ReportFormula, ReadsTheFormulaTextsTheProgramWrites)
{
    ReportRow employee;
    employee.append("Payroll", "Last Name", text("Smith"));
    employee.append("Payroll", "First Name", text("Ann"));
    employee.append("Vendors", "ID", number("7"));
    const struct {
        const char* text;
        ReportValue value;
    } cases[] = {
        {"Quarter= '1st Quarter'", text("1st Quarter")},
        {"Title= \"Ledger Account 1000 To 1999\"", text("Ledger Account 1000 To 1999")},
        {"Employee= {Payroll.Last Name} + ', ' + {Payroll.First Name}", text("Smith, Ann")},
        {"Employee= {Payroll.First Name} + ' ' + {Payroll.Last Name}", text("Ann Smith")},
        {"ID= {Vendors.ID}", number("7")},
        {"BudgetFactor= 1", number("1")},
        {"EndDate= Date(2001, 3, 31)", ReportValue::date(QDate(2001, 3, 31))},
        {"PrintingDate= PrintDate", ReportValue::date(QDate(2024, 3, 5))},
        {"Address= ''", text("")},
    };
    for (const auto& c : cases) {
        auto f = ReportFormula::parse(c.text);
        ASSERT_TRUE(f) << c.text << ": " << f.error().text.toStdString();
        EXPECT_EQ(f->text(), QString(c.text));
        // The name is the text before the first '=', e.g. "Quarter" for "Quarter= '1st Quarter'".
        EXPECT_EQ(f->name(), QString(c.text).section('=', 0, 0));
        auto v = f->evaluate(employee, QDate(2024, 3, 5));
        ASSERT_TRUE(v) << c.text;
        EXPECT_TRUE(v.value() == c.value) << c.text;
    }
    // Empty text parses successfully, to a formula that reports itself as empty.
    EXPECT_TRUE(ReportFormula::parse("")->isEmpty());
}

TEST(ReportFormula, RefusesTextsOutsideTheFormulaSubset)
{
    const std::pair<const char*, const char*> refused[] = {
        {"Title= \"Say \"hi\"\"", "'hi' is not understood"},
        {"Title", "does not begin with a name and '='"},
        {"= 'x'", "does not begin with a name and '='"},
        {"Total= {A.B} = 3", "'=' is not understood here"},
        {"Start= Date(2001, 2, 30)", "'Date' gives no valid date"},
        {"Name= ", "The formula Name has no value."},
        {"Amount= 'a' + 3 +", "the text ends too early"},
        {"Flag= {A.B} in 'RL'", "'in' is not understood"},
    };
    for (const auto& [text, problem] : refused) {
        auto f = ReportFormula::parse(text);
        ASSERT_FALSE(f) << text;
        EXPECT_THAT(f.error().text.toStdString(), ::testing::HasSubstr(problem)) << text;
    }
    // The position counts characters from 1: T is 1, the space after '}' is 13, and the second '='
    // is 14.
    EXPECT_EQ(
        ReportFormula::parse("Total= {A.B} = 3").error().text,
        "The formula \"Total= {A.B} = 3\" cannot be read: '=' is not understood here (at character 14).");
    ReportRow r;
    r.append("A", "B", number("3"));
    // The formula parses, but joining a text with a number fails when evaluated.
    auto joined = ReportFormula::parse("Text= 'x' + {A.B}")->evaluate(r, QDate());
    ASSERT_FALSE(joined);
    EXPECT_EQ(joined.error().text, "'+' joins texts, not a number.");
}

TEST(SelectionFormula, DatabaseTestsAnOrOnlyWhenItCanTestEveryPart)
{
    // The column mapper marks every field as plain and gives "Line" no column (an empty name), so
    // comparisons on Line cannot go to the database.
    const auto column = [](const FieldRef& field, bool* plain) {
        *plain = true;
        return field.field == "Line" ? QString() : "[" + field.field + "]";
    };
    auto both = SelectionFormula::parse("{J.Date} >= ? and ({J.Center} = ? or {J.Center} = ?)",
                                        {"2003", "001", "002"});
    ASSERT_TRUE(both);
    // When every part maps to a column, the whole formula becomes the WHERE clause, the values
    // keep their order, and nothing is left to test on rows.
    const auto pushed = both->toSql(column);
    EXPECT_EQ(pushed.where, "[Date] >= ? AND ([Center] = ? OR [Center] = ?)");
    EXPECT_EQ(pushed.values, QVariantList({"2003", "001", "002"}));
    EXPECT_TRUE(pushed.rest.isEmpty());

    // Here the 'or' contains a Line test, which cannot go to the database, so the whole 'or' is
    // kept back. Only the date test and its value 2003 are pushed.
    auto part =
        SelectionFormula::parse("{J.Date} >= ? and ({J.Line} = '0' or {J.Center} = ?)", {"2003", "001"});
    ASSERT_TRUE(part);
    const auto kept = part->toSql(column);
    EXPECT_EQ(kept.where, "[Date] >= ?");
    EXPECT_EQ(kept.values, QVariantList({"2003"}));
    ASSERT_FALSE(kept.rest.isEmpty());
    // The kept-back part still filters rows: Line is '0', so the 'or' holds even though Center is
    // null.
    ReportRow opening;
    opening.append("J", "Line", ReportValue::text("0"));
    opening.append("J", "Center", ReportValue());
    EXPECT_TRUE(kept.rest.matches(opening).value());
}

TEST(SelectionFormula, DatabaseTestsEqualityWithAWholeNumberOnly)
{
    // Balance is mapped to a column but marked not plain, which keeps its comparison out of the
    // WHERE clause.
    const auto column = [](const FieldRef& field, bool* plain) {
        *plain = field.field != "Balance";
        return "[" + field.field + "]";
    };
    auto f =
        SelectionFormula::parse("{C.ID} = ? and {I.Balance} > 0 and {I.Number} > 3 and {I.Rate} = 2.5", {7});
    ASSERT_TRUE(f);
    const auto sql = f->toSql(column);
    EXPECT_EQ(sql.where, "[ID] = ?");
    // The int value 7 comes out as a qlonglong.
    EXPECT_EQ(sql.values, QVariantList({qlonglong(7)}));
    EXPECT_EQ(sql.rest.fields().size(), 3);
}
