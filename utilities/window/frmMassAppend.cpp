/*
 * The append dialog, built on BulkDialogFrame, appends rows from a table of a typed or browsed
 * data file into a table of one of the listed data files. The source file is opened read-only on
 * one named connection and the target on another; each table list is reloaded whenever it gains
 * focus, keeping the current choice if it is still listed. Focus is moved forward from the file
 * box to the tables, the scope, the target file and its tables. Accept checks the choices in that
 * same order and hands a Change to runChange; m_appended blocks a second append from the same
 * source table until another table is chosen.
 */
#include "utilities/window/frmMassAppend.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"
#include "utilities/window/LocateFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two connection names let the source and target files stay open together; the source one is
// closed before the append runs.
const QString SourceConnection = QStringLiteral("frmMassAppendSource");
const QString TargetConnection = QStringLiteral("frmMassAppend");

BulkDialogFrame::Setup setup()
{
    return {.name = "frmMassAppend",
            .title = "Append Records",
            .helpContext = 1014,
            .connections = {TargetConnection, SourceConnection},
            .recordsName = "Frame1",
            .recordsCaption = "Records to Append",
            .buttons = {{"AcceptButton", "&Accept"}, {"HelpButton", "&Help"}, {"CancelButton", "E&xit"}},
            .twips = {6300, 4200},
            .centerOnParent = true};
}

} // namespace

frmMassAppend::frmMassAppend(QWidget* parent) : BulkDialogFrame(setup(), parent)
{
    // The controls must exist before connectSignals wires them.
    assemble(createControls());
    connectSignals();
}

QLayout* frmMassAppend::createControls()
{
    auto* source = new QGroupBox("From:", this);
    source->setObjectName("SSPanel1");
    m_path = new QLineEdit(source);
    m_path->setObjectName("Text1");
    // Room for the whole of an ordinary path of a data file (a user's documents folder, a folder
    // for the year, the file): some 60 characters.
    m_path->setMinimumWidth(m_path->fontMetrics().averageCharWidth() * 66);
    m_browse = new QPushButton("...", source);
    m_browse->setObjectName("BrowseButton");
    m_browse->setAutoDefault(false);
    // Browse is hidden until the file box gains focus and is hidden again whenever one of the
    // lists gains focus.
    m_browse->hide();
    m_sourceTables = BulkControls::list(source, "Combo(2)");
    // The frame builds the scope list; later code reaches it through scope().
    QComboBox* scope = scopeList(source, "Combo(3)");
    auto* sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(BulkControls::label(source, "Label1", 0, "File:"), 0, 0);
    sourceGrid->addWidget(m_path, 0, 1);
    sourceGrid->addWidget(m_browse, 0, 2);
    sourceGrid->addWidget(BulkControls::label(source, "Label2", 0, "Table:"), 1, 0);
    // The lists keep to their entries' width beside the wide file box.
    sourceGrid->addWidget(m_sourceTables, 1, 1, 1, 2, Qt::AlignLeft);
    sourceGrid->addWidget(BulkControls::label(source, "Label3", 0, "Scope:"), 2, 0);
    sourceGrid->addWidget(scope, 2, 1, 1, 2, Qt::AlignLeft);

    auto* target = new QGroupBox("To:", this);
    target->setObjectName("Source");
    m_targetFiles = BulkControls::fileList(target, "Combo(4)");
    m_targetTables = BulkControls::list(target, "Combo(5)");
    auto* targetGrid = new QGridLayout(target);
    targetGrid->addWidget(BulkControls::label(target, "Label4", 0, "File:"), 0, 0);
    targetGrid->addWidget(m_targetFiles, 0, 1);
    targetGrid->addWidget(BulkControls::label(target, "Label5", 0, "Table:"), 1, 0);
    targetGrid->addWidget(m_targetTables, 1, 1);

    auto* panels = new QHBoxLayout;
    // The stretch factors of 3 and 2 give the source panel, with its wide file box, more of the
    // width.
    panels->addWidget(source, 3);
    panels->addWidget(target, 2);
    return panels;
}

void frmMassAppend::connectSignals()
{
    BulkControls::onFocus(m_path, [this](bool gained) {
        if (gained) {
            m_browse->show();
            FocusHighlighter.onGotFocus();
        } else {
            FocusHighlighter.onLostFocus(m_path);
        }
    });
    // Each list runs its check when it gains focus. The scope list sends focus back to the source
    // tables while no source table is chosen.
    for (QComboBox* list : {m_sourceTables, scope(), m_targetFiles, m_targetTables}) {
        BulkControls::onFocus(list, [this, list](bool gained) {
            if (!gained)
                return;
            m_browse->hide();
            if (list == m_sourceTables)
                enterSourceTables();
            else if (list == scope() && m_sourceTables->currentText().isEmpty()) {
                m_sourceTables->setFocus();
                MsgBox(LoadResString(BulkText::ChooseTableFirst), vbExclamation);
            } else if (list == m_targetFiles)
                enterTargetFile();
            else if (list == m_targetTables)
                enterTargetTables();
        });
    }
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    addList(m_sourceTables, [this] { chooseSourceTable(); });
    addList(scope(), [this] { chooseScope(); });
    // Choosing a target file moves focus to the target tables, whose focus handler loads that
    // file's tables.
    addList(m_targetFiles, [this] { m_targetTables->setFocus(); });
    addList(m_targetTables, [this] { acceptButton()->setFocus(); });
    // Both controls feed scopeSubject, which names the file and table the scope belongs to.
    watchScopeSubject(m_path);
    watchScopeSubject(m_sourceTables);
}

bool frmMassAppend::boxKey(QWidget* target, QKeyEvent* key)
{
    // Enter in the file box is consumed and moves to the table list, whose focus handler loads the
    // file's tables.
    if (target == m_path && BulkControls::isEnter(key)) {
        m_sourceTables->setFocus();
        return true;
    }
    return false;
}

QString frmMassAppend::sourcePath() const
{
    return m_path->text().trimmed();
}

QString frmMassAppend::sourceFileName() const
{
    // The file name alone is used to preselect the same-named target file and is passed to
    // takeScope.
    return QFileInfo(sourcePath()).fileName();
}

void frmMassAppend::browse()
{
    // The file dialog starts in the folder of whatever path is in the box.
    const QString chosen = locateFile(this, "*.mdb", "File", QFileInfo(sourcePath()).absolutePath());
    m_path->setText(chosen);
    m_sourceTables->setFocus();
}

bool frmMassAppend::enterSourceTables()
{
    const QString path = sourcePath();
    // The path must name an existing file before anything else is checked.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_path->setFocus();
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbExclamation);
        return false;
    }
    // The last three characters must be "MDB" in any case: "books.mdb" passes, while "books.txt"
    // is cleared from the box.
    if (!path.right(3).toUpper().endsWith("MDB")) {
        m_path->clear();
        m_path->setFocus();
        MsgBox(path + " is not an Tolvane database file.", vbOKOnly);
        return false;
    }
    // A source refused by checkAppendSource is cleared from the box, like a wrong extension.
    if (auto allowed = BulkStatements::checkAppendSource(path); !allowed) {
        m_path->clear();
        m_path->setFocus();
        MsgBox(allowed.error().message(), vbExclamation);
        return false;
    }
    // When the open fails the path is kept, so the user can correct it rather than retype it.
    auto db = Db::open(path, SourceConnection, Db::Access::ReadOnly);
    if (!db) {
        m_path->setFocus();
        MsgBox(db.error().message(), vbCritical);
        return false;
    }
    const QString current = m_sourceTables->currentText();
    m_sourceTables->clear();
    m_sourceTables->addItems(BulkStatements::appendTables(*db));
    // findText gives -1 when the earlier choice is not in the reloaded list, which leaves no table
    // chosen.
    m_sourceTables->setCurrentIndex(m_sourceTables->findText(current));
    return true;
}

void frmMassAppend::chooseSourceTable()
{
    const QString table = m_sourceTables->currentText();
    if (table.isEmpty())
        return;
    // Only a different table resets m_appended, so the same table cannot be appended twice while
    // another one can. The remembered name also preselects the target table.
    if (table != m_rememberedTable) {
        m_rememberedTable = table;
        m_appended = false;
    }
    // A new source table drops the criterion, empties the records list and unsets the scope, so
    // the scope must be chosen again.
    dropCriterion();
    records()->clear();
    scope()->setCurrentIndex(-1);
    scope()->setFocus();
}

void frmMassAppend::chooseScope()
{
    // The -1 index set in chooseSourceTable lands here, and is ignored.
    if (scope()->currentIndex() < 0)
        return;
    // The scope's description is the message text, then the table name, then a full stop.
    takeScope(LoadResString(BulkText::AppendAllFrom) + m_sourceTables->currentText() + ".",
              QFileInfo(sourcePath()).absolutePath(), m_sourceTables->currentText(), sourceFileName());
    m_targetFiles->setFocus();
}

void frmMassAppend::enterTargetFile()
{
    // Only when no target is chosen yet is the source's file name looked up, case-insensitively:
    // "General.mdb" picks "general.mdb".
    if (m_targetFiles->currentIndex() < 0) {
        const int same = m_targetFiles->findText(sourceFileName(), Qt::MatchFixedString);
        if (same >= 0)
            m_targetFiles->setCurrentIndex(same);
    }
}

bool frmMassAppend::enterTargetTables()
{
    if (m_targetFiles->currentIndex() < 0) {
        m_targetFiles->setFocus();
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbInformation);
        return false;
    }
    // The target file is opened on the target connection.
    auto db = BulkControls::openDataFile(m_targetFiles->currentText(), TargetConnection);
    if (!db) {
        MsgBox(db.error().message(), vbCritical);
        return false;
    }
    const QString current = m_targetTables->currentText();
    m_targetTables->clear();
    m_targetTables->addItems(BulkStatements::appendTables(*db));
    // The current choice wins; with none, the source table's name is used. For example, a source
    // table "Invoices" preselects "Invoices" when the target file has it.
    const int same =
        m_targetTables->findText(current.isEmpty() ? m_rememberedTable : current, Qt::MatchFixedString);
    m_targetTables->setCurrentIndex(same);
    return true;
}

QString frmMassAppend::scopeSubject() const
{
    // With no path or no table chosen, the subject is empty.
    if (sourcePath().isEmpty() || m_sourceTables->currentIndex() < 0)
        return {};
    return sourcePath() + "/" + m_sourceTables->currentText();
}

void frmMassAppend::acceptChange()
{
    // The block lasts until another source table is chosen.
    if (m_appended) {
        MsgBox(LoadResString(BulkText::AlreadyAppended) + m_targetTables->currentText(), vbInformation);
        return;
    }
    // The choices are checked in order (files, then tables, then scope), and the first one missing
    // is refused.
    if (!QFileInfo(sourcePath()).isFile() || m_targetFiles->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, vbExclamation);
    if (m_sourceTables->currentIndex() < 0 || m_targetTables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbExclamation);
    if (scopeMissing())
        return refuse(BulkText::SpecifyScopeFirst, vbInformation);
    // Passing false takes the target connection that enterTargetTables already opened, without
    // opening it again.
    const QSqlDatabase db = QSqlDatabase::database(TargetConnection, false);
    const BulkStatements::Scope scope = chosenScope();
    const QString source = m_sourceTables->currentText();
    const QString target = m_targetTables->currentText();
    // The lambdas capture these locals by reference, so runChange must call them before
    // acceptChange returns. beforeRun closes the source connection before run, and appendRows is
    // then given the source by its path.
    const Change change{
        .command = "Add Records",
        .done = "appended",
        .table = target,
        .file = m_targetFiles->currentText(),
        .toldBefore = LoadResString(BulkText::RecordsAppended) + QChar(13),
        .count =
            [&] {
                // The count is taken from the source table within the chosen scope.
                return BulkStatements::countSource(sourcePath(), source, scope, m_targetFiles->currentText());
            },
        // The source's fields that the target lacks are named before anything is appended.
        .note = [&]() -> Result<QString> {
            // A failure to list the fields is passed on as the note's error.
            auto leftOut = BulkStatements::leftOutColumns(db, target, sourcePath(), source);
            if (!leftOut)
                return leftOut.error();
            if (leftOut->isEmpty())
                return QString();
            // The message uses the singular for one field and the plural for several.
            return leftOut->size() == 1 ? QString("The field %1 of %2 is not in %3 and is left out.")
                                              .arg(leftOut->first(), source, target)
                                        : QString("The fields %1 of %2 are not in %3 and are left out.")
                                              .arg(leftOut->join(", "), source, target);
        },
        .beforeRun = [] { Db::close(SourceConnection); },
        .run = [&] { return BulkStatements::appendRows(db, target, sourcePath(), source, scope); }};
    // Only a run that succeeds marks the table as appended.
    if (runChange(change))
        m_appended = true;
}
