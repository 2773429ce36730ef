#include "platform/ReportJob.h"

#include "platform/Database.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace
{

// A path whose folder and file name are found in any letter case. A relative path stands in
// the program folder's Reports folder.
QString findPath(const QString& given, bool inReports)
{
    QString path = QString(given).replace('\\', '/');
    if (path.isEmpty())
        return QString();
    if (QFileInfo(path).isRelative() && inReports)
        path = Files::findNoCase(programFolder(), "Reports") + "/" + path;
    const QFileInfo info(path);
    QString folder = info.path();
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
    static const ReportValue none;
    const ReportValue* v = row.find(ref);
    return v ? *v : none;
}

Result<void> checkFields(const ReportTable& table, const QVector<FieldRef>& fields)
{
    for (const FieldRef& f : fields) {
        if (!table.hasField(f))
            return missingField(f);
    }
    return {};
}

Result<QVector<ReportRow>> select(const QVector<ReportRow>& rows, const SelectionFormula& selection)
{
    if (selection.isEmpty())
        return rows;
    QVector<ReportRow> kept;
    for (const ReportRow& row : rows) {
        auto m = selection.matches(row);
        if (!m)
            return m.error();
        if (m.value())
            kept.append(row);
    }
    return kept;
}

// Keeps the groups (of the innermost level) whose first row meets the selection.
Result<QVector<ReportRow>> selectGroups(const QVector<ReportRow>& rows, const QVector<FieldRef>& groups,
                                        const SelectionFormula& selection)
{
    if (groups.isEmpty() || selection.isEmpty())
        return select(rows, selection);
    QVector<ReportRow> kept;
    bool keep = false;
    for (int i = 0; i < rows.size(); ++i) {
        bool starts = i == 0;
        for (const FieldRef& g : groups)
            starts = starts || !(valueOf(rows[i], g) == valueOf(rows[i - 1], g));
        if (starts) {
            auto m = selection.matches(rows[i]);
            if (!m)
                return m.error();
            keep = m.value();
        }
        if (keep)
            kept.append(rows[i]);
    }
    return kept;
}

} // namespace

void ReportJob::setFormula(int index, const ReportFormula& formula)
{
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
    return QFileInfo(path).isFile() ? path : QString();
}

Result<ReportDocument> ReportJob::prepare(const QDate& printDate) const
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
    for (const ReportFormula& f : m_formulas) {
        const int at = def->formulaIndex(f.name());
        if (at < 0)
            return Error::fromText(
                QString("The report %1 has no formula named %2.").arg(def->fileName, f.name()));
        input.formulas[at] = f;
    }
    for (auto it = m_dataFiles.cbegin(); it != m_dataFiles.cend(); ++it) {
        if (it.key() < 0 || it.key() > 1)
            return Error::fromText(
                QString("A report reads at most two data files; data file %1 is set.").arg(it.key()));
    }

    auto table = readReportTable(def->source, findPath(dataFile(0), false), findPath(dataFile(1), false));
    if (!table)
        return table.error();

    QVector<FieldRef> used = m_selection.fields() + m_groupSelection.fields() + def->groups;
    for (const SortField& s : m_sortFields)
        used.append(s.field);
    for (const SortField& s : def->sorts)
        used.append(s.field);
    for (const ReportFormula& f : input.formulas)
        used += f.fields();
    for (const ReportSection& s : def->sections) {
        for (const ReportItem& it : s.items) {
            if (it.kind == ReportItem::Kind::Field || it.kind == ReportItem::Kind::Sum)
                used.append(it.field);
        }
    }
    auto checked = checkFields(table.value(), used);
    if (!checked)
        return checked.error();

    auto rows = select(table->rows, m_selection);
    if (!rows)
        return rows.error();

    QVector<SortField> order;
    for (const FieldRef& g : def->groups)
        order.append(SortField{g, false});
    for (const SortField& s : m_sortFields)
        order.append(s);
    order += def->sorts;
    if (!order.isEmpty()) {
        std::stable_sort(rows.value().begin(), rows.value().end(),
                         [&order](const ReportRow& a, const ReportRow& b) {
                             for (const SortField& s : order) {
                                 const int c = sortOrder(valueOf(a, s.field), valueOf(b, s.field));
                                 if (c != 0)
                                     return s.descending ? c > 0 : c < 0;
                             }
                             return false;
                         });
    }

    auto grouped = selectGroups(rows.value(), def->groups, m_groupSelection);
    if (!grouped)
        return grouped.error();
    input.rows = grouped.value();
    if (def->usesLetterhead())
        input.letterhead = readLetterhead();
    return layOutReport(input);
}
