#pragma once

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QPushButton;

// The repair dialog: one database file of the data folder chosen and compacted in place.
// Modeless; it deletes itself when it closes.
class FixData : public QDialog {
    Q_OBJECT

public:
    explicit FixData(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_listEntered = false;
    void createControls();
    void connectSignals();
    bool keyPressed(QWidget* target, QKeyEvent* key);
    void proceed();

    QComboBox* m_files = nullptr;
    QPushButton* m_proceed = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_cancel = nullptr;
};
