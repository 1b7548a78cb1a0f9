#include "CSetupBackgroundWnd.h"

#include "BackgroundPicture.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

namespace {
QSize PrimaryScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(640, 480);
}
} // namespace

CSetupBackgroundWnd::CSetupBackgroundWnd(QSize size)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      screenSize(size.isEmpty() ? PrimaryScreenSize() : size) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(QCursor(QPixmap(QStringLiteral(":/icons/129-cursor.xpm")), 0, 0));
    setWindowTitle(QString());
    DrawPicture();
}

void CSetupBackgroundWnd::DrawPicture() {
    const int cx = screenSize.width();
    const int cy = screenSize.height();
    picture = QPixmap(screenSize);
    QPainter painter(&picture);
    for (int y = 0; y < cy; ++y) {
        painter.setPen(QPen(QColor(0, 0, BackgroundBlue(y, cy)), 1));
        painter.drawLine(0, y, cx, y);
    }
    const QString banner = QString::fromStdString(BackgroundBanner());
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(banner);
    const int height = metrics.height();
    painter.setFont(QApplication::font());
    painter.setPen(QColor(200, 200, 0));
    painter.drawText(QRect(cx - width, cy - 2 * height, width, height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, banner);
}

void CSetupBackgroundWnd::CreateFullScreen() {
    setGeometry(QRect(QPoint(0, 0), screenSize));
    showFullScreen();
}

void CSetupBackgroundWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
