#pragma once
#include "ActivationOnceMapped.h"
#include "DialogLayout.h"
#include "DialogResults.h"
#include "DialogTemplate.h"
#include "MinimizedState.h"

#include "ActivationRequest.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <string>

// CDialog: a dialog built from its template, and the calls the programs make on its window.

class QTimer;
class QWindow;

// What ShowWindow and ShowItem do with a window or a control.
enum ShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_MINIMIZE = 6, SW_SHOW = 5 };

// A dialog built from its template. DoModal runs it modally and returns the code given to
// EndDialog (IDOK from the OK button and Enter, IDCANCEL from Cancel, Escape and the close
// box). Before the dialog ends, the focus leaves the control that holds it, so an edit
// always reports losing the focus. Timers keep firing in nested modal loops, also in one
// that their own OnTimer opened.
class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    int DoModal();
    // Modeless: initialises the dialog without showing it.
    void Create();
    void EndDialog(int result);

    // The control with this id; a wrong id is a programming error and aborts at once.
    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const {
        T* control = qobject_cast<T*>(GetDlgItem(id));
        if (!control)
            Fail(id, "has another kind");
        return control;
    }

    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void ShowItem(int id, int command);
    void EnableItem(int id, bool enable);
    void ShowWindow(int command);
    // Centres the whole dialog, frame included, on its owner's window (a full-screen owner: on
    // the owner's monitor; an owner out of view: on its monitor's free area), or without an
    // owner on the free area of the main window's monitor.
    void CenterWindow();
    // Puts the dialog at its template position 0, 0 of its owner: the top-left corner of the
    // owner's client area, which for a full-screen owner is its monitor's corner.
    void PlaceAtOwnerOrigin();
    // Restores the dialog if it is minimized and makes it the active window.
    void BringToFront();
    // The same on behalf of a later start: with its launcher's token, or on Wayland where it
    // has none, with one the program asks of the compositor.
    void BringToFront(const ActivationRequest& launch);
    // Whether the dialog is minimized as the user sees it (MinimizedAsUserSees), whatever the
    // window manager made of the request.
    bool IsIconic() const;
    // A rectangle in dialog units, in pixels of this dialog.
    QRect MapDialogRect(int x, int y, int cx, int cy) const { return layout.MapDialogRect(x, y, cx, cy); }
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);

    // Runs handler when the button or check box with this id is clicked.
    void OnClicked(int id, std::function<void()> handler);
    // Runs handler when the edit with this id loses the keyboard focus.
    void OnKillFocus(int id, const std::function<void()>& handler);

    const DialogTemplate& Template() const { return dialogTemplate; }

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnTimer(int /*id*/) {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[noreturn]] void Fail(int id, const char* problem) const;
    void Initialise();
    void FocusFirstTabStop();

    const DialogTemplate& dialogTemplate;
    DialogLayout layout;
    QMap<int, QWidget*> items;
    QMap<int, QTimer*> timers;
    QMap<QObject*, std::function<void()>> killFocusHandlers;
    MinimizedState minimizedState{MinimizedState::WindowSystemReportsRestoring()};
    bool exposureFollowed = false;
    bool initialised = false;
    bool focusDefault = false;
    // Armed by DoModal for a dialog with an owner.
    ActivationOnceMapped activationOnceMapped;
};

// Whether window is a dialog's that the user sees minimized (CDialog::IsIconic).
bool DialogMinimizedByUser(const QWindow* window);
