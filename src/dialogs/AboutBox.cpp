/*
 * Builds the fixed-size about dialog: a drawn program picture, caption and value labels at fixed
 * positions, a home-page link and an OK button. The constructor lays everything out and leaves the
 * four value labels empty. Each show the program asks for runs FormShow, which fills in the model,
 * software code, version and document code, then centres the dialog. The link and a left click
 * released on the picture both go through Label4Click. Label4Click passes the home page address to
 * the opener given at construction and does nothing when none was given.
 */
#include "dialogs/AboutBox.h"

#include "common/Maker.h"
#include "common/WindowPanels.h"
#include "common/Workspace.h"
#include "dialogs/ProgramVersion.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The client size in pixels. It is set again in FormShow after the value labels are resized, so
// the dialog keeps this size whatever the widths of their texts.
constexpr int kClientWidth = 425;
constexpr int kClientHeight = 148;
// The left edge of the value column, so the four values line up at x 240 whatever the widths of
// the captions to their left.
constexpr int kValueLeft = 240;

// The program's picture: the software code on a rounded tile in the colours of the main window.
QPixmap programPicture(int size)
{
    QPixmap picture(size, size);
    // The transparent fill comes first, so the corners outside the rounded tile show the dialog
    // behind them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.setBrush(QColor(248, 247, 237));
    // Inset by one pixel on each side so the 2-pixel pen stays inside the picture: for size 81 the
    // tile spans 1 to 80.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 10, 10);
    QFont font = painter.font();
    font.setBold(true);
    // The letter height scales with the tile: 81 / 5 gives 16-pixel letters for each of the two
    // text lines.
    font.setPixelSize(size / 5);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("SWQ\n3210"));
    return picture;
}

} // namespace

TFAbout::TFAbout(std::function<void(const QString &)> openUrl, QWidget *parent)
    : QDialog(parent), m_openUrl(std::move(openUrl))
{
    setObjectName(QStringLiteral("FAbout"));
    // Hints a fixed-size dialog whose only title-bar button is close.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About..."));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    // The picture is drawn at the label's own 81-pixel size, so setScaledContents leaves it as
    // drawn.
    Image2->setPixmap(programPicture(81));
    Image2->setCursor(Qt::PointingHandCursor);
    // The filter lets a left click on the picture open the home page the same way the link does.
    Image2->installEventFilter(this);

    Label1 = makeLabel("Label1", 128, 24, QStringLiteral("Software Orbiter "));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // Sized again because makeLabel measured the text with the regular font, before it turned
    // bold.
    Label1->adjustSize();
    // Value labels start empty; FormShow sets their texts and sizes on each show.
    Label2 = makeLabel("Label2", 128, 39, QString());
    Label6 = makeLabel("Label6", 128, 62, QStringLiteral("Software Code : "));
    Label9 = makeLabel("Label9", kValueLeft, 62, QString());
    Label3 = makeLabel("Label3", 128, 77, QStringLiteral("Version :"));
    Label10 = makeLabel("Label10", kValueLeft, 77, QString());
    Label8 = makeLabel("Label8", 128, 93, QStringLiteral("Document Code :"));
    Label12 = makeLabel("Label12", kValueLeft, 93, QString());

    // A link, so that the keyboard reaches it as well as the mouse.
    Label4 = makeLabel("Label4", 316, 131,
                       QStringLiteral("<a href=\"%1\">%2</a>").arg(homePageUrl().toHtmlEscaped(), Maker::kWebAddress));
    Label4->setTextFormat(Qt::RichText);
    Label4->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label4->setAccessibleName(Maker::kWebAddress);
    // The activated href is ignored; Label4Click builds the address itself from homePageUrl.
    connect(Label4, &QLabel::linkActivated, this, [this] { Label4Click(); });
    Label4->adjustSize();

    LbButton1 = new QPushButton(QStringLiteral("OK"), this);
    LbButton1->setObjectName(QStringLiteral("LbButton1"));
    LbButton1->setGeometry(32, 115, 81, 22);
    // As the default button, OK is pressed by Enter and closes the dialog with accept.
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(kClientWidth, kClientHeight);
}

// Creates a child label at the given top-left position, sized to its text; a label created with
// empty text must be resized again once its text is set.
QLabel *TFAbout::makeLabel(const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void TFAbout::FormShow()
{
    const QList<QPair<QLabel *, QString>> values = {
        {Label2, kModelDescription}, {Label9, kSoftwareCode}, {Label10, kSoftwareVersion}, {Label12, kDocumentCode}};
    for (const auto &[label, text] : values) {
        label->setText(text);
        label->adjustSize();
    }
    // The fixed size is set again after the labels' adjustSize calls.
    setFixedSize(kClientWidth, kClientHeight);
    LbButton1->setFocus();
}

void TFAbout::Label4Click()
{
    if (m_openUrl)
        m_openUrl(homePageUrl());
}

void TFAbout::showEvent(QShowEvent *event)
{
    // Only shows the program asks for fill the texts and centre the dialog; shows the window
    // system sends, such as restoring from minimised, keep the current place.
    if (!event->spontaneous()) {
        FormShow();
        placeCentred(this);
    }
    QDialog::showEvent(event);
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Label4Click();
    // The event is passed on even after a click, so the picture still receives it.
    return QDialog::eventFilter(watched, event);
}
