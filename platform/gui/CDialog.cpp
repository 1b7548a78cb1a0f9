#include "CDialog.h"

#include "ClientSideFrame.h"
#include "CompositorMinimize.h"
#include "MainWindowModality.h"
#include "MainWindowType.h"
#include "MinimizedView.h"
#include "OwnerPlacement.h"
#include "PlainTextLines.h"
#include "WindowActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {
bool Minimizable(const DialogTemplate& dialog) {
    return (dialog.style & DialogStyle::MinimizeBox) != 0;
}

Qt::WindowFlags FlagsOf(const DialogTemplate& dialog, const QWidget* parent) {
    Qt::WindowFlags flags = WindowTypeOfDialog(parent != nullptr, Minimizable(dialog)) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.style & DialogStyle::SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style & DialogStyle::MinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (dialog.style & DialogStyle::StayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}
} // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent, FlagsOf(dialogTemplate, parent)), dialogTemplate(dialogTemplate),
      layout(dialogTemplate, this) {
    items = layout.Items();
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        if (it.key() == IDOK || it.key() == IDCANCEL) {
            const int id = it.key();
            if (auto* button = qobject_cast<QAbstractButton*>(it.value()))
                connect(button, &QAbstractButton::clicked, this,
                        [this, id] { id == IDOK ? OnOK() : OnCancel(); });
        }
    }
}

CDialog::~CDialog() = default;

void CDialog::Fail(int id, const char* problem) const {
    std::fprintf(stderr, "dialog %d: control %d %s\n", dialogTemplate.id, id, problem);
    std::abort();
}

QWidget* CDialog::GetDlgItem(int id) const {
    QWidget* control = items.value(id, nullptr);
    if (!control)
        Fail(id, "does not exist");
    return control;
}

void CDialog::Initialise() {
    if (initialised)
        return;
    initialised = true;
    focusDefault = OnInitDialog();
    // Texts set during initialisation must not be cut either.
    layout.Apply();
}

int CDialog::DoModal() {
    Initialise();
    setResult(0);
    // A dialog over a window of the program: the main dialog itself comes up as the program
    // asks (minimized, say), not activated.
    if (parentWidget())
        activationOnceMapped.Arm();
    return exec();
}

void CDialog::Create() {
    Initialise();
}

void CDialog::EndDialog(int result) {
    done(result);
}

void CDialog::done(int result) {
    // Closing takes the focus away first, so the control holding it reports the loss. Qt 6.4
    // reports it as well while it hides the active window; this keeps the order our own.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    for (QTimer* timer : std::as_const(timers))
        timer->stop();
    QDialog::done(result);
}

void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (ActsAsMainWindow(parentWidget() != nullptr, Minimizable(dialogTemplate)))
        ShowAsOrdinaryWindow(windowHandle());
    // Whether the window system shows the window is reported to its window, not to the widget.
    if (QWindow* window = windowHandle(); window && !exposureFollowed) {
        exposureFollowed = true;
        window->installEventFilter(this);
    }
    if (focusDefault) {
        focusDefault = false;
        FocusFirstTabStop();
    }
}

void CDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    RefitFixedSizeAfterFrame(this, *event);
}

bool CDialog::event(QEvent* event) {
    minimizedState.Follow(*this, *event);
    return QDialog::event(event);
}

void CDialog::FocusFirstTabStop() {
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if ((control.style & ControlStyle::TabStop) && control.id != IDC_STATIC) {
            QWidget* widget = items.value(control.id);
            if (widget && widget->isEnabled() && !widget->isHidden()) {
                widget->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    QWidget* control = GetDlgItem(id);
    const QString value = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(value);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->setPlainText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(value);
    else
        Fail(id, "holds no text");
}

std::string CDialog::GetDlgItemText(int id) const {
    QWidget* control = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text().toStdString();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return PlainTextLines(*edit->document()).toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    Fail(id, "holds no text");
}

void CDialog::ShowItem(int id, int command) {
    GetDlgItem(id)->setVisible(command != SW_HIDE);
}

void CDialog::EnableItem(int id, bool enable) {
    GetDlgItem(id)->setEnabled(enable);
}

void CDialog::ShowWindow(int command) {
    switch (command) {
    case SW_HIDE:
        hide();
        break;
    case SW_MINIMIZE:
        minimizedState.Requested(true);
        MinimizeWindow(this, [this] { return minimizedState.MinimizedByUser(); });
        break;
    case SW_SHOWNORMAL:
        minimizedState.Requested(false);
        RestoreWindow(this);
        break;
    default:
        show();
        break;
    }
}

bool CDialog::IsIconic() const {
    return MinimizedAsUserSees(*this, minimizedState);
}

void CDialog::BringToFront() {
    if (NeedsRestoringToComeToFront(*this, minimizedState))
        ShowWindow(SW_SHOWNORMAL);
    ActivateWindow(this);
}

void CDialog::BringToFront(const ActivationRequest& launch) {
    if (NeedsRestoringToComeToFront(*this, minimizedState))
        ShowWindow(SW_SHOWNORMAL);
    ActivateForLaunch(this, launch);
}

void CDialog::CenterWindow() {
    CentreOverOwner(this);
}

void CDialog::PlaceAtOwnerOrigin() {
    PlaceAtOriginOfOwner(this);
}

void CDialog::SetTimer(int id, int milliseconds) {
    QTimer* timer = timers.value(id, nullptr);
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::CoarseTimer);
        // The tick's handler runs from the event queue, after the timer's own signal has
        // returned: a timer does not fire again while its signal is being handled, and the
        // handler may open a modal dialog inside which this timer must go on ticking.
        connect(timer, &QTimer::timeout, this, [this, id] {
            QMetaObject::invokeMethod(
                this,
                [this, id] {
                    const QTimer* running = timers.value(id, nullptr);
                    if (running && running->isActive())
                        OnTimer(id);
                },
                Qt::QueuedConnection);
        });
        timers.insert(id, timer);
    }
    timer->start(milliseconds);
}

void CDialog::KillTimer(int id) {
    if (QTimer* timer = timers.value(id, nullptr))
        timer->stop();
}

void CDialog::OnClicked(int id, std::function<void()> handler) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button)
        Fail(id, "is not a button");
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void CDialog::OnKillFocus(int id, const std::function<void()>& handler) {
    QWidget* control = GetDlgItem(id);
    killFocusHandlers.insert(control, handler);
    control->installEventFilter(this);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && isVisible()) {
        minimizedState.FollowExposure(windowHandle()->isExposed());
        activationOnceMapped.FollowExposure(this, windowHandle()->isExposed());
    }
    if (event->type() == QEvent::FocusOut) {
        auto handler = killFocusHandlers.find(watched);
        if (handler != killFocusHandlers.end())
            handler.value()();
    }
    return QDialog::eventFilter(watched, event);
}

bool DialogMinimizedByUser(const QWindow* window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            const auto* dialog = qobject_cast<const CDialog*>(widget);
            return dialog && dialog->IsIconic();
        }
    }
    return false;
}
