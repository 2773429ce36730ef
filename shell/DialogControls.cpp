/*
 * Builds dialog controls at design places given in twips, fits their widths to the captions the
 * current font needs, and places drop-down dialogs next to the box they belong to. captionWidth
 * measures a label's or button's text plus the style's indicator, frame and margin room.
 * widenToFit uses that width to grow free-placed controls inside their parent, and shrinkToFit
 * lowers the font for whatever still does not fit. placeBelowBox adds up the anchors through
 * anchoredPosition and clamps the result with keepOnScreen. ClickPanel turns left-button mouse
 * events into its four signals.
 */
#include "shell/DialogControls.h"

#include "platform/Twips.h"
#include "shell/DialogPlacement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

namespace {

QPointF twipsOf(const QPoint& pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

// A null container yields no value, so anchoredPosition skips it; a container's pos is relative to
// its own parent, not to the screen.
std::optional<QPointF> containerTwips(const QWidget* container)
{
    if (!container)
        return std::nullopt;
    return twipsOf(container->pos());
}

} // namespace

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

QPushButton* taggedButton(QWidget* parent, const char* name, const char* tag, double left, double top,
                          double width, double height)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    placeTwips(button, left, top, width, height);
    return button;
}

void fixSizeTwips(QWidget* dialog, double width, double height)
{
    dialog->setFixedSize(twipsToPixels(width), twipsToPixels(height));
}

int captionWidth(const QWidget* control)
{
    const auto metric = [control](QStyle::PixelMetric m) {
        return control->style()->pixelMetric(m, nullptr, control);
    };
    // Empty, word-wrapped or rich-text labels return 0, since their width is not a single measured
    // line.
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap()
            || (label->textFormat() != Qt::PlainText && Qt::mightBeRichText(text)))
            return 0;
        // The difference between the label's width and its contents rect is the frame and contents
        // margins that the text cannot use.
        const int frame = label->width() - label->contentsRect().width();
        // The ampersand is hidden only when the label has a buddy, so only then is the text
        // measured with TextShowMnemonic.
        return label->fontMetrics().size(label->buddy() ? Qt::TextShowMnemonic : 0, text).width() + frame
               + 2 * label->margin() + 1;
    }
    auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button || button->text().isEmpty())
        return 0;
    int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    // An icon adds its own width plus 4 pixels of spacing before the text.
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    if (qobject_cast<const QCheckBox*>(button))
        return need + metric(QStyle::PM_IndicatorWidth) + metric(QStyle::PM_CheckBoxLabelSpacing) + 1;
    if (qobject_cast<const QRadioButton*>(button))
        return need + metric(QStyle::PM_ExclusiveIndicatorWidth) + metric(QStyle::PM_RadioButtonLabelSpacing)
               + 1;
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        // An icon-only tool button shows no caption, so it never needs widening.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return 0;
        return need + 2 * metric(QStyle::PM_DefaultFrameWidth);
    }
    return need + metric(QStyle::PM_ButtonMargin) + 2 * metric(QStyle::PM_DefaultFrameWidth);
}

void widenToFit(QWidget* window)
{
    // findChildren is recursive, so controls inside nested frames are visited too.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QWidget* parent = control->parentWidget();
        // Controls managed by a layout are skipped, since the layout would overwrite any geometry
        // set here.
        if (parent && parent->layout() && parent->layout()->indexOf(control) >= 0)
            continue;
        const int need = captionWidth(control);
        if (need <= control->width())
            continue;
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool right = label && (label->alignment() & Qt::AlignRight);
        const QRect g = control->geometry();
        // Never past the edge of the frame it stands in, which would cut it again; what the
        // frame has no room for is made up by a smaller font.
        const QRect inside = parent ? parent->contentsRect() : QRect(g.x(), 0, need, 0);
        // Room runs from the fixed edge to the far side of the parent's contents. Example:
        // left-aligned at x=100, width 50, parent contents right edge 299 gives room 200; a need
        // of 80 gives width 80, a need of 300 gives 200. With no parent the room is exactly the
        // need.
        const int room = right ? g.right() + 1 - inside.left() : inside.right() + 1 - g.x();
        // qMax keeps the design width, so a control is never narrowed here.
        const int width = qMax(g.width(), qMin(need, room));
        // A right-aligned label keeps its right edge: g.right()=149 and width 80 give x=70.
        control->setGeometry(right ? g.right() + 1 - width : g.x(), g.y(), width, g.height());
        // Every widened control goes through shrinkToFit; when the width now suffices its loop
        // ends at once.
        shrinkToFit(control);
    }
}

void widenComboToItems(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    // The combo's width minus its edit field's width is the arrow and frame overhead, which is
    // added back to the widest item text plus 4 pixels.
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    const int need = widest + 4 + combo->width() - field.width();
    // The combo only grows; a box already wide enough is left alone.
    if (need > combo->width())
        combo->resize(need, combo->height());
}

void shrinkToFit(QWidget* control)
{
    QFont font = control->font();
    // The font drops by 0.5 point while it is above 6, so it can end just under 6 (6.25 becomes
    // 5.75). A pixel-sized font reports pointSizeF -1 and is left unchanged.
    while (captionWidth(control) > control->width() && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

void previewKeys(QWidget* window, QObject* filter)
{
    // Only controls that exist now get the filter; children created later are not previewed.
    for (QWidget* control : window->findChildren<QWidget*>())
        control->installEventFilter(filter);
}

void clearOption(QAbstractButton* option)
{
    // An auto-exclusive button cannot be unchecked while it is the group's checked one, so
    // exclusivity is dropped for the change and then restored.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

void placeBelowBox(QWidget* dialog, QWidget* ParentForm, QWidget* txt, int Y, int X, QWidget* TabForm,
                   QWidget* FrameForm)
{
    QPoint parentPixels;
    // A top-level parent is measured from its frame's top-left (title bar included); a child
    // widget from its origin mapped to global coordinates.
    if (ParentForm)
        parentPixels = ParentForm->isWindow() ? ParentForm->frameGeometry().topLeft()
                                              : ParentForm->mapToGlobal(QPoint());
    // A null txt counts as a box at the origin.
    const QPointF twips = anchoredPosition(twipsOf(parentPixels), txt ? twipsOf(txt->pos()) : QPointF(), Y, X,
                                           containerTwips(TabForm), containerTwips(FrameForm));

    // The screen is the one under the anchored point, else the parent's, else the primary one;
    // with none at all the dialog goes to the unclamped point.
    QScreen* screen = QGuiApplication::screenAt(QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y())));
    if (!screen && ParentForm)
        screen = ParentForm->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The dialog's current pixel size is turned into twips because keepOnScreen converts size and
    // position back to pixels together.
    const QSizeF size(pixelsToTwips(dialog->width()), pixelsToTwips(dialog->height()));
    dialog->move(screen ? keepOnScreen(twips, size, screen->availableGeometry())
                        : QPoint(twipsToPixels(twips.x()), twipsToPixels(twips.y())));
}

ClickPanel::ClickPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
}

void ClickPanel::setSunken(bool sunken)
{
    setFrameShadow(sunken ? QFrame::Sunken : QFrame::Raised);
}

void ClickPanel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button is reported; other buttons do nothing.
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // released is always emitted, but clicked only when the release falls inside the panel, so
    // dragging off before letting go cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    emit released();
    if (inside)
        emit clicked();
}

void ClickPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
