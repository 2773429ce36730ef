#include "utilities/window/MassEditForm.h"

#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/KeyPreview.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"
#include "utilities/window/UserDefinedCriterionForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Connection = QStringLiteral("MassEditForm");
constexpr int HelpContext = 1015;

QString title()
{
    return LoadResString(BulkText::EditFieldContent);
}

} // namespace

MassEditForm::MassEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("MassEditForm");
    setHelpContext(this, HelpContext);
    setProperty("Tag", "615");
    setWindowTitle(title());
    setModal(true);
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    resize(twipsToPixels(6600), twipsToPixels(3800));
    CenterForm(this);
}

MassEditForm::~MassEditForm()
{
    Db::close(Connection);
}

void MassEditForm::createControls()
{
    m_files = BulkControls::fileList(this, "Combo1");
    m_tables = BulkControls::list(this, "Combo2");
    m_fields = BulkControls::list(this, "Combo3");
    m_scope = BulkControls::scopeList(this, "Combo4");
    m_value = new QLineEdit(this);
    m_value->setObjectName("Text1");

    auto* grid = new QGridLayout;
    const int tags[] = {603, 604, 612, 528, 613};
    QWidget* controls[] = {m_files, m_tables, m_fields, m_scope, m_value};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(
            BulkControls::label(this, QString("Label%1").arg(i + 1), tags[i], LoadResString(tags[i])), 0, i);
        grid->addWidget(controls[i], 1, i);
    }

    auto* frame = new QGroupBox(LoadResString(BulkText::RecordsInvolved), this);
    frame->setObjectName("SSFrame1");
    auto* frameLayout = new QVBoxLayout(frame);
    m_lblSQL = BulkControls::label(frame, "lblSQL", 0);
    m_lblSQL->setWordWrap(true);
    frameLayout->addWidget(m_lblSQL);

    m_ok = new QPushButton(LoadResString(108), this);
    m_ok->setObjectName("AcceptButton");
    m_cancel = new QPushButton(LoadResString(233), this);
    m_cancel->setObjectName("CancelButton");
    m_help = new QPushButton(LoadResString(234), this);
    m_help->setObjectName("HelpButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {m_ok, m_cancel, m_help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void MassEditForm::refuse(MessageNumber number, int icon, QWidget* focus)
{
    if (focus)
        focus->setFocus();
    MsgBox(LoadResString(number), icon, title());
}

void MassEditForm::connectSignals()
{
    connect(m_files, &QComboBox::activated, this, [this] { chooseFile(); });
    connect(m_tables, &QComboBox::activated, this, [this] { chooseTable(); });
    connect(m_fields, &QComboBox::activated, this, [this] { chooseField(); });
    connect(m_scope, &QComboBox::activated, this, [this] { chooseScope(); });
    BulkControls::onFocus(m_files, [this](bool gained) {
        if (gained) {
            m_tables->clear();
            m_fields->clear();
        }
    });
    BulkControls::onFocus(m_tables, [this](bool gained) {
        if (gained && m_files->currentIndex() < 0)
            refuse(BulkText::ChooseFileFirst, vbExclamation, m_files);
    });
    BulkControls::onFocus(m_fields, [this](bool gained) {
        if (gained && m_tables->currentText().isEmpty())
            refuse(BulkText::ChooseTableFirst, vbExclamation, m_tables);
    });
    BulkControls::onFocus(m_scope, [this](bool gained) {
        if (gained && m_fields->currentText().isEmpty())
            refuse(BulkText::ChooseFieldFirst, vbExclamation, m_fields);
    });
    BulkControls::onFocus(m_value, [this](bool gained) {
        if (!gained) {
            if (!m_closing && QApplication::focusWidget() != m_cancel)
                leaveValue();
        } else if (m_scope->currentIndex() < 0) {
            refuse(BulkText::SpecifyScopeFirst, vbExclamation, m_scope);
        } else {
            FocusHighlighter.onGotFocus();
        }
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { acceptEdit(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_closing = true;
        reject();
    });
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
}

bool MassEditForm::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    if (key->key() == Qt::Key_Escape) {
        m_closing = true;
        reject();
        return true;
    }
    if (target == m_files)
        return BulkControls::listKey(m_files, key, [this] { chooseFile(); });
    if (target == m_tables)
        return BulkControls::listKey(m_tables, key, [this] { chooseTable(); });
    if (target == m_fields)
        return BulkControls::listKey(m_fields, key, [this] { chooseField(); });
    if (target == m_scope)
        return BulkControls::listKey(m_scope, key, [this] { chooseScope(); });
    if (target == m_value) {
        if (BulkControls::isEnter(key)) {
            acceptEdit();
            return true;
        }
        return BulkControls::typeOver(m_value, key);
    }
    return false;
}

void MassEditForm::chooseFile()
{
    if (m_files->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, vbQuestion, nullptr);
    auto db = BulkControls::openDataFile(m_files->currentText(), Connection);
    if (!db) {
        MsgBox(db.error().message(), vbCritical, title());
        return;
    }
    m_tables->clear();
    m_tables->addItems(BulkStatements::tables(*db));
    m_tables->setCurrentIndex(-1);
    m_tables->setFocus();
}

void MassEditForm::chooseTable()
{
    if (m_tables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbQuestion, nullptr);
    m_fieldTypes =
        FieldConversion::fields(QSqlDatabase::database(Connection, false), m_tables->currentText());
    QStringList names;
    for (const auto& f : m_fieldTypes)
        names << f.name;
    names.sort(Qt::CaseInsensitive);
    m_fields->clear();
    m_fields->addItems(names);
    m_fields->setCurrentIndex(-1);
    m_fields->setFocus();
}

void MassEditForm::chooseField()
{
    if (m_fields->currentIndex() < 0)
        return refuse(BulkText::ChooseFieldFirst, vbQuestion, nullptr);
    m_sqlUDF.reset();
    m_scope->setFocus();
}

void MassEditForm::chooseScope()
{
    if (m_scope->currentIndex() < 0)
        m_scope->setCurrentIndex(1); // Enter before a choice asks for a query
    if (m_scope->currentIndex() == 0) {
        m_lblSQL->setText(LoadResString(BulkText::AllRecordsDescription));
        m_sqlUDF.reset();
    } else {
        UserDefinedCriterionForm builder(this);
        if (builder.OpenForm({}, m_tables->currentText(), m_files->currentText(), this))
            builder.exec();
    }
    m_value->setFocus();
}

void MassEditForm::receiveCriterion(const QString& description, const std::optional<Criterion>& criterion)
{
    m_lblSQL->setText(description);
    m_sqlUDF = criterion;
}

bool MassEditForm::leaveValue()
{
    FocusHighlighter.onLostFocus(m_value);
    const QString typed = m_value->text();
    if (typed.isEmpty())
        return true;
    auto type = FieldConversion::FieldType::Other;
    for (const auto& f : m_fieldTypes) {
        if (f.name == m_fields->currentText())
            type = f.type;
    }
    auto value = FieldConversion::toStored(type, typed);
    if (value)
        return true;
    m_value->setFocus();
    MsgBox(value.error().message(), vbInformation, title());
    if (value.error().number == BulkText::EnterValidDate)
        m_value->setText(DateText::formatShort(QDate::currentDate()));
    m_value->selectAll();
    return false;
}

void MassEditForm::acceptEdit()
{
    if (m_files->currentIndex() < 0)
        return refuse(BulkText::ChooseFileFirst, vbInformation, m_files);
    if (m_tables->currentIndex() < 0)
        return refuse(BulkText::ChooseTableFirst, vbInformation, m_tables);
    if (m_fields->currentIndex() < 0)
        return refuse(BulkText::ChooseFieldFirst, vbInformation, m_fields);
    if (m_scope->currentIndex() < 0 || (m_scope->currentIndex() == 1 && !m_sqlUDF))
        return refuse(BulkText::SpecifyScopeFirst, vbInformation, m_scope);
    if (!leaveValue())
        return;
    if (!BulkControls::administratorMay("Edit Field Content"))
        return;
    const QSqlDatabase db = QSqlDatabase::database(Connection, false);
    const QString table = m_tables->currentText();
    const BulkStatements::Scope scope = m_scope->currentIndex() == 1 ? m_sqlUDF : std::nullopt;
    auto rows = BulkStatements::count(db, table, scope);
    if (!rows) {
        MsgBox(rows.error().message(), vbCritical, title());
        return;
    }
    if (!BulkControls::confirmCount(*rows, "changed", title()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto changed = BulkStatements::updateField(db, table, m_fields->currentText(), m_value->text(), scope);
    QApplication::restoreOverrideCursor();
    if (!changed) {
        MsgBox(changed.error().message(), vbCritical, title());
        return;
    }
    MsgBox(BulkControls::toldCount(*changed, "changed"), vbInformation, title());
    m_closing = true;
    accept();
}
