#pragma once

#include "shell/CalculatorEngine.h"

#include <QDialog>
#include <QPointer>
#include <QVector>

class ClickPanel;
class QLabel;
class QLineEdit;

// The four-function calculator that amount boxes and the Tools menu share. It starts from the
// figure of the box it is opened on, computes in Currency with the mouse or the keyboard, and
// Exit (or Esc) writes the display's text, exactly as shown, into the target box and closes it.
// Closed before any key was pressed, it leaves the box as it was.
//
// Use: `frmCalculator::OpenForm(...)` makes a fresh calculator placed below the target box;
// `exec()` shows it modally. It releases itself when it closes.
class frmCalculator : public QDialog {
    Q_OBJECT

public:
    static frmCalculator* OpenForm(QWidget* ParentForm, QLineEdit* txt, int Y, int X,
                                   QWidget* TabForm = nullptr, QWidget* FrameForm = nullptr);

    const CalculatorEngine& engine() const { return m_engine; }

public slots:
    // Every way of closing is Exit.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmCalculator(QWidget* parent, QLineEdit* target);
    void createControls();
    ClickPanel* createKey(const QString& name, const QString& caption, double left, double top,
                          double height = 345);
    void connectSignals();

    void digitKey(int index);
    void operationKey(int index);
    void memoryKey(int index);
    void ExitButton_Click();
    void showResult(const std::optional<QString>& message);

    CalculatorEngine m_engine;
    QPointer<QLineEdit> m_targetBox;

    QLabel* m_lblRegistry = nullptr;
    QLabel* m_lblMemory = nullptr;
    QLabel* m_lblMem = nullptr;
    QVector<ClickPanel*> m_keyM;
    QVector<ClickPanel*> m_keyN;
    QVector<ClickPanel*> m_keyO;
    ClickPanel* m_exitButton = nullptr;
    ClickPanel* m_helpButton = nullptr;
};
