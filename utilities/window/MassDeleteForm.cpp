/*
 * Builds the bulk-delete dialog on BulkDialogFrame: a file list, a table list filled from the
 * chosen file, and a scope list. Each list refuses focus until the one before it has a choice.
 * Choosing a table drops any earlier criterion and moves the focus to the scope. Choosing a scope
 * passes the table and file to takeScope with an all-rows description. acceptChange checks file,
 * table and scope in that order, then hands runChange a Change whose count and delete lambdas run
 * on the frame's connection, and closes the dialog only when runChange reports success.
 */
#include "utilities/window/MassDeleteForm.h"

#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

// Fixed settings handed to the frame's constructor before any control exists; the title and
// records caption are read from the string table each time a dialog is built.
BulkDialogFrame::Setup setup()
{
    return {.name = "MassDeleteForm",
            .title = LoadResString(BulkText::Delete),
            .tag = "293",
            .helpContext = 1016,
            .recordsName = "Frame1",
            .recordsCaption = LoadResString(BulkText::RecordsToBeDeleted),
            .twips = {5400, 3600}};
}

} // namespace

MassDeleteForm::MassDeleteForm(QWidget* parent) : BulkDialogFrame(setup(), parent)
{
    // createControls must run before connectSignals, because the signal wiring uses m_files,
    // m_tables and the scope list that it creates.
    assemble(createControls());
    connectSignals();
}

QLayout* MassDeleteForm::createControls()
{
    m_files = BulkControls::fileList(this, "Combo1");
    m_tables = BulkControls::list(this, "Combo2");
    QComboBox* scope = scopeList(this, "Combo3");

    auto* grid = new QGridLayout;
    grid->addWidget(BulkControls::label(this, "Label1", 603, LoadResString(603)), 0, 0);
    grid->addWidget(BulkControls::label(this, "Label2", 604, LoadResString(604)), 0, 1);
    grid->addWidget(BulkControls::label(this, "Label3", 528, LoadResString(528)), 0, 2);
    grid->addWidget(m_files, 1, 0);
    grid->addWidget(m_tables, 1, 1);
    grid->addWidget(scope, 1, 2);
    return grid;
}

void MassDeleteForm::connectSignals()
{
    addList(m_files, [this] { openChosenFile(m_files, m_tables, vbInformation); });
    // An activation with no current row is ignored, so the earlier criterion is kept.
    addList(m_tables, [this] {
        if (m_tables->currentIndex() < 0)
            return;
        dropCriterion();
        scope()->setFocus();
    });
    addList(scope(), [this] { chooseScope(); });
    watchScopeSubject(m_files);
    watchScopeSubject(m_tables);
    BulkControls::onFocus(m_files, [this](bool gained) {
        if (gained)
            m_tables->clear();
    });
    // The table list asks for a file first while no file row is chosen, and the scope list asks
    // for a table while the table text is empty.
    requireFirst(
        m_tables, m_files, [this] { return m_files->currentIndex() < 0; }, BulkText::ChooseFileFirst);
    requireFirst(
        scope(), m_tables, [this] { return m_tables->currentText().isEmpty(); }, BulkText::ChooseTableFirst);
}

void MassDeleteForm::chooseScope()
{
    if (scope()->currentIndex() < 0)
        scope()->setCurrentIndex(1); // Enter before a choice asks for a query
    takeScope(LoadResString(BulkText::RemovingAllFrom) + m_tables->currentText() + ".", {},
              m_tables->currentText(), m_files->currentText());
    acceptButton()->setFocus();
}

// Empty until both lists have a row; for example, file General.mdb and table Orders give
// "General.mdb/Orders".
QString MassDeleteForm::scopeSubject() const
{
    if (m_files->currentIndex() < 0 || m_tables->currentIndex() < 0)
        return {};
    return m_files->currentText() + "/" + m_tables->currentText();
}

void MassDeleteForm::acceptChange()
{
    if (m_files->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, vbExclamation);
    if (m_tables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbExclamation);
    if (scopeMissing())
        return refuse(BulkText::SpecifyScopeFirst, vbInformation);
    const QSqlDatabase db = QSqlDatabase::database(connection(), false);
    const QString table = m_tables->currentText();
    const BulkStatements::Scope scope = chosenScope();
    // count and run capture db, table and scope by reference, so they can only be called while
    // runChange runs inside this call.
    const Change change{.command = "Delete records",
                        .done = "deleted",
                        .table = table,
                        .file = m_files->currentText(),
                        .reportTitle = title(),
                        .count = [&] { return BulkStatements::count(db, table, scope); },
                        .run = [&] { return BulkStatements::deleteRows(db, table, scope); }};
    if (runChange(change))
        accept();
}
