#include "QtPrompts.h"

#include "CDialog.h"
#include "DesktopSound.h"
#include "FramedPlacement.h"
#include "FullScreenMainChild.h"
#include "OwnerMonitor.h"
#include "PopUpOwner.h"
#include "SwayFocus.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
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

// A box over a minimized owner must be seen as a pop-up must: where the owner stays minimized
// (GNOME on Wayland hides the children of a minimized window with it), it stands alone. A box
// without an owner goes on the main window's monitor, where Qt would put it on the pointer's:
// placed once Qt has sized it to its text, before it is mapped.
class PromptBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        KeepPopUpAlone(this);
        KeepMainWindowFullScreenUnder(this);
        QMessageBox::showEvent(event);
        if (!parentWidget())
            CentreWithFrame(this, OwnerArea(nullptr));
        // sway leaves the focus on the window below, where the answer's keys went.
        FocusAppearedDialogInSway(this);
    }
};

QWidget* BoxParent(QWidget* owner) {
    const auto* dialog = qobject_cast<const CDialog*>(owner);
    return PopUpOwner(owner, dialog && dialog->IsIconic());
}
} // namespace

void QtPrompts::DazuvuzBeep(unsigned) {
    PlayWarningSound([] { QApplication::beep(); });
}

int QtPrompts::DazuvuzBox(const std::string& text, const std::string& title, unsigned style) {
    PromptBox box(IconOf(style), QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::NoButton, BoxParent(owner));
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
