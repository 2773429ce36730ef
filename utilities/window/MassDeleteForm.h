#pragma once

#include "utilities/window/BulkDialogFrame.h"

class QComboBox;

// Bulk delete: every row of one table of General.mdb or Others.mdb, or the rows a criterion of
// the query builder selects. It asks with the number of rows first, deletes them in one
// transaction and tells how many went.
class MassDeleteForm : public BulkDialogFrame {
    Q_OBJECT

public:
    explicit MassDeleteForm(QWidget* parent = nullptr);

private:
    QLayout* createControls();
    void connectSignals();
    void chooseScope();
    QString scopeSubject() const override;
    void acceptChange() override;

    QComboBox* m_files = nullptr;
    QComboBox* m_tables = nullptr;
};
