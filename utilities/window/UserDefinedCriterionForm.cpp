/*
 * Runs a dialog in which the user builds a criterion of one or two conditions on the fields of one
 * table, joined by None, AND or OR. OpenForm must be called first: it opens the file read-only,
 * loads the table's fields and types, and fills both field lists. Each condition is fed through
 * its Condition object as the user leaves the field list, operator list, start box and end box.
 * compose shows the resulting description after each step. finish checks any value still being
 * typed, hands the criterion or nothing back to the CriterionHolder, and closes the connection.
 */
#include "utilities/window/UserDefinedCriterionForm.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/BulkMessages.h"
#include "utilities/window/BulkControls.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// OpenForm opens the file read-only under this name; finish and the destructor close it.
const QString Connection = QStringLiteral("UserDefinedCriterion");
constexpr int HelpContext = 22;

// Builds indexed names; e.g. indexed("Start", 1) gives "Start(1)".
QString indexed(const char* name, int i)
{
    return QString("%1(%2)").arg(name).arg(i);
}

} // namespace

UserDefinedCriterionForm::UserDefinedCriterionForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("UserDefinedCriterionForm");
    setHelpContext(this, HelpContext);
    setProperty("Tag", "611");
    setWindowTitle(LoadResString(BulkText::UserDefinedQuery));
    createControls();
    connectSignals();
    // Keys go to keyPressed before the focused widget sees them.
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    resize(twipsToPixels(7000), twipsToPixels(5200));
}

UserDefinedCriterionForm::~UserDefinedCriterionForm()
{
    Db::close(Connection);
}

void UserDefinedCriterionForm::createControls()
{
    auto* layout = new QVBoxLayout(this);
    // Frame 0 holds the first condition and frame 1 the second; both are built the same way.
    const int frameTags[2] = {BulkText::FirstQuery.value, BulkText::SecondQuery.value};
    QGroupBox* frames[2];
    for (int i = 0; i < 2; ++i) {
        frames[i] = new QGroupBox(LoadResString(frameTags[i]), this);
        frames[i]->setObjectName(indexed("Frame", i));
        auto* grid = new QGridLayout(frames[i]);
        m_fields[i] = BulkControls::list(frames[i], indexed("FieldCombo", i));
        m_operators[i] = BulkControls::list(frames[i], indexed("OperatorCombo", i));
        // The operators are added in enum order up to Between, so a list index is the
        // CriterionOperator value that chooseOperator casts it back to.
        for (int op = 0; op <= static_cast<int>(CriterionOperator::Between); ++op)
            m_operators[i]->addItem(operatorText(static_cast<CriterionOperator>(op)));
        m_start[i] = new QLineEdit(frames[i]);
        m_start[i]->setObjectName(indexed("Start", i));
        m_finish[i] = new QLineEdit(frames[i]);
        m_finish[i]->setObjectName(indexed("Finish", i));
        m_from[i] = BulkControls::label(frames[i], indexed("lblFrom", i), 263, LoadResString(263));
        m_to[i] = BulkControls::label(frames[i], indexed("lblTo", i), 262, LoadResString(262));
        grid->addWidget(BulkControls::label(frames[i], indexed("Label1", i), 690, LoadResString(690)), 0, 0);
        grid->addWidget(BulkControls::label(frames[i], indexed("Label2", i), 691, LoadResString(691)), 0, 1);
        grid->addWidget(BulkControls::label(frames[i], indexed("Label3", i), 692, LoadResString(692)), 0, 2,
                        1, 2);
        grid->addWidget(m_fields[i], 1, 0);
        grid->addWidget(m_operators[i], 1, 1);
        grid->addWidget(m_from[i], 1, 2);
        grid->addWidget(m_start[i], 1, 3);
        grid->addWidget(m_to[i], 2, 2);
        grid->addWidget(m_finish[i], 2, 3);
        // The range labels and the end box stay hidden until Between is chosen.
        showRange(i, false);
    }
    layout->addWidget(frames[0]);

    auto* relation = new QGroupBox(LoadResString(BulkText::Relationship), this);
    relation->setObjectName("Frame3");
    auto* options = new QHBoxLayout(relation);
    m_none = new QRadioButton(LoadResString(BulkText::None), relation);
    m_none->setObjectName("NoneOption");
    m_and = new QRadioButton(LoadResString(BulkText::And), relation);
    m_and->setObjectName("AndOption");
    m_or = new QRadioButton(LoadResString(BulkText::Or), relation);
    m_or->setObjectName("OrOption");
    m_none->setChecked(true);
    for (auto* option : {m_none, m_and, m_or})
        options->addWidget(option);
    layout->addWidget(relation);

    // The second condition's frame lives inside m_second, which stays hidden until setRelation
    // picks AND or OR.
    m_second = new QFrame(this);
    m_second->setObjectName("SecondPict");
    auto* secondLayout = new QVBoxLayout(m_second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    secondLayout->addWidget(frames[1]);
    m_second->hide();
    layout->addWidget(m_second);

    auto* defined = new QGroupBox(LoadResString(BulkText::DefinedQueries), this);
    defined->setObjectName("Frame4");
    auto* definedLayout = new QVBoxLayout(defined);
    m_description = BulkControls::label(defined, "lblCriterion", 0);
    m_description->setWordWrap(true);
    definedLayout->addWidget(m_description);
    layout->addWidget(defined);

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(LoadResString(108), this);
    m_ok->setObjectName("AcceptButton");
    m_cancel = new QPushButton(LoadResString(109), this);
    m_cancel->setObjectName("CancelButton");
    m_help = new QPushButton(LoadResString(234), this);
    m_help->setObjectName("HelpButton");
    buttons->addStretch();
    // With autoDefault off, no button becomes the dialog's default, which leaves Enter on OK or
    // Cancel to keyPressed.
    for (auto* b : {m_ok, m_cancel, m_help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
}

void UserDefinedCriterionForm::connectSignals()
{
    for (int i = 0; i < 2; ++i) {
        connect(m_fields[i], &QComboBox::activated, this, [this, i] { chooseField(i); });
        connect(m_operators[i], &QComboBox::activated, this, [this, i] { chooseOperator(i); });
        // Entering an operator list hides the range until chooseOperator shows it again for
        // Between.
        BulkControls::onFocus(m_operators[i], [this, i](bool gained) {
            if (gained)
                showRange(i, false);
        });
        // Leaving a start box checks its value through leaveStart.
        BulkControls::onFocus(m_start[i], [this, i](bool gained) {
            if (gained) {
                FocusHighlighter.onGotFocus();
            } else {
                FocusHighlighter.onLostFocus(m_start[i]);
                leaveStart(i);
            }
        });
        // Entering an end box with an empty start sends the user back to the start box; leaving it
        // checks the end value.
        BulkControls::onFocus(m_finish[i], [this, i](bool gained) {
            if (gained) {
                FocusHighlighter.onGotFocus();
                enterFinish(i);
            } else {
                FocusHighlighter.onLostFocus(m_finish[i]);
                leaveFinish(i);
            }
        });
    }
    // Entering the first field list hides the second condition's panel until AND or OR is chosen.
    BulkControls::onFocus(m_fields[0], [this](bool gained) {
        if (gained)
            m_second->hide();
    });
    connect(m_none, &QRadioButton::clicked, this, [this] { setRelation(CriterionRelation::None); });
    connect(m_and, &QRadioButton::clicked, this, [this] { setRelation(CriterionRelation::And); });
    connect(m_or, &QRadioButton::clicked, this, [this] { setRelation(CriterionRelation::Or); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
}

// Returns false only when the file cannot be opened or lacks the table; with no folder or no file
// name it returns true and leaves the field lists empty.
bool UserDefinedCriterionForm::OpenForm(const QString& ReturnPath, const QString& pTable,
                                        const QString& pFile, CriterionHolder* ReturnForm)
{
    m_returnForm = ReturnForm;
    // An empty ReturnPath falls back to DataLocation.
    const QString folder = ReturnPath.isEmpty() ? DataLocation : ReturnPath;
    if (folder.isEmpty() || pFile.isEmpty())
        return true;
    // The file name is matched in the folder without regard to case.
    auto db = Db::open(Files::findNoCase(folder, pFile), Connection, Db::Access::ReadOnly);
    if (!db || !Db::hasTable(*db, pTable)) {
        MsgBox(db ? QString("The table '%1' does not exist in %2.").arg(pTable, pFile) : db.error().message(),
               vbOKOnly);
        return false;
    }
    // The types are kept so that chooseField can pass each field's type to its condition.
    m_fieldTypes = FieldConversion::fields(*db, pTable);
    QStringList names;
    for (const auto& f : m_fieldTypes)
        names << f.name;
    names.sort(Qt::CaseInsensitive);
    for (int i = 0; i < 2; ++i) {
        m_fields[i]->addItems(names);
        // No field is preselected, so chooseField does nothing until a name is picked.
        m_fields[i]->setCurrentIndex(-1);
        m_start[i]->clear();
        m_finish[i]->clear();
    }
    CenterForm(this);
    return true;
}

bool UserDefinedCriterionForm::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    // Escape anywhere in the dialog cancels.
    if (key->key() == Qt::Key_Escape) {
        finish(false);
        return true;
    }
    // The lists use listKey with their own choose handler; Enter in a start box moves to the end
    // box when Between shows it and to OK otherwise, and other keys go to typeOver.
    for (int i = 0; i < 2; ++i) {
        if (target == m_fields[i])
            return BulkControls::listKey(m_fields[i], key, [this, i] { chooseField(i); });
        if (target == m_operators[i])
            return BulkControls::listKey(m_operators[i], key, [this, i] { chooseOperator(i); });
        if (target == m_start[i]) {
            if (BulkControls::isEnter(key)) {
                (m_finish[i]->isVisible() ? static_cast<QWidget*>(m_finish[i]) : m_ok)->setFocus();
                return true;
            }
            return BulkControls::typeOver(m_start[i], key);
        }
        // Enter in an end box only moves the focus to OK; other keys reach the box.
        if (target == m_finish[i] && BulkControls::isEnter(key)) {
            m_ok->setFocus();
            return true;
        }
    }
    // Enter on OK accepts, and Enter on Cancel cancels.
    if (BulkControls::isEnter(key) && (target == m_ok || target == m_cancel)) {
        finish(target == m_ok);
        return true;
    }
    return false;
}

// Picking a field resets its operator to the first entry and empties both value boxes, so an old
// value never carries over to a field of another type.
void UserDefinedCriterionForm::chooseField(int i)
{
    const QString name = m_fields[i]->currentText();
    if (name.isEmpty())
        return;
    auto type = FieldConversion::FieldType::Other;
    for (const auto& f : m_fieldTypes) {
        if (f.name == name)
            type = f.type;
    }
    condition(i).choose(name, type);
    m_operators[i]->setCurrentIndex(0);
    m_start[i]->clear();
    m_finish[i]->clear();
    showRange(i, false);
    // Changing the first field also resets the relation to None, which hides the second condition.
    if (i == 0) {
        m_none->setChecked(true);
        setRelation(CriterionRelation::None);
    }
    compose();
    m_operators[i]->setFocus();
}

void UserDefinedCriterionForm::chooseOperator(int i)
{
    // An index of -1 is read as the first operator.
    const auto op = static_cast<CriterionOperator>(qMax(0, m_operators[i]->currentIndex()));
    condition(i).chooseOperator(op);
    m_start[i]->setFocus();
    showRange(i, op == CriterionOperator::Between);
}

void UserDefinedCriterionForm::showRange(int i, bool shown)
{
    m_from[i]->setVisible(shown);
    m_to[i]->setVisible(shown);
    m_finish[i]->setVisible(shown);
}

void UserDefinedCriterionForm::leaveStart(int i)
{
    // Skipped while finishing, or when the focus went to Cancel.
    if (m_finishing || QApplication::focusWidget() == m_cancel)
        return;
    const QString title = LoadResString(BulkText::UserDefinedQuery);
    Condition& c = condition(i);
    // A value typed before a field is chosen sends the focus to the field list.
    if (c.field.isEmpty()) {
        m_fields[i]->setFocus();
        MsgBox(LoadResString(BulkText::SelectFieldFirst), vbInformation, title);
        return;
    }
    const QString typed = m_start[i]->text();
    auto set = c.setStart(typed);
    if (!set) {
        // The EmptyValueOperator error sends the focus to the operator list; any other error keeps
        // it in the start box.
        if (set.error().number == BulkText::EmptyValueOperator)
            m_operators[i]->setFocus();
        else
            m_start[i]->setFocus();
        MsgBox(set.error().message(), vbInformation, title);
        // A bad date is replaced with today's date in short form, and the text is then selected
        // for typing over.
        if (set.error().number == BulkText::EnterValidDate)
            m_start[i]->setText(DateText::formatShort(QDate::currentDate()));
        m_start[i]->selectAll();
    }
    // compose runs even after an error, so the description shows the condition as it now stands.
    compose();
}

void UserDefinedCriterionForm::enterFinish(int i)
{
    // With an empty start the focus goes back to the start box; for the first condition the
    // message puts the ConsistsOfThose text before the field name.
    if (!m_start[i]->text().isEmpty())
        return;
    const QString head =
        i == 0 ? LoadResString(BulkText::ConsistsOfThose) + condition(i).field : condition(i).field;
    m_start[i]->setFocus();
    MsgBox(head + LoadResString(BulkText::MustHaveValue), vbInformation, LoadResString(BulkText::FieldValue));
}

void UserDefinedCriterionForm::leaveFinish(int i)
{
    // Also skipped when the focus is back in the start box, where enterFinish sends it when the
    // start is empty.
    if (m_finishing || QApplication::focusWidget() == m_cancel || m_start[i]->hasFocus())
        return;
    if (m_start[i]->text().isEmpty())
        return;
    const QString title = LoadResString(BulkText::UserDefinedQuery);
    auto set = condition(i).setEnd(m_finish[i]->text());
    compose();
    if (set)
        return;
    // NoEmptyEndValue fills the end box with the start value, and FromNotAboveTo sends the focus
    // to the start box; any other error is shown as critical, with the focus in the end box.
    if (set.error().number == BulkText::NoEmptyEndValue) {
        m_finish[i]->setText(m_start[i]->text());
        m_finish[i]->setFocus();
        MsgBox(set.error().message(), vbInformation, title);
    } else if (set.error().number == BulkText::FromNotAboveTo) {
        m_start[i]->setFocus();
        MsgBox(set.error().message(), vbInformation, title);
    } else {
        m_finish[i]->setFocus();
        MsgBox(set.error().message(), vbCritical, title);
    }
}

void UserDefinedCriterionForm::setRelation(CriterionRelation relation)
{
    m_criterion.relation = relation;
    // The second condition is shown only for AND or OR.
    m_second->setVisible(relation != CriterionRelation::None);
    compose();
}

void UserDefinedCriterionForm::compose()
{
    m_description->setText(m_criterion.description());
}

// Returns false when a typed value still does not take; with relation None only condition 0 is
// checked, and a condition with no field is skipped.
bool UserDefinedCriterionForm::takeTypedValues()
{
    const int used = m_criterion.relation == CriterionRelation::None ? 1 : 2;
    for (int i = 0; i < used; ++i) {
        Condition& c = condition(i);
        if (c.field.isEmpty())
            continue;
        // A start box whose text differs from the condition's stored text was never left, so it is
        // checked now; if the texts still differ afterwards, finish stops.
        if (!c.complete || m_start[i]->text() != c.startText) {
            leaveStart(i);
            if (m_start[i]->text() != c.startText)
                return false;
        }
        // For Between the end box is checked the same way, and a condition still incomplete
        // afterwards stops finish.
        if (c.op == CriterionOperator::Between && (!c.complete || m_finish[i]->text() != c.endText)) {
            leaveFinish(i);
            if (!c.complete)
                return false;
        }
    }
    return true;
}

void UserDefinedCriterionForm::finish(bool accepted)
{
    // OK pressed straight from a box: its value counts as if the box had been left first.
    if (accepted && !takeTypedValues())
        return;
    // Set before the criterion is handed back and the dialog closes, so the focus-out handlers
    // stop checking values.
    m_finishing = true;
    if (m_returnForm) {
        // Cancel and an empty criterion both hand back an empty description and no criterion.
        if (accepted && !m_criterion.isEmpty())
            m_returnForm->receiveCriterion(m_criterion.description(), m_criterion);
        else
            m_returnForm->receiveCriterion(QString(), std::nullopt);
    }
    Db::close(Connection);
    if (accepted)
        accept();
    else
        reject();
}
