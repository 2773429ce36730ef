#pragma once

#include "utilities/FieldConversion.h"
#include "utilities/window/BulkControls.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// Bulk edit: sets one field of one table of General.mdb or Others.mdb to one new value, in every
// row or in the rows a criterion of the query builder selects. The new value is converted by
// the field's type and bound; the dialog asks with the number of rows first, changes them in
// one transaction and tells how many changed.
class MassEditForm : public QDialog, public CriterionHolder {
    Q_OBJECT

public:
    explicit MassEditForm(QWidget* parent = nullptr);
    ~MassEditForm() override;

    void receiveCriterion(const QString& description, const std::optional<Criterion>& criterion) override;

private:
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void chooseFile();
    void chooseTable();
    void chooseField();
    void chooseScope();
    bool leaveValue();
    void acceptEdit();
    void refuse(MessageNumber number, int icon, QWidget* focus);

    QComboBox* m_files = nullptr;
    QComboBox* m_tables = nullptr;
    QComboBox* m_fields = nullptr;
    QComboBox* m_scope = nullptr;
    QLineEdit* m_value = nullptr;
    QLabel* m_lblSQL = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    QList<FieldConversion::Field> m_fieldTypes;
    std::optional<Criterion> m_sqlUDF;
    bool m_closing = false;
};
