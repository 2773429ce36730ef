#include "support/ui/CaptionFit.h"

#include "platform/ControlBuilders.h"
#include "platform/EntryBox.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

// The window being walked: a control is measured by the part of it that its frames show.
const QWidget* walked = nullptr;

// How wide the control shows: its width less what the frames it stands in cut off.
int shownWidth(const QWidget* w, const QWidget* window)
{
    QRect shown = w->rect();
    for (const QWidget* child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
        // What a scroll area holds is shown by scrolling to it.
        const auto* scroll = qobject_cast<const QScrollArea*>(child->parentWidget()->parentWidget());
        if (scroll && scroll->widget() == child)
            break;
        shown.translate(child->pos());
        shown &= child->parentWidget()->rect();
    }
    return shown.width();
}

int given(const QWidget* w)
{
    return walked ? shownWidth(w, walked) : w->width();
}

QString describe(const QWidget* w, const QString& text, int need, int given)
{
    return QString("%1 %2 \"%3\": needs %4 px, has %5")
        .arg(w->metaObject()->className(), w->objectName(), text)
        .arg(need)
        .arg(given);
}

int textWidth(const QFontMetrics& fm, const QString& text, bool mnemonic)
{
    return fm.size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

int pixelMetric(const QWidget* w, QStyle::PixelMetric metric)
{
    return w->style()->pixelMetric(metric, nullptr, w);
}

void checkLabel(const QLabel* label, QStringList& cut)
{
    const QString text = label->text();
    if (text.isEmpty() || (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)))
        return;
    const int frame = label->width() - label->contentsRect().width();
    if (label->wordWrap()) {
        const int need = label->heightForWidth(label->width());
        if (need > label->height())
            cut << describe(label, text, need, label->height()) + " (height)";
        return;
    }
    const int need = textWidth(label->fontMetrics(), text, label->buddy() != nullptr);
    const int shown = given(label) - frame - 2 * label->margin();
    if (need > shown)
        cut << describe(label, text, need, shown);
}

void checkButton(const QAbstractButton* button, QStringList& cut)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    const QFontMetrics fm = button->fontMetrics();
    int need = textWidth(fm, text, true);
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(button))
        need += pixelMetric(button, QStyle::PM_IndicatorWidth)
                + pixelMetric(button, QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<const QRadioButton*>(button))
        need += pixelMetric(button, QStyle::PM_ExclusiveIndicatorWidth)
                + pixelMetric(button, QStyle::PM_RadioButtonLabelSpacing);
    else if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        need += 2 * pixelMetric(button, QStyle::PM_DefaultFrameWidth);
    } else
        need += pixelMetric(button, QStyle::PM_ButtonMargin)
                + 2 * pixelMetric(button, QStyle::PM_DefaultFrameWidth);
    if (need > given(button))
        cut << describe(button, text, need, given(button));
}

void checkGroupBox(const QGroupBox* box, QStringList& cut)
{
    if (box->title().isEmpty())
        return;
    QFont font = box->font();
    const int need = textWidth(QFontMetrics(font), box->title(), true) + 2 * 8;
    if (need > given(box))
        cut << describe(box, box->title(), need, given(box));
}

void checkCombo(const QComboBox* combo, QStringList& cut)
{
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = text;
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const int need = textWidth(combo->fontMetrics(), text, false) + 4;
    if (need > field.width())
        cut << describe(combo, text, need, field.width());
}

// A control is stretched when it is more than twice as wide as it can need and at least 100
// pixels more.
bool stretched(int width, int need)
{
    return width > 2 * need && width - need >= 100;
}

// The characters a box can hold as far as its width goes: its length limit; an amount (a box
// that sets its text to the right, or takes only figures) holds "##,###,##0.00" and a sign at
// most.
int boxLength(const QLineEdit* box)
{
    if (box->maxLength() < 32767)
        return box->maxLength();
    return (box->alignment() & Qt::AlignRight) || EntryBox::numeric(box) ? 16 : 32767;
}

void checkBoxWidth(const QLineEdit* box, QStringList& cut)
{
    // A box that takes text of any length can use any width.
    const int length = boxLength(box);
    if (length >= 32767)
        return;
    const QFontMetrics fm = box->fontMetrics();
    const int need = fm.averageCharWidth() * length + fm.horizontalAdvance(QLatin1Char('W')) + 12;
    if (stretched(given(box), need))
        cut << describe(box, QString("width for %1 characters").arg(length), need, given(box))
                   + " (stretched)";
}

// A box for a short text (a number, a code) shows the whole of its longest text, digits
// included.
void checkShortBox(const QLineEdit* box, QStringList& cut)
{
    constexpr int ShortText = 12;
    if (box->maxLength() > ShortText)
        return;
    const QFontMetrics fm = box->fontMetrics();
    const int need = fm.horizontalAdvance(QString(box->maxLength(), QLatin1Char('8')))
                     + 2 * pixelMetric(box, QStyle::PM_DefaultFrameWidth) + 4;
    if (given(box) < need)
        cut << describe(box, QString("all of %1 characters").arg(box->maxLength()), need, given(box))
                   + " (too narrow)";
}

// A label with a background of its own (a total, a marker) keeps to what it shows: never a
// sliver narrower than an amount while it is empty, never a bar stretched across the window.
void checkFilledLabel(const QLabel* label, QStringList& cut)
{
    if (!label->autoFillBackground() && !label->styleSheet().contains("background"))
        return;
    const QFontMetrics fm = label->fontMetrics();
    // A label that holds no words (empty, or an amount) is waiting for an amount.
    const QString text = label->text().trimmed();
    const bool words = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    const int amount = words ? 0 : fm.horizontalAdvance("99,999.99") + 4;
    if (given(label) < amount)
        cut << describe(label, "room for an amount", amount, given(label)) + " (too narrow)";
    // A bar: a marker or caption far wider than its word.
    const int need = qMax(amount, textWidth(fm, label->text(), false) + 8);
    if (given(label) > 3 * need && given(label) - need >= 150)
        cut << describe(label, label->text(), need, given(label)) + " (stretched)";
}

// The texts that caption a box: a label, or the title of the group or option around it.
bool isCaption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().trimmed().isEmpty() && !label->autoFillBackground();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
               && !button->text().isEmpty();
    return false;
}

// Whether `box` has its caption: a caption on its left in its row or just above it, a grid whose
// column headings stand right above it, or a box with its caption right above it and standing at
// the same left edge (the further lines of an address, a column of amounts under its heading).
bool captioned(const QWidget* box, const QWidget* window, int depth = 0)
{
    constexpr int MostLeft = 160;
    constexpr int MostAbove = 24;
    const QRect place(box->mapTo(window, QPoint(0, 0)), box->size());
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w == box || !w->isVisibleTo(window))
            continue;
        const bool caption = isCaption(w);
        const bool headings = qobject_cast<const QHeaderView*>(w) != nullptr
                              && static_cast<const QHeaderView*>(w)->orientation() == Qt::Horizontal;
        const bool column = depth < 12 && qobject_cast<const QLineEdit*>(w) != nullptr
                            && !qobject_cast<const QComboBox*>(w->parentWidget());
        if (!caption && !headings && !column)
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool left = r.right() < place.left() && place.left() - r.right() <= MostLeft
                          && r.bottom() >= place.top() && r.top() <= place.bottom();
        const bool above = r.bottom() < place.top() && place.top() - r.bottom() <= MostAbove
                           && r.right() >= place.left() && r.left() <= place.right();
        if ((caption && (left || above)) || (headings && above))
            return true;
        if (column && above && qAbs(r.left() - place.left()) <= 2 && captioned(w, window, depth + 1))
            return true;
    }
    // A box alone in a titled group is captioned by the group's title.
    auto* group = qobject_cast<const QGroupBox*>(box->parentWidget());
    return group && !group->title().isEmpty() && group->findChildren<QLineEdit*>().size() == 1;
}

// Every box the user keys into has its caption. A box kept out of sight, wholly or mostly (the
// focus box of a module window), is none the user sees.
void checkBoxCaption(const QWidget* box, const QWidget* window, QStringList& cut)
{
    if (given(box) < box->width() / 2)
        return;
    if (!captioned(box, window))
        cut << describe(box, "a caption", 0, 0) + " (no caption)";
}

// A drop-down lists names of the books, up to 40 characters wide.
void checkComboWidth(const QComboBox* combo, QStringList& cut)
{
    const int need = qMax(combo->sizeHint().width(), combo->fontMetrics().averageCharWidth() * 40 + 30);
    if (stretched(given(combo), need))
        cut << describe(combo, "its longest entry", need, given(combo)) + " (stretched)";
}

// At the window's size every column of a grid without a horizontal scroll bar is in view; at
// its design size every column is, scroll bar or not.
void checkColumnsInView(const QTableView* view, bool designSize, QStringList& cut)
{
    const QAbstractItemModel* model = view->model();
    if (!model || (!designSize && view->horizontalScrollBar()->isVisible()))
        return;
    const int viewWidth = view->viewport()->width();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view->isColumnHidden(column) || view->columnWidth(column) <= 0)
            continue;
        const int left = view->columnViewportPosition(column);
        const int right = left + view->columnWidth(column);
        if (left < 0 || right > viewWidth) {
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            cut << describe(view, "column " + title, right, viewWidth) + " (out of view)";
        }
    }
    // A grid of a year's months and their total is read whole at the design size.
    constexpr int YearRows = 13;
    if (!designSize || model->rowCount() > YearRows)
        return;
    const int viewHeight = view->viewport()->height();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (view->isRowHidden(row))
            continue;
        const int bottom = view->rowViewportPosition(row) + view->rowHeight(row);
        if (view->rowViewportPosition(row) < 0 || bottom > viewHeight) {
            const QString first = model->data(model->index(row, 0), Qt::DisplayRole).toString();
            cut << describe(view, "row " + first, bottom, viewHeight) + " (out of view)";
        }
    }
}

void checkTabBar(const QTabBar* bar, QStringList& cut)
{
    if (bar->count() == 0)
        return;
    const int need = bar->sizeHint().width();
    if (need > bar->width()) {
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i);
        cut << describe(bar, tabs.join(" | "), need, bar->width());
    }
}

void checkTable(const QTableView* view, QStringList& cut)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QHeaderView* header = view->horizontalHeader();
    const int headerMargin = pixelMetric(header, QStyle::PM_HeaderMargin);
    const int cellMargin = 2 * (pixelMetric(view, QStyle::PM_FocusFrameHMargin) + 1);
    const int firstRow = qMax(0, view->rowAt(0));
    const int lastRow = view->rowAt(view->viewport()->height() - 1) < 0
                            ? model->rowCount() - 1
                            : view->rowAt(view->viewport()->height() - 1);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view->isColumnHidden(column) || view->columnWidth(column) <= 0)
            continue;
        const int given = view->columnWidth(column);
        if (header->isVisible()) {
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            QFont font = header->font();
            const QVariant own = model->headerData(column, Qt::Horizontal, Qt::FontRole);
            if (own.canConvert<QFont>())
                font = own.value<QFont>();
            const int need = textWidth(QFontMetrics(font), title, false) + 2 * headerMargin;
            if (!title.isEmpty() && need > given)
                cut << describe(view, "header " + title, need, given);
        }
        for (int row = firstRow; row <= lastRow && row < firstRow + 100; ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = model->data(index, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = view->font();
            const QVariant own = model->data(index, Qt::FontRole);
            if (own.canConvert<QFont>())
                font = own.value<QFont>();
            const int need = textWidth(QFontMetrics(font), text, false) + cellMargin;
            if (need > given)
                cut << describe(view, QString("row %1 %2").arg(row).arg(text), need, given);
        }
    }
}

// A calendar or calculator button stands at the right end of the box it serves: the nearest box
// to its left on its row is at most a spacing away.
void checkPictureButton(const QToolButton* button, const QWidget* window, QStringList& cut)
{
    constexpr int MostGap = 12;
    if (button->text() != ControlBuilders::CalendarGlyph
        && button->text() != ControlBuilders::CalculatorGlyph)
        return;
    const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
    int gap = -1;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        const QRect r(box->mapTo(window, QPoint(0, 0)), box->size());
        if (r.right() >= place.left() || qAbs(r.center().y() - place.center().y()) > r.height() / 2)
            continue;
        const int apart = place.left() - r.right() - 1;
        gap = gap < 0 ? apart : qMin(gap, apart);
    }
    if (gap > MostGap)
        cut << describe(button, "beside its box", MostGap, gap) + " (apart from its box)";
}

} // namespace

QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    walked = window;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (w != window && !w->isVisibleTo(window))
            continue;

        if (auto* label = qobject_cast<QLabel*>(w))
            checkLabel(label, cut);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkButton(button, cut);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            checkGroupBox(box, cut);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(combo, cut);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            checkTabBar(bar, cut);
        else if (auto* table = qobject_cast<QTableView*>(w))
            checkTable(table, cut);
    }
    walked = nullptr;
    return cut;
}

QStringList misfitControls(QWidget* window, bool designSize)
{
    QStringList misfit;
    walked = window;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            checkComboWidth(combo, misfit);
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // The edit field of a drop-down is measured with the drop-down.
            if (!qobject_cast<QComboBox*>(box->parentWidget())) {
                checkBoxWidth(box, misfit);
                checkShortBox(box, misfit);
                checkBoxCaption(box, window, misfit);
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            checkFilledLabel(label, misfit);
        } else if (auto* table = qobject_cast<QTableView*>(w)) {
            checkColumnsInView(table, designSize, misfit);
        } else if (auto* button = qobject_cast<QToolButton*>(w)) {
            checkPictureButton(button, window, misfit);
        }
    }
    walked = nullptr;
    return misfit;
}
