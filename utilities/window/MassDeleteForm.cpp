#include "utilities/window/MassDeleteForm.h"

#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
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
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Connection = QStringLiteral("MassDeleteForm");
constexpr int HelpContext = 1016;

QString title()
{
    return LoadResString(BulkText::Delete);
}

} // namespace

MassDeleteForm::MassDeleteForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("MassDeleteForm");
    setHelpContext(this, HelpContext);
    setProperty("Tag", "293");
    setWindowTitle(title());
    setModal(true);
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    LocalizeForm(this);
    resize(twipsToPixels(5400), twipsToPixels(3600));
    CenterForm(this);
}

MassDeleteForm::~MassDeleteForm()
{
    Db::close(Connection);
}

void MassDeleteForm::createControls()
{
    m_files = BulkControls::fileList(this, "Combo1");
    m_tables = BulkControls::list(this, "Combo2");
    m_scope = BulkControls::scopeList(this, "Combo3");

    auto* grid = new QGridLayout;
    grid->addWidget(BulkControls::label(this, "Label1", 603, LoadResString(603)), 0, 0);
    grid->addWidget(BulkControls::label(this, "Label2", 604, LoadResString(604)), 0, 1);
    grid->addWidget(BulkControls::label(this, "Label3", 528, LoadResString(528)), 0, 2);
    grid->addWidget(m_files, 1, 0);
    grid->addWidget(m_tables, 1, 1);
    grid->addWidget(m_scope, 1, 2);

    auto* frame = new QGroupBox(LoadResString(BulkText::RecordsToBeDeleted), this);
    frame->setObjectName("Frame1");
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

void MassDeleteForm::connectSignals()
{
    connect(m_files, &QComboBox::activated, this, [this] { chooseFile(); });
    connect(m_tables, &QComboBox::activated, this, [this] { chooseTable(); });
    connect(m_scope, &QComboBox::activated, this, [this] { chooseScope(); });
    BulkControls::onFocus(m_files, [this](bool gained) {
        if (gained)
            m_tables->clear();
    });
    BulkControls::onFocus(m_tables, [this](bool gained) {
        if (gained && m_files->currentIndex() < 0) {
            m_files->setFocus();
            MsgBox(LoadResString(BulkText::ChooseFileFirst), vbExclamation, title());
        }
    });
    BulkControls::onFocus(m_scope, [this](bool gained) {
        if (gained && m_tables->currentText().isEmpty()) {
            m_tables->setFocus();
            MsgBox(LoadResString(BulkText::ChooseTableFirst), vbExclamation, title());
        }
    });
    connect(m_ok, &QPushButton::clicked, this, [this] { acceptDelete(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
}

bool MassDeleteForm::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (target == m_files)
        return BulkControls::listKey(m_files, key, [this] { chooseFile(); });
    if (target == m_tables)
        return BulkControls::listKey(m_tables, key, [this] { chooseTable(); });
    if (target == m_scope)
        return BulkControls::listKey(m_scope, key, [this] { chooseScope(); });
    return false;
}

void MassDeleteForm::chooseFile()
{
    if (m_files->currentIndex() < 0) {
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbInformation, title());
        return;
    }
    m_tables->clear();
    auto db = BulkControls::openDataFile(m_files->currentText(), Connection);
    if (!db) {
        MsgBox(db.error().message(), vbCritical, title());
        return;
    }
    m_tables->addItems(BulkStatements::tables(*db));
    m_tables->setCurrentIndex(-1);
    m_tables->setFocus();
}

void MassDeleteForm::chooseTable()
{
    if (m_tables->currentIndex() < 0)
        return;
    m_sqlUDF.reset();
    m_scope->setFocus();
}

void MassDeleteForm::chooseScope()
{
    if (m_scope->currentIndex() < 0)
        m_scope->setCurrentIndex(1); // Enter before a choice asks for a query
    if (m_scope->currentIndex() == 0) {
        m_lblSQL->setText(LoadResString(BulkText::RemovingAllFrom) + m_tables->currentText() + ".");
        m_sqlUDF.reset();
    } else {
        UserDefinedCriterionForm builder(this);
        if (builder.OpenForm({}, m_tables->currentText(), m_files->currentText(), this))
            builder.exec();
    }
    m_ok->setFocus();
}

void MassDeleteForm::receiveCriterion(const QString& description, const std::optional<Criterion>& criterion)
{
    m_lblSQL->setText(description);
    m_sqlUDF = criterion;
}

void MassDeleteForm::acceptDelete()
{
    if (m_files->currentIndex() < 0) {
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbExclamation, title());
        return;
    }
    if (m_tables->currentIndex() < 0) {
        MsgBox(LoadResString(BulkText::ChooseTableFirst), vbExclamation, title());
        return;
    }
    if (m_scope->currentIndex() < 0 || (m_scope->currentIndex() == 1 && !m_sqlUDF)) {
        MsgBox(LoadResString(BulkText::SpecifyScopeFirst), vbInformation, title());
        return;
    }
    if (!BulkControls::administratorMay("Delete records"))
        return;
    const QSqlDatabase db = QSqlDatabase::database(Connection, false);
    const QString table = m_tables->currentText();
    const BulkStatements::Scope scope = m_scope->currentIndex() == 1 ? m_sqlUDF : std::nullopt;
    auto rows = BulkStatements::count(db, table, scope);
    if (!rows) {
        MsgBox(rows.error().message(), vbCritical, title());
        return;
    }
    if (!BulkControls::confirmCount(*rows, "deleted", title()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto deleted = BulkStatements::deleteRows(db, table, scope);
    QApplication::restoreOverrideCursor();
    if (!deleted) {
        MsgBox(deleted.error().message(), vbCritical, title());
        return;
    }
    MsgBox(BulkControls::toldCount(*deleted, "deleted"), vbInformation, title());
    accept();
}
