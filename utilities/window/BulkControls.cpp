#include "utilities/window/BulkControls.h"

#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/OpenList.h"
#include "platform/PickerCombo.h"
#include "platform/WriteAccess.h"
#include "resources/StringTable.h"
#include "startup/Globals.h"
#include "utilities/BulkMessages.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace BulkControls {

namespace {

class FocusWatch : public QObject {
public:
    FocusWatch(QWidget* control, std::function<void(bool)> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }
    // The handler runs once the focus has settled, so that a message it shows (which gives the
    // focus back to the window when it closes) never runs inside the change of focus itself.
    // A list's own drop-down taking the focus and handing it back is no change of focus: the
    // focus comes back before the choice made there acts, and a handler run after it would undo
    // that choice (a table list filled by the file chosen, emptied again).
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
                return false;
            const bool gained = event->type() == QEvent::FocusIn;
            QTimer::singleShot(0, this, [this, gained] { m_handler(gained); });
        }
        return false;
    }

private:
    std::function<void(bool)> m_handler;
};

} // namespace

QComboBox* list(QWidget* parent, const QString& name)
{
    auto* combo = new PickerCombo(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

QComboBox* fileList(QWidget* parent, const QString& name)
{
    QComboBox* combo = list(parent, name);
    combo->addItems(dataFiles());
    combo->setCurrentIndex(-1);
    return combo;
}

QComboBox* scopeList(QWidget* parent, const QString& name)
{
    QComboBox* combo = list(parent, name);
    combo->addItems({LoadResString(BulkText::AllRecords), LoadResString(BulkText::UserDefinedQuery)});
    combo->setCurrentIndex(-1);
    return combo;
}

QLabel* label(QWidget* parent, const QString& name, int tag, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    if (tag)
        l->setProperty("Tag", QString::number(tag));
    return l;
}

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool listKey(QComboBox* list, QKeyEvent* key, const std::function<void()>& act)
{
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        if (key->modifiers() & Qt::AltModifier)
            return false;
        // The list moves without acting; its change signal still tells who depends on its text.
        const int next = list->currentIndex() + (key->key() == Qt::Key_Up ? -1 : 1);
        if (next >= 0 && next < list->count())
            list->setCurrentIndex(next);
        return true;
    }
    if (isEnter(key)) {
        act();
        return true;
    }
    return false;
}

bool typeOver(QLineEdit* box, QKeyEvent* key)
{
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool atStart = box->cursorPosition() == 0 || box->selectedText() == box->text();
    if (!atStart)
        return false;
    box->setText(text.toUpper());
    box->setCursorPosition(box->text().size());
    return true;
}

void onFocus(QWidget* control, std::function<void(bool gained)> handler)
{
    new FocusWatch(control, std::move(handler));
}

void dropWhenEntered(QComboBox* list)
{
    // The other handlers of the same entry were queued first: this one waits for them to run.
    onFocus(list, [list](bool gained) {
        if (gained)
            QTimer::singleShot(0, list, [list] {
                if (list->hasFocus())
                    OpenList::dropDown(list);
            });
    });
}

} // namespace BulkControls

namespace BulkControls {

bool administratorMay(const QString& command)
{
    auto may = WriteAccess::requireAdministrator(command);
    if (may)
        may = WriteAccess::require();
    if (!may && !may.error().message().isEmpty())
        MsgBox(may.error().message(), vbExclamation);
    return may.ok();
}

QStringList dataFiles()
{
    return {QStringLiteral("General.mdb"), QStringLiteral("Others.mdb")};
}

Result<QSqlDatabase> openDataFile(const QString& fileName, const QString& connection)
{
    return Db::open(Files::findNoCase(DataLocation, fileName), connection);
}

QString placeOf(const QString& change, const QString& table, const QString& file)
{
    const QString preposition = change == "deleted" ? "from" : change == "appended" ? "to" : "in";
    return QString("%1 %2 of %3").arg(preposition, table, file);
}

QString askCount(qint64 rows, const QString& change, const QString& place)
{
    return QString("%1 %2 will be %3 %4. Proceed?")
        .arg(rows)
        .arg(rows == 1 ? "record" : "records", change, place);
}

bool confirmCount(qint64 rows, const QString& change, const QString& place, const QString& title,
                  const QString& note)
{
    if (rows == 0) {
        MsgBox(QString("No record matches: nothing is %1.").arg(change), vbInformation, title);
        return false;
    }
    const QString ask = askCount(rows, change, place);
    const QString question = note.isEmpty() ? ask : note + "\n\n" + ask;
    return MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

QString toldCount(qint64 rows, const QString& change)
{
    return QString("%1 %2 %3.").arg(rows).arg(rows == 1 ? "record" : "records", change);
}

} // namespace BulkControls
