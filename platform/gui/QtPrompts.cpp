#include "QtPrompts.h"

#include "DesktopSound.h"
#include "FramedPlacement.h"
#include "OwnerMonitor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// A box without an owner goes on the main window's monitor; Qt would put it on the pointer's.
// Placed once Qt has sized it to its text, before it is mapped.
class PlacedMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!parentWidget())
            CentreWithFrame(this, OwnerArea(nullptr));
    }
};

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & 0xF0u) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

void QtPrompts::DazuvuzBeep(unsigned) {
    if (!PlayWarningSound())
        QApplication::beep();
}

int QtPrompts::DazuvuzBox(const std::string& text, const std::string& title, unsigned style) {
    PlacedMessageBox box(IconOf(style), QString::fromStdString(title), QString::fromStdString(text),
                         QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    if ((style & 0x0Fu) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}
