#pragma once

#include "platform/Result.h"
#include "shell/SortDialog.h"
#include "shell/SortFields.h"

#include <optional>

class QListWidget;

// The dialog in which the user picks the field a record list is ordered by (the name field, a
// second fixed field or "Other Field", one of the table's fields) and the direction.
//
// Use, as the payables and receivables windows sort:
//   auto opened = SortForm::OpenForm(1, "Vendors", OthersDbPath()); // loads or finds the dialog
//   SortForm* form = *opened;
//   form->exec();                                                    // OK or Cancel hides it
//   if (const auto choice = form->choice()) {
//       UnloadForm(form);
//       ... order the list by *choice ...
//   }
// The shared sort dialog with three sort options, the third of which lists the table's fields.
// A sort that ends with no option set (Cancel, Esc, OK without a choice) leaves the dialog
// loaded and hidden: the next OpenForm finds it with its order choice unchanged.
class SortForm : public SortDialog
{
    Q_OBJECT

public:
    // Finds the loaded dialog or loads a new one, then sets the second option's caption to
    // "Company Name", "ID" or "Invoice" for `numFile` 0, 1 or 2, remembers the table `sTable`
    // of the database file `sacFile` whose fields "Other Field" lists, and clears "Other Field".
    // A `numFile` outside 0 to 2 is an error.
    static Result<SortForm*> OpenForm(int numFile, const QString& sTable, const QString& sacFile);

    // What the caller reads once the dialog is hidden; no value when no sort option is set.
    std::optional<SortChoice> choice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SortForm(QWidget* parent);
    void connectSignals();

    void listFields();
    void lstFieldsClick();

    int m_numFile = 0;
    QString m_table;
    QString m_databaseFile;
    bool m_ignoreClick = false;
    bool m_filling = false;
    bool m_selectionChangedByPress = false;

    QListWidget* m_lstFields = nullptr;
};
