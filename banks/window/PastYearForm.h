#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The past-year files dialog: the closed year and the folder holding its copies of the data
// files. It proposes the year before the fiscal year and that year's folder in the data folder.
// After OK both boxes hold the accepted texts; after Cancel or Esc both are empty.
class PastYearForm : public QDialog {
    Q_OBJECT

public:
    explicit PastYearForm(QWidget* parent = nullptr);

    // The window the dialog is opened from; F1 in the dialog opens that window's help topic.
    void SetPastYear(QWidget* ReturnForm);
    // The year check: 749 "Invalid Year." for a year outside 1000 to 3000 or no number.
    bool CheckYear();

    QString pastYear() const;
    QString pastDir() const;

    // The commands of the buttons and keys.
    void acceptYear();
    void cancelYear();
    void browse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_returnForm = nullptr;
    QLineEdit* m_pastYear = nullptr;
    QLineEdit* m_pastDir = nullptr;
    bool FolderBrowsed = false;
};
