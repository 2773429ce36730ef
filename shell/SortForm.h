#pragma once

#include "platform/Result.h"
#include "shell/SortFields.h"

#include <QDialog>
#include <QVector>
#include <optional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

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
// A sort that ends with no option set (Cancel, Esc, OK without a choice) leaves the dialog
// loaded and hidden: the next OpenForm finds it with its order choice unchanged.
class SortForm : public QDialog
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

public slots:
    // Cancel, Esc and the title bar's close button: every sort option is cleared, so the
    // caller finds the dialog cancelled.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SortForm(QWidget* parent);
    void createControls();
    void connectSignals();

    void listFields();
    void lstFieldsClick();

    int m_numFile = 0;
    QString m_table;
    QString m_databaseFile;
    bool m_ignoreClick = false;
    bool m_filling = false;
    bool m_selectionChangedByPress = false;

    QPushButton* m_acceptButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QGroupBox* m_frame3D1 = nullptr;
    QGroupBox* m_ssFrame1 = nullptr;
    QVector<QRadioButton*> m_optionSort;
    QVector<QRadioButton*> m_optionOrder;
    QListWidget* m_lstFields = nullptr;
};
