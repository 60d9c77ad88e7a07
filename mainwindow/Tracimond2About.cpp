// Layout of the About box and its background picture, drawn here so that the program carries
// no picture file.
#include "Tracimond2About.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <cmath>

#include "FormFonts.h"

QImage AboutBackgroundPicture() {
    const int width = 489;
    const int height = 300;
    QImage picture(width, height, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(222, 232, 246));
    sky.setColorAt(1.0, QColor(150, 176, 214));
    painter.fillRect(0, 0, width, height, sky);

    // A faint graph paper with a traced curve: what the program is for.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int x = 0; x < width; x += 16) painter.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 16) painter.drawLine(0, y, width, y);

    // The axes run below the frame and above the OK button (the picture sits 8 pixels higher
    // than the client area).
    const int axisY = 262;
    painter.setPen(QPen(QColor(40, 60, 110), 2));
    painter.drawLine(30, axisY, 460, axisY);
    painter.drawLine(30, axisY, 30, 30);
    QPainterPath curve;
    for (int x = 0; x <= 430; x += 2) {
        const double t = x / 430.0;
        const double y = axisY - 30 - 180 * (0.5 - 0.45 * std::cos(t * 3.14159265 * 1.6) * std::exp(-t));
        if (x == 0) curve.moveTo(30 + x, y);
        else curve.lineTo(30 + x, y);
    }
    painter.setPen(QPen(QColor(200, 40, 40, 170), 2));
    painter.drawPath(curve);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 110, 40, 200));
    for (int x = 0; x <= 430; x += 26) {
        const QPointF p = curve.pointAtPercent(x / 430.0);
        painter.drawRect(QRectF(p.x() - 2.5, p.y() - 2.5, 5, 5));
    }

    // A pale plate behind the texts inside the frame keeps them readable over the curve.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawRoundedRect(QRectF(90, 100, 306, 92), 6, 6);

    QFont title(FormFontFamily());
    title.setPointSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(30, 45, 90));
    painter.drawText(QRect(54, 100, 378, 50), Qt::AlignCenter, "Tracimond 2");
    QFont line(FormFontFamily());
    line.setPointSize(10);
    painter.setFont(line);
    painter.drawText(QRect(54, 150, 378, 30), Qt::AlignCenter, "Graphs in bitmap format to (x,y) data");
    painter.end();
    return picture;
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
    setWindowTitle("About Tracimond 2");
    // Dialog border: fixed size, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(486, 292);
    setFont(FormFont(8));

    Image = new QLabel(this);
    const QImage background = AboutBackgroundPicture();
    Image->setPixmap(QPixmap::fromImage(background));
    Image->setGeometry(0, -8, background.width(), background.height());

    Bevel = new QFrame(this);
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel->setGeometry(54, 48, 378, 193);

    const QFont labelFont = FormFont(10);
    lblVersionText = new QLabel("Version:  ", this);
    lblVersionText->setFont(labelFont);
    lblVersionText->move(336, 16);
    lblVersion = new QLabel("2", this);
    lblVersion->setFont(labelFont);
    lblVersion->move(392, 16);
    for (QLabel* label : {lblVersionText, lblVersion}) {
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet("color: black; background: transparent;");
        label->adjustSize();
    }

    OKButton = new QPushButton("OK", this);
    OKButton->setGeometry(206, 262, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event) {
    // Centred on the desktop, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
