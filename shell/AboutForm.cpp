/*
 * Builds the about box on a white background: a picture from the program folder, a title, the
 * version row, a sunken panel with the name, city and state read from SystemRs, and an OK button
 * that accepts. The title, the version caption and the button get no text here, only a "Tag"
 * property, before LocalizeForm is called on the finished dialog.
 */
#include "shell/AboutForm.h"

#include "platform/AddressLine.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "startup/CommonRoutines.h"
#include "startup/Globals.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString ProgramVersion()
{
    // Three build-time numbers joined with full stops: 2, 0 and 7 give "2.0.7".
    return QString("%1.%2.%3").arg(TOLVANE_VERSION_MAJOR).arg(TOLVANE_VERSION_MINOR).arg(TOLVANE_VERSION_PATCH);
}

AboutForm::AboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutForm");
    setProperty("Tag", "104");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(QPixmap(programFile("Church.bmp")));
    // The bitmap is stretched to the label, whose height is fixed at 1500 twips and whose width
    // follows the layout.
    image->setScaledContents(true);
    image->setFixedHeight(twipsToPixels(1500));
    layout->addWidget(image);

    auto* title = new QLabel(this);
    title->setObjectName("Label(3)");
    title->setProperty("Tag", "101");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* versionRow = new QHBoxLayout;
    auto* versionLabel = new QLabel(this);
    versionLabel->setObjectName("Label(4)");
    versionLabel->setProperty("Tag", "105");
    auto* version = new QLabel(ProgramVersion(), this);
    version->setObjectName("lblVerNo");
    versionRow->addStretch();
    versionRow->addWidget(versionLabel);
    versionRow->addWidget(version);
    versionRow->addStretch();
    layout->addLayout(versionRow);

    auto* panel = new QFrame(this);
    panel->setObjectName("SSPanel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    auto* name = new QLabel(SystemRs().text("Name"), panel);
    name->setObjectName("lblName");
    QFont big = name->font();
    big.setBold(true);
    // The name is bold at 1.3 times the label's default point size, so 8 points become 10.4.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* address =
        new QLabel(AddressLine::join({SystemRs().text("City"), SystemRs().text("State")}, {}), panel);
    address->setObjectName("lblAddress");
    address->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(name);
    panelLayout->addWidget(address);
    layout->addWidget(panel);

    auto* ok = new QPushButton(this);
    ok->setObjectName("OkayButton");
    ok->setProperty("Tag", "108");
    // As the default button, OK is pressed by Enter as well as by a click.
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    LocalizeForm(this);
    // The size is set before CenterForm is called, so the dialog is centred at its final size.
    resize(twipsToPixels(4860), twipsToPixels(4215));
    CenterForm(this);
}
