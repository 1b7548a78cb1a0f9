#include "CSetupBackgroundWnd.h"

#include "BackgroundPicture.h"
#include "FullScreenBackground.h"
#include "IconPictures.h"
#include "SetupResources.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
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
    setCursor(QCursor(QPixmap(FindIconPicture(IDC_SKULL, 32)), 0, 0));
    setWindowTitle(QString());
    // Screen readers name it by its banner, and it never takes the focus from the dialogs
    // above it, also not between two of them.
    setAccessibleName(QString::fromStdString(BackgroundBanner()).simplified());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    DrawPicture();
}

// Drawn in the screen's own pixels, also where the desktop scales windows up: one line per
// screen row, and a banner as sharp as any other text.
void CSetupBackgroundWnd::DrawPicture() {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(screenSize) * ratio).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.save();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    for (int y = 0; y < pixels.height(); ++y) {
        painter.setPen(QPen(QColor(0, 0, BackgroundBlue(y, pixels.height())), 0));
        painter.drawLine(0, y, pixels.width(), y);
    }
    painter.restore();
    const int cx = screenSize.width();
    const int cy = screenSize.height();
    const QString banner = QString::fromStdString(BackgroundBanner());
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(banner);
    const int height = metrics.height();
    painter.setFont(QApplication::font());
    painter.setPen(QColor(200, 200, 0));
    painter.drawText(QRect(cx - width, cy - 2 * height, width, height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, banner);
    painter.end();
    picture = QPixmap::fromImage(image);
}

void CSetupBackgroundWnd::CreateFullScreen() {
    // The screen of the program is the primary monitor, where the dialogs it owns go.
    ShowFullScreenOnPrimaryMonitor(this);
}

void CSetupBackgroundWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ClearTitleOnceShown(this);
}

void CSetupBackgroundWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}
