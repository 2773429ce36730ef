/*
 * Builds the bulk-edit dialog on BulkDialogFrame: file, table, field and scope lists followed by a
 * box for the new value. Each list refuses focus until the one before it is chosen. Choosing a
 * table reads its fields and types into m_fieldTypes, which leaveValue later uses to check the
 * typed value against the chosen field's type. acceptChange checks file, table, field and scope,
 * then runs leaveValue, and only then gives runChange a count lambda and an update lambda; the
 * dialog closes when runChange succeeds. m_closing stops the value check once done has started.
 */
#include "utilities/window/MassEditForm.h"

#include "platform/DateText.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

BulkDialogFrame::Setup setup()
{
    return {.name = "MassEditForm",
            .title = LoadResString(BulkText::EditFieldContent),
            .tag = "615",
            .helpContext = 1015,
            .recordsName = "SSFrame1",
            .recordsCaption = LoadResString(BulkText::RecordsInvolved),
            .twips = {6600, 3800}};
}

} // namespace

MassEditForm::MassEditForm(QWidget* parent) : BulkDialogFrame(setup(), parent)
{
    assemble(createControls());
    connectSignals();
}

// Set before the base class closes the dialog, so the value box losing focus during the close does
// not run leaveValue and show a message.
void MassEditForm::done(int result)
{
    m_closing = true;
    BulkDialogFrame::done(result);
}

QLayout* MassEditForm::createControls()
{
    m_files = BulkControls::fileList(this, "Combo1");
    m_tables = BulkControls::list(this, "Combo2");
    m_fields = BulkControls::list(this, "Combo3");
    QComboBox* scope = scopeList(this, "Combo4");
    m_value = new QLineEdit(this);
    m_value->setObjectName("Text1");

    auto* grid = new QGridLayout;
    // Label i sits above control i in row 0, and each tag gives both the label's tag and its
    // string.
    const int tags[] = {603, 604, 612, 528, 613};
    QWidget* controls[] = {m_files, m_tables, m_fields, scope, m_value};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(
            BulkControls::label(this, QString("Label%1").arg(i + 1), tags[i], LoadResString(tags[i])), 0, i);
        grid->addWidget(controls[i], 1, i);
    }
    return grid;
}

void MassEditForm::connectSignals()
{
    addList(m_files, [this] { openChosenFile(m_files, m_tables, vbQuestion); });
    addList(m_tables, [this] { chooseTable(); });
    // A field activation with no field chosen is refused; a real choice drops any earlier
    // criterion and moves on to the scope.
    addList(m_fields, [this] {
        if (m_fields->currentIndex() < 0)
            return refuse(BulkText::ChooseFieldFirst, vbQuestion);
        dropCriterion();
        scope()->setFocus();
    });
    addList(scope(), [this] { chooseScope(); });
    watchScopeSubject(m_files);
    watchScopeSubject(m_tables);
    // Returning to the file list empties the table and field lists, since both depend on the file
    // chosen next.
    BulkControls::onFocus(m_files, [this](bool gained) {
        if (gained) {
            m_tables->clear();
            m_fields->clear();
        }
    });
    requireFirst(
        m_tables, m_files, [this] { return m_files->currentIndex() < 0; }, BulkText::ChooseFileFirst);
    requireFirst(
        m_fields, m_tables, [this] { return m_tables->currentText().isEmpty(); }, BulkText::ChooseTableFirst);
    requireFirst(
        scope(), m_fields, [this] { return m_fields->currentText().isEmpty(); }, BulkText::ChooseFieldFirst);
    BulkControls::onFocus(m_value, [this](bool gained) {
        // Leaving the box checks the value unless the dialog is closing or the focus went to
        // Cancel, so cancelling never stops on a bad value.
        if (!gained) {
            if (!m_closing && QApplication::focusWidget() != cancelButton())
                leaveValue();
        } else if (scope()->currentIndex() < 0) {
            refuse(BulkText::SpecifyScopeFirst, vbExclamation, scope());
        } else {
            FocusHighlighter.onGotFocus();
        }
    });
}

bool MassEditForm::boxKey(QWidget* target, QKeyEvent* key)
{
    if (target != m_value)
        return false;
    // Enter in the value box starts the change at once; other keys go to typeOver, whose result
    // tells the key preview whether the key was taken.
    if (BulkControls::isEnter(key)) {
        acceptChange();
        return true;
    }
    return BulkControls::typeOver(m_value, key);
}

void MassEditForm::chooseTable()
{
    if (m_tables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbQuestion);
    // Reads each field's name and type once per table choice; leaveValue looks the type up here
    // instead of querying again.
    m_fieldTypes =
        FieldConversion::fields(QSqlDatabase::database(connection(), false), m_tables->currentText());
    QStringList names;
    for (const auto& f : m_fieldTypes)
        names << f.name;
    names.sort(Qt::CaseInsensitive);
    m_fields->clear();
    m_fields->addItems(names);
    // No field is preselected, so the field handler and acceptChange see index -1 until the user
    // picks one.
    m_fields->setCurrentIndex(-1);
    m_fields->setFocus();
}

void MassEditForm::chooseScope()
{
    if (scope()->currentIndex() < 0)
        scope()->setCurrentIndex(1); // Enter before a choice asks for a query
    takeScope(LoadResString(BulkText::AllRecordsDescription), {}, m_tables->currentText(),
              m_files->currentText());
    m_value->setFocus();
}

bool MassEditForm::leaveValue()
{
    FocusHighlighter.onLostFocus(m_value);
    const QString typed = m_value->text();
    // An empty value is let through without a check.
    if (typed.isEmpty())
        return true;
    auto type = FieldConversion::FieldType::Other;
    // A field that is not found keeps type Other; if two entries shared a name, the last one would
    // win.
    for (const auto& f : m_fieldTypes) {
        if (f.name == m_fields->currentText())
            type = f.type;
    }
    auto value = FieldConversion::toStored(type, typed);
    if (value)
        return true;
    m_value->setFocus();
    MsgBox(value.error().message(), vbInformation, title());
    // For a bad date the box is filled with today's date in short form; for any error the text is
    // then selected for typing over.
    if (value.error().number == BulkText::EnterValidDate)
        m_value->setText(DateText::formatShort(QDate::currentDate()));
    m_value->selectAll();
    return false;
}

QString MassEditForm::scopeSubject() const
{
    if (m_files->currentIndex() < 0 || m_tables->currentIndex() < 0)
        return {};
    return m_files->currentText() + "/" + m_tables->currentText();
}

void MassEditForm::acceptChange()
{
    if (m_files->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, vbInformation, m_files);
    if (m_tables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbInformation, m_tables);
    if (m_fields->currentIndex() < 0)
        return refuse(BulkText::ChooseFieldFirst, vbInformation, m_fields);
    if (scopeMissing())
        return refuse(BulkText::SpecifyScopeFirst, vbInformation, scope());
    // A value that fails leaveValue stops here; leaveValue has already shown the message and put
    // the focus back in the box.
    if (!leaveValue())
        return;
    const QSqlDatabase db = QSqlDatabase::database(connection(), false);
    const QString table = m_tables->currentText();
    const BulkStatements::Scope scope = chosenScope();
    const Change change{.command = "Edit Field Content",
                        .done = "changed",
                        .table = table,
                        .file = m_files->currentText(),
                        .reportTitle = title(),
                        .count = [&] { return BulkStatements::count(db, table, scope); },
                        .run =
                            [&] {
                                // The update gets the box's text as typed; leaveValue only checked
                                // that the text converts for the field's type.
                                return BulkStatements::updateField(db, table, m_fields->currentText(),
                                                                   m_value->text(), scope);
                            }};
    if (runChange(change))
        accept();
}
