/*
 * Loads the organisation's settings row into editable text, checks a typed data folder and fiscal
 * year, and writes back only the changed columns. Fiscal dates travel as short-form text in the
 * dialog and in DateText's stored form in the row, converted by fiscalText and fiscalValue.
 * saveSystemInfo runs its checks in a fixed order (rights, data folder, fiscal year) before
 * opening a transaction, and only after the commit does it change the process-wide DataLocation
 * and TextEditor and, when the program's fiscal year moved, mark the books file.
 */
#include "shell/SystemInfo.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ProgramFolder.h"
#include "platform/UserRights.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "shell/ShellMessages.h"
#include "startup/FiscalYear.h"
#include "startup/Globals.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

namespace {

// A stored fiscal date in the short date form; text that is no date as it stands.
QString fiscalText(const QVariant& stored)
{
    const QDate date = DateText::fromStored(stored);
    // A stored value that is not a valid date is shown as its text, so the box shows what the row
    // holds rather than going blank.
    return date.isValid() ? DateText::formatShort(date) : stored.toString();
}

// A typed fiscal date: ISO when it reads as a date, the text as typed otherwise.
QVariant fiscalValue(const QString& typed)
{
    if (auto date = DateText::parse(typed))
        return DateText::toStored(*date);
    // An empty box becomes a null value rather than an empty string; text that is not a date is
    // kept as typed and left for fiscalYearRefusal to refuse.
    return typed.isEmpty() ? QVariant() : QVariant(typed);
}

} // namespace

SystemInfoValues loadSystemInfo()
{
    // Every field is read from the shared system record at the time of the call, so the values
    // reflect the row as it stands then.
    SystemRecord& rs = SystemRs();
    SystemInfoValues v;
    v.name = rs.text("Name");
    v.street = rs.text("Street");
    v.city = rs.text("City");
    v.state = rs.text("State");
    v.zipcode = rs.text("Zipcode");
    v.phone = rs.text("Phone");
    v.fax = rs.text("Fax");
    v.email = rs.text("Email");
    v.dataLocation = rs.text("Data Location");
    v.fiscalStart = fiscalText(rs.value("Fiscal Start"));
    v.fiscalEnd = fiscalText(rs.value("Fiscal End"));
    v.textEditor = rs.text("Text Editor");
    // The yes/no columns become bools here and go back as 1 or 0 in systemInfoFields.
    v.costCenter = rs.isYes("CostCenter");
    v.receivable = rs.isYes("Receivable");
    return v;
}

QString defaultDataFolder()
{
    return QDir::toNativeSeparators(programFile("sample"));
}

QString dataFolderPath(const QString& typed)
{
    const QString path = typed.trimmed();
    // An empty or absolute path goes to DataFolderFrom as typed; for example " data " is trimmed
    // to "data", taken from the program folder, cleaned and turned back to native separators
    // before DataFolderFrom.
    if (path.isEmpty() || QDir::isAbsolutePath(QDir::fromNativeSeparators(path)))
        return DataFolderFrom(path);
    return DataFolderFrom(
        QDir::toNativeSeparators(QDir::cleanPath(programFile(QDir::fromNativeSeparators(path)))));
}

Result<void> checkDataFolderPath(const QString& folder)
{
    const QFileInfo info(QDir::fromNativeSeparators(folder));
    // Only an existing entry that is not a directory is refused; a path that does not exist
    // passes.
    if (info.exists() && !info.isDir())
        return Error::invalid(QString("'%1' is not a folder.").arg(folder));
    return {};
}

std::optional<FiscalYearRefusal> fiscalYearRefusal(const SystemInfoValues& values)
{
    const QString start = values.fiscalStart.trimmed();
    const QString end = values.fiscalEnd.trimmed();
    const QString range =
        QStringLiteral("Enter a date from %1 to %2.")
            .arg(DateText::formatShort(DateText::Earliest), DateText::formatShort(DateText::Latest));
    // Each refusal names its box by label and repeats the accepted range, so the message stands on
    // its own.
    const auto date = [&](FiscalBox box, const QString& typed) -> Result<QDate> {
        const QString label =
            LoadResString(box == FiscalBox::Start ? ShellText::FiscalYearStart : ShellText::FiscalYearEnd);
        if (typed.isEmpty())
            return Error::invalid(label + " is empty. " + range);
        if (const auto parsed = DateText::parse(typed))
            return *parsed;
        return Error::invalid(label + ": " + typed + " is not a date. " + range);
    };
    // The start is checked first and returns at once, so when both boxes are wrong only the start
    // is reported.
    const Result<QDate> first = date(FiscalBox::Start, start);
    if (!first)
        return FiscalYearRefusal{FiscalBox::Start, first.error().text};
    const Result<QDate> last = date(FiscalBox::End, end);
    if (!last)
        return FiscalYearRefusal{FiscalBox::End, last.error().text};
    // These texts are built only once both boxes hold dates, for the order and length refusals
    // below.
    const QString endText =
        LoadResString(ShellText::FiscalYearEnd) + " " + DateText::formatShort(last.value());
    const QString startText =
        LoadResString(ShellText::FiscalYearStart) + " " + DateText::formatShort(first.value());
    // An end before the start is pinned on the end box, leaving the start as the reference.
    if (last.value() < first.value())
        return FiscalYearRefusal{FiscalBox::End, endText + " lies before " + startText + "."};
    // Too long a year tells the latest end the start allows, from FiscalYears::latestEnd.
    if (FiscalYears::tooLong({first.value(), last.value()}))
        return FiscalYearRefusal{
            FiscalBox::End,
            QString("%1 makes a fiscal year of more than %2 months from %3: enter an "
                    "end no later than %4.")
                .arg(endText)
                .arg(FiscalYears::LongestMonths)
                .arg(startText, DateText::formatShort(FiscalYears::latestEnd(first.value())))};
    return std::nullopt;
}

Result<void> maySaveSystemInfo()
{
    // The exemption reads the name stored in the row, not the one being typed, so naming the
    // organisation in this very dialog still counts as the first run until it is saved.
    if (UserLevel == -1 && SystemRs().text("Name").trimmed().isEmpty())
        return {};
    return WriteAccess::requireAdministrator(LoadResString(ShellText::SystemsDefaults));
}

EditedRow::Fields systemInfoFields(const SystemInfoValues& v)
{
    return {{"Name", v.name},
            {"Street", v.street},
            {"City", v.city},
            {"State", v.state},
            {"Zipcode", v.zipcode},
            {"Phone", v.phone},
            {"Fax", v.fax},
            {"Email", v.email},
            {"Data Location", dataFolderPath(v.dataLocation)},
            {"Fiscal Start", fiscalValue(v.fiscalStart.trimmed())},
            {"Fiscal End", fiscalValue(v.fiscalEnd.trimmed())},
            {"Text Editor", v.textEditor},
            {"CostCenter", v.costCenter ? 1 : 0},
            {"Receivable", v.receivable ? 1 : 0}};
}

Result<void> saveSystemInfo(const SystemInfoValues& held, const SystemInfoValues& shown,
                            const SystemInfoValues& edited, const EditedRow::Labels& labels)
{
    // The three checks run before any transaction is opened, so a refusal writes nothing.
    if (auto allowed = maySaveSystemInfo(); !allowed)
        return allowed;
    if (auto valid = checkDataFolderPath(dataFolderPath(edited.dataLocation)); !valid)
        return valid;
    if (const auto refused = fiscalYearRefusal(edited))
        return Error::invalid(refused->text);
    // The program's fiscal year is taken before the write so that afterwards a changed year can be
    // told from an unchanged one.
    const std::optional<FiscalYear> yearBefore = FiscalYears::program();
    const QSqlDatabase db = SystemDb();
    EditedRow::Fields stored;
    {
        // The transaction lives only in this block; every early return inside it leaves without
        // calling commit.
        Db::Transaction transaction(db);
        if (!transaction.started())
            return transaction.startError();
        // The current row is read inside the transaction, so the comparison sees what another copy
        // of the program may have written since the dialog opened.
        const EditedRow::Fields now = systemInfoFields(loadSystemInfo());
        // The dialog's opening row, its shown boxes and their labels are the base, `edited` is
        // what the user wants, and `now` is the stored state that EditedRow weighs both against.
        auto changes = EditedRow::toWrite({systemInfoFields(held), systemInfoFields(shown), labels},
                                          systemInfoFields(edited), now, LoadResString(125));
        if (!changes)
            return changes.error();
        if (auto saved = EditedRow::update(db, QStringLiteral("System"), {}, changes.value()); !saved)
            return saved;
        if (auto committed = transaction.commit(); !committed)
            return committed;
        // The merge is what the row holds after the commit: the user's changes over the columns as
        // read now.
        stored = EditedRow::merged(now, changes.value());
    }
    // The process-wide values change only after a successful commit, and from the merged row, so a
    // column the user left alone keeps what another copy stored.
    DataLocation = stored.value("Data Location").toString();
    TextEditor = stored.value("Text Editor").toString();
    // A fiscal year typed here is the books' year from now on, or the next start would take the
    // books' year back.
    const std::optional<FiscalYear> year = FiscalYears::program();
    // The books are marked only when a year exists, differs from before, and the books database
    // file is present.
    if (year && year != yearBefore && QFileInfo::exists(GeneralDbPath()))
        return FiscalYears::markBooksFile(GeneralDbPath(), *year);
    return {};
}
