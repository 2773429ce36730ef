/*
 * Shows a small modal calculator placed below a figure box and writes its result back into that
 * box. OpenForm creates the dialog, places it, and seeds the CalculatorEngine from the figure in
 * the box. Each key click or typed character goes through digitKey, operationKey or memoryKey to
 * the engine, and showResult then shows any message and refreshes the display and memory labels.
 * Exit, Escape and closing all end in ExitButton_Click, which writes the result back only if keys
 * were pressed.
 */
#include "shell/frmCalculator.h"

#include "platform/BoxBehaviour.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "shell/DialogControls.h"
#include "startup/CommonRoutines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor DarkTeal(0, 64, 64);
const int HelpContext = 1012;

void colour(QWidget* w, const QColor& back, const QColor& text)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    w->setPalette(p);
    // The background is filled only when it is opaque. The transparent "Memory" caption therefore
    // lets the memory label beneath it show through.
    w->setAutoFillBackground(back.alpha() > 0);
}

} // namespace

frmCalculator* frmCalculator::OpenForm(QWidget* ParentForm, QLineEdit* txt, int Y, int X, QWidget* TabForm,
                                       QWidget* FrameForm)
{
    auto* form = new frmCalculator(ParentForm, txt);
    placeBelowBox(form, ParentForm, txt, Y, X, TabForm, FrameForm);
    // The figure of the box the user sees (not the main window's hidden one) is where the
    // calculator starts.
    if (txt && txt->isVisible()) {
        // A text that does not parse as a Currency leaves the engine at its initial state, and the
        // display keeps "0".
        if (const std::optional<Currency> figure = Currency::parse(txt->text())) {
            form->m_engine.start(*figure);
            form->showResult(std::nullopt);
        }
    }
    return form;
}

frmCalculator::frmCalculator(QWidget* parent, QLineEdit* target)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_targetBox(target)
{
    setObjectName("frmCalculator");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);
    setHelpContext(this, HelpContext);
    colour(this, DarkTeal, Qt::white);
    fixSizeTwips(this, 2550, 3015);
    createControls();
    connectSignals();
    LocalizeForm(this);
    // The keys are shrunk after LocalizeForm has run, so their sizes are worked out from the
    // captions as localized.
    for (ClickPanel* key : findChildren<ClickPanel*>())
        shrinkToFit(key);
    CenterForm(this);
}

ClickPanel* frmCalculator::createKey(const QString& name, const QString& caption, double left, double top,
                                     double height)
{
    auto* key = new ClickPanel(caption, this);
    key->setObjectName(name);
    key->setAutoFillBackground(true);
    placeTwips(key, left, top, 345, height);
    // The key looks sunken only while it is held down, and clicked fires separately.
    connect(key, &ClickPanel::pressed, key, [key] { key->setSunken(true); });
    connect(key, &ClickPanel::released, key, [key] { key->setSunken(false); });
    return key;
}

void frmCalculator::createControls()
{
    QFont display = font();
    display.setPointSizeF(9.75);

    m_lblRegistry = new QLabel("0", this);
    m_lblRegistry->setObjectName("lblRegistry");
    m_lblRegistry->setFont(display);
    m_lblRegistry->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblRegistry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colour(m_lblRegistry, Qt::white, Qt::black);
    placeTwips(m_lblRegistry, 210, 120, 2175, 315);

    m_lblMemory = new QLabel("0", this);
    m_lblMemory->setObjectName("lblMemory");
    m_lblMemory->setFont(display);
    m_lblMemory->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblMemory->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    colour(m_lblMemory, QColor(0, 128, 128), Qt::white);
    placeTwips(m_lblMemory, 210, 420, 2175, 315);
    // The memory label and its caption stay hidden until showResult finds that the engine reports
    // memoryShown.
    m_lblMemory->hide();

    m_lblMem = new QLabel("Memory", this);
    m_lblMem->setObjectName("lblMem");
    colour(m_lblMem, Qt::transparent, QColor(0, 192, 192));
    placeTwips(m_lblMem, 300, 540, 615, 195);
    m_lblMem->hide();
    // The caption (tops 540 to 735) lies inside the memory label's area (420 to 735), so it is
    // raised to stay visible above that label.
    m_lblMem->raise();

    const char* memoryCaptions[4] = {"MC", "MR", "M+", "M-"};
    for (int i = 0; i < 4; ++i)
        m_keyM << createKey(QString("keyM(%1)").arg(i), memoryCaptions[i], 180, 840 + 420 * i);

    // Digit keys by their place on the keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 and the decimal point.
    struct Place {
        double left, top;
    };
    // The array is indexed by the digit value, so index 7 is placed at (720, 840), top left, and
    // index 10 is the decimal point beside 0 on the bottom row.
    const Place digitPlaces[11] = {{720, 2100}, {720, 1680},  {1140, 1680}, {1560, 1680},
                                   {720, 1260}, {1140, 1260}, {1560, 1260}, {720, 840},
                                   {1140, 840}, {1560, 840},  {1140, 2100}};
    for (int i = 0; i < 11; ++i) {
        // Index 10 is captioned with a middle dot, and digitKey sends that index to pressDecimal.
        const QString caption = i == 10 ? QString(QChar(0x00B7)) : QString::number(i);
        m_keyN << createKey(QString("keyN(%1)").arg(i), caption, digitPlaces[i].left, digitPlaces[i].top,
                            i == 1 ? 315 : 345);
    }

    const Place operationPlaces[8] = {{1560, 2100}, {2040, 840},  {2040, 1260}, {2040, 1680},
                                      {2040, 2100}, {2040, 2520}, {1560, 2520}, {1140, 2520}};
    for (int i = 0; i < 8; ++i)
        m_keyO << createKey(QString("keyO(%1)").arg(i),
                            CalculatorEngine::caption(CalculatorEngine::Operation(i)),
                            operationPlaces[i].left, operationPlaces[i].top);

    m_exitButton = createKey("ExitButton", "Exit", 180, 2520);
    m_helpButton = createKey("HelpButton", "?", 720, 2520);
}

void frmCalculator::connectSignals()
{
    for (int i = 0; i < m_keyM.size(); ++i)
        connect(m_keyM[i], &ClickPanel::clicked, this, [this, i] { memoryKey(i); });
    for (int i = 0; i < m_keyN.size(); ++i)
        connect(m_keyN[i], &ClickPanel::clicked, this, [this, i] { digitKey(i); });
    for (int i = 0; i < m_keyO.size(); ++i)
        connect(m_keyO[i], &ClickPanel::clicked, this, [this, i] { operationKey(i); });
    connect(m_exitButton, &ClickPanel::clicked, this, &frmCalculator::ExitButton_Click);
    connect(m_helpButton, &ClickPanel::clicked, this, [] { ShowHelp(HelpContext); });
}

void frmCalculator::showResult(const std::optional<QString>& message)
{
    // Any message is shown before the display is refreshed, and the display is refreshed in either
    // case.
    if (message)
        MsgBox(*message, vbCritical, LoadResString(173));
    m_lblRegistry->setText(m_engine.display());
    m_lblMemory->setText(m_engine.memoryDisplay());
    m_lblMemory->setVisible(m_engine.memoryShown());
    m_lblMem->setVisible(m_engine.memoryShown());
}

void frmCalculator::digitKey(int index)
{
    showResult(index == 10 ? m_engine.pressDecimal() : m_engine.pressDigit(index));
}

void frmCalculator::operationKey(int index)
{
    showResult(m_engine.pressOperation(CalculatorEngine::Operation(index)));
}

void frmCalculator::memoryKey(int index)
{
    showResult(m_engine.pressMemory(CalculatorEngine::MemoryKey(index)));
}

void frmCalculator::ExitButton_Click()
{
    // The target is copied to a guarded local pointer before done(Accepted), which can lead to the
    // dialog being deleted (WA_DeleteOnClose). The pointer reads null if the box itself has been
    // destroyed.
    const QPointer<QLineEdit> target = m_targetBox;
    // With nothing calculated the box is left as it was.
    const bool keyed = m_engine.keyed();
    const QString shown = m_engine.exit();
    if (target && keyed)
        BoxBehaviour::setChosenText(target, shown);
    m_lblRegistry->clear();
    done(Accepted);
    // Focus goes back to the box only while it is visible, just as OpenForm seeds only from a
    // visible box.
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}

void frmCalculator::reject()
{
    // Closing the dialog by any route goes through Exit, so the result is handled in one place.
    ExitButton_Click();
}

void frmCalculator::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        ExitButton_Click();
        return;
    }
    // Return and Enter act as '='. An event that does not carry exactly one character gives a null
    // QChar.
    const QChar typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                            ? QChar('=')
                            : (event->text().size() == 1 ? event->text()[0] : QChar());
    const auto key = calculatorKeyFor(typed);
    // Characters with no calculator key are ignored and are not passed on to the dialog.
    if (!key)
        return;
    switch (key->kind) {
    case CalculatorKey::Digit:
        digitKey(key->index);
        break;
    case CalculatorKey::Decimal:
        // The decimal point is key index 10 of m_keyN, matching the keypad layout.
        digitKey(10);
        break;
    case CalculatorKey::Operation:
        operationKey(key->index);
        break;
    }
}
