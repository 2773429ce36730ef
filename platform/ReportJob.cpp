/*
 * Turns a job's settings into a laid-out document. prepare finds the report file, reads its
 * definition and replaces its formulas by name with the job's. It opens a cursor on up to two data
 * files and checks every field that is read before any row is read. The order and what the
 * database can take of the record selection go into its query; the rest of the selection is tested
 * row by row. When some sort field has no column, every selected row is read and sorted in memory.
 * Rows then pass the group selection and reach layOutReport on demand through nextRow.
 */
#include "platform/ReportJob.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// A path whose folder and file name are found in any letter case. A relative path stands in
// the program folder's Reports folder.
QString findPath(const QString& given, bool inReports)
{
    // Backslashes become slashes, so a path written with either separator is looked up the same
    // way.
    QString path = QString(given).replace('\\', '/');
    if (path.isEmpty())
        return QString();
    // Only the report file is put under Reports; a relative data file path is left as given.
    if (QFileInfo(path).isRelative() && inReports)
        path = Files::findNoCase(programFolder(), "Reports") + "/" + path;
    const QFileInfo info(path);
    QString folder = info.path();
    // When the folder does not exist as written, its last level is looked up in its parent in any
    // letter case; only that one level is searched.
    if (!QFileInfo(folder).isDir()) {
        const QFileInfo parent(folder);
        folder = Files::findNoCase(parent.path(), parent.fileName());
    }
    return Files::findNoCase(folder, info.fileName());
}

Error missingField(const FieldRef& ref)
{
    return Error::fromText(QString("The field %1 is not in the report's data.").arg(ref.text()));
}

const ReportValue& valueOf(const ReportRow& row, const FieldRef& ref)
{
    // A static null value lets a missing field be returned by reference, so it compares like a
    // null.
    static const ReportValue none;
    const ReportValue* v = row.find(ref);
    return v ? *v : none;
}

// Keeps the groups (of the innermost level) whose first row meets the selection, row by row.
class GroupSelection {
public:
    GroupSelection(const QVector<FieldRef>& groups, const SelectionFormula& selection)
        : m_groups(groups), m_selection(selection)
    {
    }

    // The selection is tested on the first row of each run of equal group values across all
    // levels, and the later rows of the run take the same answer. With group field A and rows A =
    // 1, 1, 2, rows one and three are tested and row two reuses row one's result. Without groups
    // every row is tested.
    Result<bool> keeps(const ReportRow& row)
    {
        if (m_selection.isEmpty())
            return true;
        if (m_groups.isEmpty())
            return m_selection.matches(row);
        QVector<ReportValue> values;
        for (const FieldRef& g : m_groups)
            values.append(valueOf(row, g));
        if (m_first || values != m_values) {
            auto m = m_selection.matches(row);
            if (!m)
                return m.error();
            m_keep = m.value();
            m_values = values;
            m_first = false;
        }
        return m_keep;
    }

private:
    QVector<FieldRef> m_groups;
    SelectionFormula m_selection;
    QVector<ReportValue> m_values;
    bool m_first = true;
    bool m_keep = false;
};

// The rows that meet the record selection's conditions the database could not test.
Result<std::optional<ReportRow>> nextSelected(ReportCursor& cursor, const SelectionFormula& rest)
{
    while (true) {
        auto row = cursor.next();
        // A failed read, or the end of the rows (an empty optional), goes back unchanged.
        if (!row || !row.value())
            return row;
        if (rest.isEmpty())
            return row;
        auto m = rest.matches(*row.value());
        if (!m)
            return m.error();
        if (m.value())
            return row;
    }
}

} // namespace

void ReportJob::setFormula(int index, const ReportFormula& formula)
{
    // An empty formula removes the entry, so formulas() holds only what was set.
    if (formula.isEmpty())
        m_formulas.remove(index);
    else
        m_formulas.insert(index, formula);
}

void ReportJob::setSortField(int index, const std::optional<SortField>& field)
{
    if (field)
        m_sortFields.insert(index, *field);
    else
        m_sortFields.remove(index);
}

std::optional<SortField> ReportJob::sortField(int index) const
{
    // Checked first, since value() on a missing key would give a default SortField rather than no
    // value.
    if (!m_sortFields.contains(index))
        return std::nullopt;
    return m_sortFields.value(index);
}

void ReportJob::setDataFile(int index, const QString& path)
{
    if (path.isEmpty())
        m_dataFiles.remove(index);
    else
        m_dataFiles.insert(index, path);
}

void ReportJob::setDestination(Destination destination, const QString& printFileName)
{
    m_destination = destination;
    m_printFileName = printFileName;
}

QString ReportJob::reportPath() const
{
    const QString path = findPath(m_reportFileName, true);
    // A path that exists but is not a regular file also gives the empty text.
    return QFileInfo(path).isFile() ? path : QString();
}

Result<ReportDocument> ReportJob::prepare(const QDate& printDate, const ReportPageSink& pageSink,
                                          const ReportTextMeasure& measure) const
{
    if (m_reportFileName.isEmpty())
        return Error::fromText("No report file is given.");
    const QString path = reportPath();
    if (path.isEmpty())
        return Error::fromText(QString("The report file '%1' cannot be found.")
                                   .arg(QDir::toNativeSeparators(findPath(m_reportFileName, true))));
    auto def = ReportDefinition::read(path);
    if (!def)
        return def.error();

    LayoutInput input;
    input.definition = &def.value();
    input.printDate = printDate;
    input.formulas = def->formulas;
    // The job's map index plays no part here: each formula goes to the position of the
    // definition's formula with the same name, and a name the definition lacks refuses the job.
    for (const ReportFormula& f : m_formulas) {
        const int at = def->formulaIndex(f.name());
        if (at < 0)
            return Error::fromText(
                QString("The report %1 has no formula named %2.").arg(def->fileName, f.name()));
        input.formulas[at] = f;
    }
    for (auto it = m_dataFiles.cbegin(); it != m_dataFiles.cend(); ++it) {
        // setDataFile takes any index, so indexes other than 0 and 1 are refused only here.
        if (it.key() < 0 || it.key() > 1)
            return Error::fromText(
                QString("A report reads at most two data files; data file %1 is set.").arg(it.key()));
    }

    auto cursor = ReportCursor::open(def->source, findPath(dataFile(0), false), findPath(dataFile(1), false));
    if (!cursor)
        return cursor.error();
    ReportCursor& rows = *cursor.value();

    // Every field read anywhere is checked before the query starts, so a missing field is reported
    // before any row is read. A field listed twice is only tested twice.
    QVector<FieldRef> used = m_selection.fields() + m_groupSelection.fields() + def->groups;
    for (const SortField& s : m_sortFields)
        used.append(s.field);
    for (const SortField& s : def->sorts)
        used.append(s.field);
    for (const ReportFormula& f : input.formulas)
        used += f.fields();
    for (const ReportSection& s : def->sections) {
        for (const ReportItem& it : s.items) {
            if (it.kind == ReportItem::Kind::Field || it.kind == ReportItem::Kind::Sum
                || it.kind == ReportItem::Kind::Running)
                used.append(it.field);
            if (it.when == ReportItem::When::Field)
                used.append(it.whenField);
        }
    }
    for (const FieldRef& f : used) {
        if (!rows.hasField(f))
            return missingField(f);
    }

    // The database selects and orders what it can, so the rows come in the report's order
    // through the file's indexes and are laid out as they are read.
    QVector<SortField> order;
    // The order is: group fields ascending, then the job's sort fields by index (QMap iterates by
    // key), then the definition's own sorts.
    for (const FieldRef& g : def->groups)
        order.append(SortField{g, false});
    for (const SortField& s : m_sortFields)
        order.append(s);
    order += def->sorts;
    QStringList orderBy;
    for (const SortField& s : order) {
        const QString column = rows.sqlColumn(s.field);
        // One field without a column drops the whole ORDER BY, since a partial order would not
        // give the report's order. With order [A, B] and no column for B, both fields are sorted
        // in memory.
        if (column.isEmpty()) {
            orderBy.clear();
            break;
        }
        orderBy << column + " COLLATE NOCASE" + (s.descending ? " DESC" : "");
    }
    // In memory only when there is an order that the database could not give.
    const bool sortHere = !order.isEmpty() && orderBy.isEmpty();
    const SelectionFormula::Sql selection =
        m_selection.toSql([&rows](const FieldRef& f, bool* plain) { return rows.sqlColumn(f, plain); });
    if (auto started = rows.start(selection.where, selection.values, orderBy.join(", ")); !started)
        return started.error();

    // Applied after sorting, because GroupSelection compares each row with the one before and
    // needs the rows in group order.
    GroupSelection groupSelection(def->groups, m_groupSelection);
    QVector<ReportRow> sorted;
    int nextSorted = 0;
    if (sortHere) {
        // An order the database cannot give: every selected row is read and sorted here.
        while (true) {
            auto row = nextSelected(rows, selection.rest);
            if (!row)
                return row.error();
            if (!row.value())
                break;
            sorted.append(std::move(*row.value()));
        }
        // stable_sort keeps the database's order among rows with equal keys. With c > 0 and a
        // descending field, a comes before b.
        std::stable_sort(sorted.begin(), sorted.end(), [&order](const ReportRow& a, const ReportRow& b) {
            for (const SortField& s : order) {
                const int c = sortOrder(valueOf(a, s.field), valueOf(b, s.field));
                if (c != 0)
                    return s.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // The lambda refers to prepare's locals by reference, so it may only be used during
    // layOutReport below, which returns before they go out of scope.
    input.nextRow = [&]() -> Result<std::optional<ReportRow>> {
        while (true) {
            std::optional<ReportRow> row;
            if (sortHere) {
                if (nextSorted < sorted.size())
                    row = std::move(sorted[nextSorted++]);
            } else {
                auto read = nextSelected(rows, selection.rest);
                if (!read)
                    return read.error();
                row = std::move(read.value());
            }
            // The end of the rows returns the empty optional, which ends the layout.
            if (!row)
                return row;
            auto keep = groupSelection.keeps(*row);
            if (!keep)
                return keep.error();
            // A row the group selection drops loops back for the next one.
            if (keep.value())
                return row;
        }
    };
    input.pageSink = pageSink;
    input.measure = measure;
    // The letterhead is read only for a definition that uses it.
    if (def->usesLetterhead())
        input.letterhead = readLetterhead();
    return layOutReport(input);
}
