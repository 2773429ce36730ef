#pragma once

#include "utilities/window/BulkControls.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// Bulk delete: every row of one table of General.mdb or Others.mdb, or the rows a criterion of
// the query builder selects. It asks with the number of rows first, deletes them in one
// transaction and tells how many went.
class MassDeleteForm : public QDialog, public CriterionHolder {
    Q_OBJECT

public:
    explicit MassDeleteForm(QWidget* parent = nullptr);
    ~MassDeleteForm() override;

    void receiveCriterion(const QString& description, const std::optional<Criterion>& criterion) override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void chooseFile();
    void chooseTable();
    void chooseScope();
    void acceptDelete();

    QComboBox* m_files = nullptr;
    QComboBox* m_tables = nullptr;
    QComboBox* m_scope = nullptr;
    QLabel* m_lblSQL = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    // The criterion the builder handed back: none for no criterion.
    std::optional<Criterion> m_sqlUDF;
};
