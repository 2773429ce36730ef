#pragma once

#include "platform/Result.h"
#include "resources/MessageNumber.h"
#include "utilities/BulkStatements.h"
#include "utilities/window/BulkControls.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QLayout;
class QPushButton;

// The frame of the bulk dialogs (delete, edit, append). It holds what they share: the modal
// dialog with its title, help and placing; Escape and the keys of its lists (Up and Down move
// without acting, Enter acts as a choice made with the mouse does); the scope of the records with
// the criterion the query builder hands back, described in the frame of the records involved;
// the Accept, Cancel and Help buttons; and the run of a change: refused to a user without the
// right, asked with the number of rows, done under the wait cursor and told with the number
// changed. A dialog is a configuration of it: its setup, its own controls above the records and
// the change its Accept makes.
class BulkDialogFrame : public QDialog, public CriterionHolder {
    Q_OBJECT

public:
    struct Setup {
        QString name = {}; // the dialog's object name
        QString title = {};
        QString tag = {}; // the string number the title is localized by; empty: none
        int helpContext = 0;
        // The connections the dialog opens, closed with it; the first is the data file's. None:
        // one named after the dialog.
        QStringList connections = {};
        // The frame that describes the records involved: its object name and caption.
        QString recordsName = {};
        QString recordsCaption = {};
        // The buttons from left to right: object name ("AcceptButton", "CancelButton",
        // "HelpButton") and caption; none: OK, Cancel and Help as the string table words them.
        QList<std::pair<QString, QString>> buttons = {};
        QSize twips = {};            // the dialog's size
        bool centerOnParent = false; // else centered on the screen
    };

    // A change the Accept button makes, once the dialog's own choices are checked.
    struct Change {
        QString command = {}; // as the refusal of a user without the right names it
        QString done = {};    // "deleted", "changed", "appended": how the count is asked and told
        QString table = {};   // the table and the data file the change acts on, named in the question
        QString file = {};
        // The title of the failures and of the count told (the question has the dialog's).
        QString reportTitle = {};
        QString toldBefore = {}; // a text before the count told; empty: none
        std::function<Result<qint64>()> count = {};
        // A text shown before the question (a failure stops the change); none: no text.
        std::function<Result<QString>()> note = {};
        std::function<void()> beforeRun = {}; // none: nothing
        std::function<Result<qint64>()> run = {};
    };

    ~BulkDialogFrame() override;

    void receiveCriterion(const QString& description, const std::optional<Criterion>& criterion) override;

protected:
    BulkDialogFrame(Setup setup, QWidget* parent);

    // Lays the dialog out: the dialog's `controls`, made before, above the frame of the records
    // and the buttons, which follow them in the tab order. Installs the keys, localizes the
    // captions, sizes and places the dialog. The dialog's constructor calls it once its
    // controls are made.
    void assemble(QLayout* controls);

    // What Accept does.
    virtual void acceptChange() = 0;
    // The keys of the dialog's other controls; true when the key was used.
    virtual bool boxKey(QWidget* target, QKeyEvent* key);

    // A list that acts by `act` on Enter and on a choice made with the mouse; it drops down when
    // entered.
    void addList(QComboBox* list, std::function<void()> act);
    // The list of the scopes (all records, a user-defined query), none chosen.
    QComboBox* scopeList(QWidget* parent, const QString& name);
    QComboBox* scope() const { return m_scope; }
    // What the scope is chosen for: the file and table the dialog acts on, as its lists show
    // them now; empty while one of them is missing.
    virtual QString scopeSubject() const = 0;
    // A change of the subject in `list` (by keys, the mouse or a refill) clears a scope chosen
    // for another subject: the scope list, the description and the criterion.
    void watchScopeSubject(QComboBox* list);
    void watchScopeSubject(QLineEdit* box);
    void scopeSubjectChanged();
    // No scope chosen, a user-defined query without the criterion it needs, or a scope chosen
    // for another subject than the one shown.
    bool scopeMissing() const;
    BulkStatements::Scope chosenScope() const;
    // Acts on the scope chosen: all records describes itself by `allRecords` and needs no
    // criterion; a user-defined query opens the query builder on `table` of the file named
    // `file` in `folder` (empty: the data folder).
    void takeScope(const QString& allRecords, const QString& folder, const QString& table,
                   const QString& file);
    void dropCriterion();

    // Fills `tables` with the tables of the data file chosen in `files`, opened on the first
    // connection, none chosen, and moves on to it; with no file chosen, says so with `noFileIcon`.
    void openChosenFile(QComboBox* files, QComboBox* tables, int noFileIcon);

    // Shows the string `number` with `icon` under the dialog's title, after giving the focus to
    // `focus` when there is one.
    void refuse(MessageNumber number, int icon, QWidget* focus = nullptr);
    // Entering `control` while `missing` holds sends the focus back to `back` with `number`.
    void requireFirst(QWidget* control, QWidget* back, std::function<bool()> missing, MessageNumber number);

    // Runs `change`; true when it was made.
    bool runChange(const Change& change);

    QString title() const { return m_setup.title; }
    QString connection() const { return m_setup.connections.value(0); }
    QLabel* records() const { return m_lblSQL; }
    QPushButton* acceptButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    bool keyPressed(QWidget* target, QKeyEvent* key);

    Setup m_setup;
    QList<std::pair<QComboBox*, std::function<void()>>> m_lists;
    QComboBox* m_scope = nullptr;
    QLabel* m_lblSQL = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // The criterion the builder handed back: none for no criterion.
    std::optional<Criterion> m_sqlUDF;
    // The subject the scope was chosen for.
    QString m_scopeFor;
    // Undone before the dialog's own parts go, so no change of its controls reaches them.
    QList<QMetaObject::Connection> m_subjectWatches;
};
