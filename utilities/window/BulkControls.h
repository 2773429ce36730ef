#pragma once

#include "platform/Result.h"
#include "utilities/Criterion.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// What the bulk dialogs and the query builder share: their lists, keys and focus handling.
namespace BulkControls {

// A drop-down list that takes no typed text, named `name`.
QComboBox* list(QWidget* parent, const QString& name);
// Such a list of the data files a bulk tool works on, none chosen.
QComboBox* fileList(QWidget* parent, const QString& name);
// Such a list of the scopes of a bulk change (all records, a user-defined query), none chosen.
QComboBox* scopeList(QWidget* parent, const QString& name);
QLabel* label(QWidget* parent, const QString& name, int tag, const QString& text = {});

// The keys of a list: Up and Down move through it without acting, Enter acts on the current
// entry. True when the key was used.
bool listKey(QComboBox* list, QKeyEvent* key, const std::function<void()>& act);

// A box that holds a proposed value: a key typed with the caret at its start (or the whole text
// selected) empties it first and arrives upper-cased. True when the key was used.
bool typeOver(QLineEdit* box, QKeyEvent* key);

// Calls `handler` when `control` has got (true) or lost (false) the focus, once the change of
// focus is over.
void onFocus(QWidget* control, std::function<void(bool gained)> handler);
// Drops the list of `list` when it gets the focus, after the dialog's own rules on entering it
// (a refusal that sends the focus back leaves it closed).
void dropWhenEntered(QComboBox* list);

bool isEnter(const QKeyEvent* key);

} // namespace BulkControls

// A window that opens the query builder: it receives the description and the criterion on OK,
// and an empty text and no criterion on Cancel.
class CriterionHolder {
public:
    virtual ~CriterionHolder() = default;
    virtual void receiveCriterion(const QString& description, const std::optional<Criterion>& criterion) = 0;
};

namespace BulkControls {

// Whether the user may run the administrative command `command`; shows the refusal when not.
bool administratorMay(const QString& command);

// The data files a bulk tool works on, and the opening of one from the data folder.
QStringList dataFiles();
Result<QSqlDatabase> openDataFile(const QString& fileName, const QString& connection);

// "from Chart of General.mdb", "in Vendors of Others.mdb", "to Vendors of Others.mdb": the table
// and file a change of the kind `change` ("deleted", "changed", "appended") acts on.
QString placeOf(const QString& change, const QString& table, const QString& file);
// "3 records will be changed in Vendors of Others.mdb. Proceed?" and "3 records changed.": the
// count asked before a bulk change, with the place it acts on, and the count reported after it.
QString askCount(qint64 rows, const QString& change, const QString& place);
QString toldCount(qint64 rows, const QString& change);
// Asks the count before a bulk change, after `note` when there is one; with no row to change it
// says so and asks nothing. True when the user chose Yes.
bool confirmCount(qint64 rows, const QString& change, const QString& place, const QString& title,
                  const QString& note = {});

} // namespace BulkControls
