#pragma once

#include "platform/ReportFormula.h"
#include "platform/ReportValue.h"
#include "platform/Result.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <optional>

// A report definition file of the Reports folder ("check1.rpt"), in our own line format.
// Lengths are twips (1440 to the inch); '#' starts a comment; a line ending in '\' goes on in
// the next one. Statements:
//
//   report "Journal check"                     the report's title (the preview window's title)
//   page letter portrait                       letter, legal or a4; portrait or landscape;
//                                              or the width and height: page 12240 7920
//   margins 720 360 720 360                    left, top, right, bottom
//   font "DejaVu Sans" 10                      the family and point size of every text
//   formula CheckNum                           a formula the job may set (empty until it does)
//   formula Title = "Balance Sheet"            ... with the value it has when the job sets none
//   source table TempChart                     the rows: a table of data file 0, or
//                                              "file1.Name" for one of data file 1
//   source query Ledger "SELECT ..."           the rows of a query over data file 0, with data
//                                              file 1 attached as file1; a column named
//                                              "Table.Field" is that field, any other column a
//                                              field of the query's name
//   money {Ledger.Debit} {Ledger.Credit}       query columns holding currency
//   date {Ledger.Transaction Date}             query columns holding dates
//   group {TempChart.Type}                     a group level, outermost first
//   sort {TempChart.Account Number}            the order within the groups ("-" descending)
//   section page-header [height 1000]          the items below it belong to this section (the
//                                              statements above come before the first section):
//                                              page-header, report-header, group-header N,
//                                              detail, group-footer N, report-footer, page-footer
//   section detail height 1440 columns 3 column-width 3960
//                                              a detail laid out in columns (labels): the rows
//                                              fill a line across, then the next line down; a
//                                              line that does not fit starts the next page
//   section detail close-up                    a line whose items are all left out (below) gives
//                                              up its place: the lines below it move up into it
//   section group-footer 1 keep-with-detail    the footer stands on the page of its group's last
//                                              detail line: when they do not fit the rest of a
//                                              page together, that line starts the next page
//   section detail total-when {Statement.TotalName}
//                                              a line where that field holds text is a total
//                                              line: it never starts a page, the line before
//                                              it that is no total goes to the next page with it
//   section detail heading-when {Statement.Heading}
//                                              a line where that field holds text is a heading:
//                                              it never ends a page, it goes to the next page
//                                              with the line after it (and that line's totals)
//   section group-header 1 repeat keep-with-detail 2
//                                              repeat: when the group goes on past the foot of a
//                                              page, the header prints again at the top of the
//                                              next one; keep-with-detail N: the header starts a
//                                              page together with its group's first N detail
//                                              lines (1 when left out)
//
// Items stand at x, y (within their section), w wide and h high (one line when h is left out):
//   text "Pay" | formula Name | field {T.F} | sum {T.F} | running {T.F} | count | letterhead
//   | page-number "Page " | rule | box
// with the attributes  x N  y N  w N  h N  align left|center|right  bold  italic  size N
// and  format money|dollars|whole|general|date|date-long|date-medium  (numbers and dates only),
// and  wrap: a text wider than the item goes on in the lines below, down to the item's height,
// and  grow (on a text, a formula or a field in a section of the body, not in a detail in
// columns): a text wider than the item goes on in as many lines below as it takes, and its
// section grows with it: the items below it in its column move down (under two growing texts one
// above the other, by what both add), and with them the other items of their line,
// and  when @Name  or  when {T.F}: the item prints only when that formula or field has a value
// that is not empty (blank text is empty); with  when @Name is "T"  or  when @Name not "T"  only
// when the formula's value is, or is not, that text. In a group header,  continued " (continued)"
// adds that text to the item's own where the header is printed again on a page its group goes
// on to.
// Every text stays in its column: from the item's x to the item's own width, or to the x of the
// next item to its right that prints on the same line, whichever comes first (to the right
// margin, or to the next label's column, when neither does). A text too wide for it is drawn
// smaller, down to two thirds of its size, and then cut at the edge (or wrapped where the item
// says so); a number or a date is never cut: it is drawn as small as it must be.
// `letterhead` is three lines: the organisation's name, its address and "Phone: " and its phone,
// each a third of the item's height; a line with no text is left out and the lines below it move
// up. With  wrap  a line wider than the item goes on in the lines below it, a third of the
// item's height each, and the lines after it move down: the definition leaves room under the
// item for them.
// `sum` and `count` total the rows of their group, or of the report in report sections;
// `running` totals the rows of the innermost group (or the report) up to the one it stands on.
struct ReportItem {
    enum class Kind { Text, Formula, Field, Sum, Running, Count, Letterhead, PageNumber, Rule, Box };
    enum class Align { Left, Center, Right };
    enum class Format { Default, Money, Dollars, Whole, General, Date, LongDate, MediumDate };

    Kind kind = Kind::Text;
    QString text; // the literal text, the formula's name, or the page number's prefix
    FieldRef field;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0; // 0: one line of the item's font
    Align align = Align::Left;
    Format format = Format::Default;
    bool bold = false;
    bool italic = false;
    double size = 0; // 0: the report's font size
    // The condition of a conditional item: the formula's name, or the field; printed only when
    // its value is not empty.
    enum class When { Always, Formula, Field };
    When when = When::Always;
    QString whenFormula;
    FieldRef whenField;
    // A formula's condition compared with a text ("is" or "not"); none: the value is not empty.
    std::optional<QString> whenText;
    bool whenNot = false;
    QString continued; // added to the text where a group header is printed again
    bool wrap = false; // a text too wide goes on in the lines below, within the item's height
    bool grow = false; // ... in as many lines as it takes, its section growing with it
};

struct ReportSection {
    enum class Kind { PageHeader, ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };
    Kind kind = Kind::Detail;
    int level = 0;               // group level from 1, for group sections
    int height = -1;             // -1: down to the lowest item
    int columns = 1;             // a detail in columns: the rows side by side across the page
    int columnWidth = 0;         // the distance from one column to the next
    bool closeUp = false;        // items left out give up their place to the items below them
    bool keepWithDetail = false; // a group footer never starts a page without its group's last line
    bool repeat = false;         // a group header printed again on each page its group goes on to
    int keepLines = 1;           // a group header starts a page with this many of its group's lines
    // A detail line where this field holds text is a total line: it never starts a page.
    std::optional<FieldRef> totalWhen;
    // A detail line where this field holds text is a heading: it never ends a page.
    std::optional<FieldRef> headingWhen;
    QVector<ReportItem> items;
};

struct ReportSource {
    enum class Kind { None, Table, Query };
    Kind kind = Kind::None;
    QString name; // the table, possibly "file1.Table", or the query's name
    QString sql;
    QVector<FieldRef> moneyFields;
    QVector<FieldRef> dateFields;
};

class ReportDefinition {
public:
    // Reads a definition file; errors name the file and the line.
    static Result<ReportDefinition> read(const QString& path);
    static Result<ReportDefinition> fromText(const QString& text, const QString& fileName);

    QString fileName;
    QString title;
    QSizeF pageSize{12240, 15840};
    QMarginsF margins{720, 720, 720, 720};
    QString fontFamily;
    double fontSize = 10;
    QVector<ReportFormula> formulas; // the report's formulas with their own values
    ReportSource source;
    QVector<FieldRef> groups;
    QVector<SortField> sorts;
    QVector<ReportSection> sections;

    // The section of that kind (and group level), or nullptr.
    const ReportSection* section(ReportSection::Kind kind, int level = 0) const;
    // The index in `formulas` of a name in any letter case, or -1.
    int formulaIndex(const QString& name) const;
    bool usesLetterhead() const;
    // The height of one line of text at `size` points (0: the report's size).
    int lineHeight(double size = 0) const;
    int itemHeight(const ReportItem& item) const;
    int sectionHeight(const ReportSection& section) const;
};
