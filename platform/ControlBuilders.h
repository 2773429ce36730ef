#pragma once

#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

// Small helpers that module windows share to make their controls.
namespace ControlBuilders {

inline QString indexed(const char* name, int index)
{
    return QString("%1(%2)").arg(name).arg(index);
}

// A label whose caption is string `tag` (filled when the window is localised).
inline QLabel* label(QWidget* parent, const QString& name, int tag)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    if (tag > 0)
        l->setProperty("Tag", QString::number(tag));
    return l;
}

// The width a box needs for a text of `length` characters in the font `fm`.
inline int widthForCharacters(const QFontMetrics& fm, int length)
{
    return qMax(40, fm.averageCharWidth() * length + fm.horizontalAdvance(QLatin1Char('W')) + 12);
}

// The width a box's longest text needs in its font.
inline int widthForLength(const QLineEdit* b)
{
    return widthForCharacters(b->fontMetrics(), b->maxLength());
}

// The most characters a box shows whole however small its window: a name's. A box of longer
// texts (a remark, a description) shows that much and scrolls the rest.
inline constexpr int ShownWhole = 40;

// A box of `maxLength` characters (0: any length). A layout never stretches a box of limited
// length beyond its longest text across a large window; in a module window it never narrows it
// below that either (BoxBehaviour::keepBoxesWhole).
inline QLineEdit* box(QWidget* parent, const QString& name, int maxLength = 0)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0) {
        b->setMaxLength(maxLength);
        b->setMaximumWidth(widthForLength(b));
    }
    return b;
}

// Fixes a box's width to what its longest text needs in its font, so that a layout neither
// cuts nor stretches it across the window.
inline void fitToLength(QLineEdit* b)
{
    b->setFixedWidth(widthForLength(b));
}

// A box that shows a number of up to `digits` digits (an entry number, a check number): as wide
// as its longest value, which it shows whole, and no wider.
inline void fitToDigits(QLineEdit* b, int digits)
{
    b->setMaxLength(digits);
    fitToLength(b);
}

// The width a text of `length` capitals (a company name typed in upper case) needs in the font
// `fm`: capitals are wider than the font's average character.
inline int widthForCapitals(const QFontMetrics& fm, int length)
{
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return fm.horizontalAdvance(capitals) * length / int(capitals.size())
           + fm.horizontalAdvance(QLatin1Char('W'));
}

// Fixes the width of a box of upper-case text (a company name) to what its longest text needs.
inline void fitToUpperCase(QLineEdit* b)
{
    b->setFixedWidth(qMax(40, widthForCapitals(b->fontMetrics(), b->maxLength()) + 12));
}

// Makes a combo box of company names at least as wide as a name of `length` capitals needs, so
// that the name chosen shows whole from its first letter. The combo box counts its contents in
// widths of the letter X.
inline void fitToUpperCase(QComboBox* c, int length)
{
    const QFontMetrics fm = c->fontMetrics();
    const int x = qMax(1, fm.horizontalAdvance(QLatin1Char('X')));
    c->setMinimumContentsLength((widthForCapitals(fm, length) + x - 1) / x);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

// The width a list needs to show its longest item whole beside its vertical scroll bar, with no
// horizontal scroll bar; within reason: no more than `most` average characters of its font. A list
// read a page at a time measures the rows read so far.
inline int widthForItems(const QAbstractItemView* list, int most)
{
    const auto* view = qobject_cast<const QListView*>(list);
    const int widest = qMin(list->sizeHintForColumn(view ? view->modelColumn() : 0),
                            list->fontMetrics().averageCharWidth() * most);
    return widest + 2 * list->frameWidth()
           + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
}

// A split view keeps the widths it gave its panes when what they hold grows: widens the first
// pane to what its layout now needs, taking it from the second.
inline void widenFirstPane(QSplitter* splitter)
{
    if (splitter->count() != 2 || !splitter->widget(0)->layout())
        return;
    const int needed = splitter->widget(0)->layout()->minimumSize().width();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] < needed && sizes[0] + sizes[1] > needed) {
        sizes[1] -= needed - sizes[0];
        sizes[0] = needed;
        splitter->setSizes(sizes);
    }
}

// Never lets a layout stretch a box beyond what its longest text needs across a large window.
inline void limitToLength(QLineEdit* b)
{
    b->setMaximumWidth(widthForLength(b));
}

// The width an amount box needs: "##,###,##0.00" and a sign.
inline int widthForAmount(const QLineEdit* b)
{
    const QFontMetrics fm = b->fontMetrics();
    return fm.horizontalAdvance(QStringLiteral("-99,999,999.99")) + fm.horizontalAdvance(QLatin1Char('W'))
           + 12;
}

// Lets a layout narrow an amount box where the window is small, but never stretch it across a
// large window.
inline void limitToAmount(QLineEdit* b)
{
    b->setMaximumWidth(widthForAmount(b));
}

inline QCheckBox* checkBox(QWidget* parent, const QString& name, int tag)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(name);
    c->setProperty("Tag", QString::number(tag));
    return c;
}

inline QRadioButton* option(QWidget* parent, const QString& name, int tag)
{
    auto* o = new QRadioButton(parent);
    o->setObjectName(name);
    o->setProperty("Tag", QString::number(tag));
    return o;
}

// What the picture buttons show: the calendar beside a date box, the calculator beside an
// amount box; the same in every window.
inline const QString CalendarGlyph = QString::fromUtf8("\u25BE");
inline const QString CalculatorGlyph = QStringLiteral("=");

// The small picture button beside a date or amount box. It takes no focus: Tab goes from the box
// to the next box, and F2 or a double click in the box opens what the button opens.
inline QToolButton* pictureButton(QWidget* parent, const QString& name, const QString& glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(glyph);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A control that keeps its place in its layout while hidden, so that nothing beside it moves
// when it is shown or hidden.
inline void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// A locked box with the button-face background.
inline void lockedBox(QLineEdit* b)
{
    b->setReadOnly(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    b->setPalette(p);
}

// Whether a focus event is a move of the focus within the window. Focus lost to a list or menu
// that opens (the menu bar entered by Alt included) or to another window being activated, and
// given back when it closes or the window is activated again, is no such move: the window's rules
// on entering and leaving its controls ignore it. A module window in a window area gets the same
// for its subwindow (ModuleWindow).
inline bool focusMoved(const QEvent* event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
           && reason != Qt::MenuBarFocusReason;
}

// A label whose text is set as the data changes (the totals): a text wider than the label is
// drawn in a smaller font, so that an amount is never cut.
class ShrinkToText : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* l = static_cast<QLabel*>(watched);
            QFont font = l->parentWidget() ? l->parentWidget()->font() : l->font();
            const int room = l->contentsRect().width() - 2 * l->margin() - 2;
            while (QFontMetrics(font).horizontalAdvance(l->text()) > room && font.pointSizeF() > 6)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            if (font != l->font())
                l->setFont(font);
        }
        return false;
    }
};

// A label that shows an amount keeps the width of "##,###,##0.00" while it is empty, so that
// nothing beside it moves when an amount appears.
inline void amountLabel(QLabel* l)
{
    l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("99,999,999.99")) + 8);
}

// White text on teal, as the totals rows show; a total too wide for its label is set smaller.
inline void tealLabel(QLabel* l)
{
    amountLabel(l);
    l->installEventFilter(new ShrinkToText(l));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
}

} // namespace ControlBuilders
