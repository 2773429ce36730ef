#pragma once

#include "platform/ReportData.h"
#include "platform/ReportDefinition.h"
#include "platform/Result.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

// A report laid out into pages: every text and line in its place, in twips from the page's
// top-left corner. The same pages paint to the preview, the printer and a PDF file, and tests
// read them.
struct PlacedText {
    // What becomes of a text too wide for its column, once drawn smaller: cut at the column's
    // edge, wrapped onto the lines below within the rectangle, or (a number, a date, a page
    // number) drawn smaller still, since a number cut would read as another.
    enum class Fit { Cut, Wrap, Whole };

    QRectF rect; // the item's column: no text is drawn beyond it
    QString text;
    ReportItem::Align align = ReportItem::Align::Left;
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
    // What the text shows: "text", "@Name" for a formula, "{Table.Field}", "sum {Table.Field}",
    // "count", "letterhead.name", "letterhead.address", "letterhead.phone" or "page-number".
    QString source;
    Fit fit = Fit::Cut;
};

struct PlacedLine {
    QRectF rect; // a rule has no height
    bool box = false;
};

struct ReportPage {
    QVector<PlacedText> texts;
    QVector<PlacedLine> lines;

    // The texts in the order they were placed.
    QStringList textList() const;
    // The first text from `source` ("@CheckName"), or no value when the page has none.
    std::optional<QString> textOf(const QString& source) const;
    // Every text from `source`, top to bottom.
    QStringList textsOf(const QString& source) const;
};

struct ReportDocument {
    QString title;
    QSizeF pageSize;           // twips
    QVector<ReportPage> pages; // every page, unless they went to a page sink
    int pageCount = 0;
};

// Takes each page as soon as it is laid out, with the document's title and page size; an error
// stops the layout.
struct ReportDocument;
using ReportPageSink = std::function<Result<void>(const ReportDocument& document, const ReportPage& page)>;
// Hands out the rows one by one: the next row, no value after the last, or the error that
// stopped the reading.
using ReportRowSource = std::function<Result<std::optional<ReportRow>>()>;

// The number of lines a text takes when it is wrapped at blanks to the width of its rectangle, in
// its own font and size, as the pages will be drawn. Only the drawing side knows the fonts.
using ReportTextMeasure = std::function<int(const PlacedText& text)>;

struct LayoutInput {
    const ReportDefinition* definition = nullptr;
    QVector<ReportRow> rows;         // selected and in order; a report without a source has one empty row
    ReportRowSource nextRow;         // when set, the rows come from here instead, as they are needed
    ReportPageSink pageSink;         // when set, each page goes here and the document keeps none
    ReportTextMeasure measure;       // how many lines a growing text takes; one line when not set
    QVector<ReportFormula> formulas; // the value of each formula the report prints, by name
    Letterhead letterhead;
    QDate printDate;
};

// Lays the rows out: page header and footer on every page, the report header once, group
// headers and footers where a group's value changes, a detail section per row and the report
// footer at the end. A section that does not fit the rest of a page starts the next page, group
// headers start it together with their group's first lines (one, or as many as they keep), a
// group footer kept with its detail (keep-with-detail) goes with the group's last row, the report
// footer always goes with the last row (and the footers between them), a total line (total-when)
// goes with the line before it, a heading line (heading-when) with the line after it, and the
// headers that repeat print again at the top of each page their group goes on to. A section
// with a growing text is as high as the text's lines make it. Each text's rectangle is its column
// (ReportDefinition.h).
Result<ReportDocument> layOutReport(const LayoutInput& input);

// The text of a value in an item's format.
QString formatReportValue(const ReportValue& value, ReportItem::Format format);
