#include "utilities/window/frmMassAppend.h"

#include "platform/Database.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "resources/StringTable.h"
#include "startup/CUI.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"
#include "startup/KeyPreview.h"
#include "utilities/BulkMessages.h"
#include "utilities/BulkStatements.h"
#include "utilities/window/LocateFile.h"
#include "utilities/window/UserDefinedCriterionForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString SourceConnection = QStringLiteral("frmMassAppendSource");
const QString TargetConnection = QStringLiteral("frmMassAppend");
constexpr int HelpContext = 1014;

QString title()
{
    return LoadResString(BulkText::AppendRecords);
}

} // namespace

frmMassAppend::frmMassAppend(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMassAppend");
    setHelpContext(this, HelpContext);
    setWindowTitle("Append Records");
    setModal(true);
    createControls();
    connectSignals();
    installKeyPreview(this, [this](QWidget* target, QKeyEvent* key) { return keyPressed(target, key); });
    resize(twipsToPixels(6300), twipsToPixels(4200));
    if (parent)
        move(parent->geometry().center() - rect().center());
}

frmMassAppend::~frmMassAppend()
{
    Db::close(SourceConnection);
    Db::close(TargetConnection);
}

void frmMassAppend::createControls()
{
    auto* source = new QGroupBox("From:", this);
    source->setObjectName("SSPanel1");
    m_path = new QLineEdit(source);
    m_path->setObjectName("Text1");
    // Room for the whole path of a data file.
    m_path->setMinimumWidth(m_path->fontMetrics().averageCharWidth() * 48);
    m_browse = new QPushButton("...", source);
    m_browse->setObjectName("BrowseButton");
    m_browse->setAutoDefault(false);
    m_browse->hide();
    m_sourceTables = BulkControls::list(source, "Combo(2)");
    m_scope = BulkControls::scopeList(source, "Combo(3)");
    auto* sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(BulkControls::label(source, "Label1", 0, "File:"), 0, 0);
    sourceGrid->addWidget(m_path, 0, 1);
    sourceGrid->addWidget(m_browse, 0, 2);
    sourceGrid->addWidget(BulkControls::label(source, "Label2", 0, "Table:"), 1, 0);
    sourceGrid->addWidget(m_sourceTables, 1, 1, 1, 2);
    sourceGrid->addWidget(BulkControls::label(source, "Label3", 0, "Scope:"), 2, 0);
    sourceGrid->addWidget(m_scope, 2, 1, 1, 2);

    auto* target = new QGroupBox("To:", this);
    target->setObjectName("Source");
    m_targetFiles = BulkControls::fileList(target, "Combo(4)");
    m_targetTables = BulkControls::list(target, "Combo(5)");
    auto* targetGrid = new QGridLayout(target);
    targetGrid->addWidget(BulkControls::label(target, "Label4", 0, "File:"), 0, 0);
    targetGrid->addWidget(m_targetFiles, 0, 1);
    targetGrid->addWidget(BulkControls::label(target, "Label5", 0, "Table:"), 1, 0);
    targetGrid->addWidget(m_targetTables, 1, 1);

    auto* frame = new QGroupBox("Records to Append", this);
    frame->setObjectName("Frame1");
    auto* frameLayout = new QVBoxLayout(frame);
    m_lblSQL = BulkControls::label(frame, "lblSQL", 0);
    m_lblSQL->setWordWrap(true);
    frameLayout->addWidget(m_lblSQL);

    m_ok = new QPushButton("&Accept", this);
    m_ok->setObjectName("AcceptButton");
    m_help = new QPushButton("&Help", this);
    m_help->setObjectName("HelpButton");
    m_cancel = new QPushButton("E&xit", this);
    m_cancel->setObjectName("CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {m_ok, m_help, m_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* panels = new QHBoxLayout;
    panels->addWidget(source, 3);
    panels->addWidget(target, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addWidget(frame);
    layout->addLayout(buttons);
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
    for (QComboBox* list : {m_sourceTables, m_scope, m_targetFiles, m_targetTables}) {
        BulkControls::onFocus(list, [this, list](bool gained) {
            if (!gained)
                return;
            m_browse->hide();
            if (list == m_sourceTables)
                enterSourceTables();
            else if (list == m_scope && m_sourceTables->currentText().isEmpty()) {
                m_sourceTables->setFocus();
                MsgBox(LoadResString(BulkText::ChooseTableFirst), vbExclamation);
            } else if (list == m_targetFiles)
                enterTargetFile();
            else if (list == m_targetTables)
                enterTargetTables();
        });
    }
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_sourceTables, &QComboBox::activated, this, [this] { chooseSourceTable(); });
    connect(m_scope, &QComboBox::activated, this, [this] { chooseScope(); });
    connect(m_targetFiles, &QComboBox::activated, this, [this] { m_targetTables->setFocus(); });
    connect(m_targetTables, &QComboBox::activated, this, [this] { m_ok->setFocus(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { acceptAppend(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(HelpContext); });
}

bool frmMassAppend::keyPressed(QWidget* target, QKeyEvent* key)
{
    if (target->window() != window())
        return false; // a dialog opened from this one has keys of its own
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (target == m_path && BulkControls::isEnter(key)) {
        m_sourceTables->setFocus();
        return true;
    }
    if (target == m_sourceTables)
        return BulkControls::listKey(m_sourceTables, key, [this] { chooseSourceTable(); });
    if (target == m_scope)
        return BulkControls::listKey(m_scope, key, [this] { chooseScope(); });
    if (target == m_targetFiles)
        return BulkControls::listKey(m_targetFiles, key, [this] { m_targetTables->setFocus(); });
    if (target == m_targetTables)
        return BulkControls::listKey(m_targetTables, key, [this] { m_ok->setFocus(); });
    return false;
}

QString frmMassAppend::sourcePath() const
{
    return m_path->text().trimmed();
}

QString frmMassAppend::sourceFileName() const
{
    return QFileInfo(sourcePath()).fileName();
}

void frmMassAppend::browse()
{
    const QString chosen = locateFile(this, "*.mdb", "File", QFileInfo(sourcePath()).absolutePath());
    m_path->setText(chosen);
    m_sourceTables->setFocus();
}

bool frmMassAppend::enterSourceTables()
{
    const QString path = sourcePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        m_path->setFocus();
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbExclamation);
        return false;
    }
    if (!path.right(3).toUpper().endsWith("MDB")) {
        m_path->clear();
        m_path->setFocus();
        MsgBox(path + " is not an Tolvane database file.", vbOKOnly);
        return false;
    }
    if (auto allowed = BulkStatements::checkAppendSource(path); !allowed) {
        m_path->clear();
        m_path->setFocus();
        MsgBox(allowed.error().message(), vbExclamation);
        return false;
    }
    auto db = Db::open(path, SourceConnection, Db::Access::ReadOnly);
    if (!db) {
        m_path->setFocus();
        MsgBox(db.error().message(), vbCritical);
        return false;
    }
    const QString current = m_sourceTables->currentText();
    m_sourceTables->clear();
    m_sourceTables->addItems(BulkStatements::appendTables(*db));
    m_sourceTables->setCurrentIndex(m_sourceTables->findText(current));
    return true;
}

void frmMassAppend::chooseSourceTable()
{
    const QString table = m_sourceTables->currentText();
    if (table.isEmpty())
        return;
    if (table != m_rememberedTable) {
        m_rememberedTable = table;
        m_appended = false;
    }
    m_sqlUDF.reset();
    m_lblSQL->clear();
    m_scope->setCurrentIndex(-1);
    m_scope->setFocus();
}

void frmMassAppend::chooseScope()
{
    if (m_scope->currentIndex() < 0)
        return;
    if (m_scope->currentIndex() == 0) {
        m_lblSQL->setText(LoadResString(BulkText::AppendAllFrom) + m_sourceTables->currentText() + ".");
        m_sqlUDF.reset();
    } else {
        UserDefinedCriterionForm builder(this);
        if (builder.OpenForm(QFileInfo(sourcePath()).absolutePath(), m_sourceTables->currentText(),
                             sourceFileName(), this))
            builder.exec();
    }
    m_targetFiles->setFocus();
}

void frmMassAppend::receiveCriterion(const QString& description, const std::optional<Criterion>& criterion)
{
    m_lblSQL->setText(description);
    m_sqlUDF = criterion;
}

void frmMassAppend::enterTargetFile()
{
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
    auto db = BulkControls::openDataFile(m_targetFiles->currentText(), TargetConnection);
    if (!db) {
        MsgBox(db.error().message(), vbCritical);
        return false;
    }
    const QString current = m_targetTables->currentText();
    m_targetTables->clear();
    m_targetTables->addItems(BulkStatements::appendTables(*db));
    const int same =
        m_targetTables->findText(current.isEmpty() ? m_rememberedTable : current, Qt::MatchFixedString);
    m_targetTables->setCurrentIndex(same);
    return true;
}

void frmMassAppend::acceptAppend()
{
    if (m_appended) {
        MsgBox(LoadResString(BulkText::AlreadyAppended) + m_targetTables->currentText(), vbInformation);
        return;
    }
    if (!QFileInfo(sourcePath()).isFile() || m_targetFiles->currentIndex() < 0) {
        MsgBox(LoadResString(BulkText::ChooseFileFirst), vbExclamation, title());
        return;
    }
    if (m_sourceTables->currentIndex() < 0 || m_targetTables->currentIndex() < 0) {
        MsgBox(LoadResString(BulkText::ChooseTableFirst), vbExclamation, title());
        return;
    }
    if (m_scope->currentIndex() < 0 || (m_scope->currentIndex() == 1 && !m_sqlUDF)) {
        MsgBox(LoadResString(BulkText::SpecifyScopeFirst), vbInformation, title());
        return;
    }
    if (!BulkControls::administratorMay("Add Records"))
        return;
    const BulkStatements::Scope scope = m_scope->currentIndex() == 1 ? m_sqlUDF : std::nullopt;
    const QString source = m_sourceTables->currentText();
    const QString target = m_targetTables->currentText();
    auto rows = BulkStatements::countSource(sourcePath(), source, scope, m_targetFiles->currentText());
    if (!rows) {
        MsgBox(rows.error().message(), vbCritical);
        return;
    }
    // The source's fields that the target lacks are named before anything is appended.
    auto leftOut = BulkStatements::leftOutColumns(QSqlDatabase::database(TargetConnection, false), target,
                                                  sourcePath(), source);
    if (!leftOut) {
        MsgBox(leftOut.error().message(), vbCritical);
        return;
    }
    QString note;
    if (!leftOut->isEmpty())
        note = leftOut->size() == 1
                   ? QString("The field %1 of %2 is not in %3 and is left out.").arg(leftOut->first(), source, target)
                   : QString("The fields %1 of %2 are not in %3 and are left out.")
                         .arg(leftOut->join(", "), source, target);
    if (!BulkControls::confirmCount(*rows, "appended", title(), note))
        return;
    Db::close(SourceConnection);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto appended = BulkStatements::appendRows(QSqlDatabase::database(TargetConnection, false), target,
                                               sourcePath(), source, scope);
    QApplication::restoreOverrideCursor();
    if (!appended) {
        MsgBox(appended.error().message(), vbCritical);
        return;
    }
    MsgBox(LoadResString(BulkText::RecordsAppended) + QChar(13)
               + BulkControls::toldCount(*appended, "appended"),
           vbInformation);
    m_appended = true;
}
