#pragma once

#include "utilities/window/BulkDialogFrame.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Bulk append: copies the rows of a table of any database file the user names (all of them, or
// those a criterion of the query builder selects) into a table of General.mdb or Others.mdb,
// column by column of the same name. The source is attached read-only; the dialog asks with the
// number of rows first, appends them in one transaction, tells how many, and refuses to append
// the same selection twice.
class frmMassAppend : public BulkDialogFrame {
    Q_OBJECT

public:
    explicit frmMassAppend(QWidget* parent = nullptr);

private:
    QLayout* createControls();
    void connectSignals();
    bool boxKey(QWidget* target, QKeyEvent* key) override;
    void browse();
    bool enterSourceTables();
    void chooseSourceTable();
    void chooseScope();
    void enterTargetFile();
    bool enterTargetTables();
    QString scopeSubject() const override;
    void acceptChange() override;
    QString sourcePath() const;
    QString sourceFileName() const;

    QLineEdit* m_path = nullptr;
    QPushButton* m_browse = nullptr;
    QComboBox* m_sourceTables = nullptr;
    QComboBox* m_targetFiles = nullptr;
    QComboBox* m_targetTables = nullptr;

    QString m_rememberedTable;
    bool m_appended = false;
};
