#pragma once

#include "utilities/FieldConversion.h"
#include "utilities/window/BulkDialogFrame.h"

class QComboBox;
class QLineEdit;

// Bulk edit: sets one field of one table of General.mdb or Others.mdb to one new value, in every
// row or in the rows a criterion of the query builder selects. The new value is converted by
// the field's type and bound; the dialog asks with the number of rows first, changes them in
// one transaction and tells how many changed.
class MassEditForm : public BulkDialogFrame {
    Q_OBJECT

public:
    explicit MassEditForm(QWidget* parent = nullptr);

protected:
    void done(int result) override;

private:
    QLayout* createControls();
    void connectSignals();
    bool boxKey(QWidget* target, QKeyEvent* key) override;
    void chooseTable();
    void chooseScope();
    bool leaveValue();
    QString scopeSubject() const override;
    void acceptChange() override;

    QComboBox* m_files = nullptr;
    QComboBox* m_tables = nullptr;
    QComboBox* m_fields = nullptr;
    QLineEdit* m_value = nullptr;
    QList<FieldConversion::Field> m_fieldTypes;
    // Closing: the new value is no longer checked when it loses the focus.
    bool m_closing = false;
};
