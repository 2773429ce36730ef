#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>

class ClickPanel;
class QFrame;
class QPushButton;

// The picker that puts one accented letter or other special character into a text box (a
// QLineEdit or a QPlainTextEdit) at the place its caret stood when the picker was opened.
//
// Use: `SpecialChar::OpenSpecialChar(box)` makes a fresh picker over the box's window;
// `exec()` shows it modally. It changes the box itself and releases itself when it closes.
class SpecialChar : public QDialog
{
    Q_OBJECT

public:
    static SpecialChar* OpenSpecialChar(QWidget* ReturnForm);

    // The remembered insertion position (a count of characters).
    int insertionPosition() const { return m_position; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SpecialChar(QWidget* parent);
    void createControls();
    void connectSignals();

    void rememberTarget(QWidget* target);
    void insertCharacter(const QString& character);
    void cellPressed(int index);
    void cellReleased(int index);
    void insertAndClose(const QString& character);
    void CloseButton_Click();

    QPointer<QWidget> m_target;
    int m_position = 0;

    QFrame* m_panel3D1 = nullptr;
    ClickPanel* m_chosenChar = nullptr;
    QPushButton* m_insertButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QVector<ClickPanel*> m_sc;
};
