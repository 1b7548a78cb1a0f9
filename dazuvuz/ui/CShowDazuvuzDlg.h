#pragma once
#include "CDialog.h"
#include "Clock.h"
#include "DazuvuzEntry.h"

// Shows one due message: its name as caption, its text, the schedule sentence and a clock
// line refreshed twice a second. Stays on top of all other windows. Only reads the entry.
// Auto-repeated keys are ignored: only a fresh press of Return, Escape or Space closes it.
// Without a parent it stands on its own (PopUpOwner).
class CShowDazuvuzDlg : public CDialog {
    Q_OBJECT
public:
    CShowDazuvuzDlg(const DazuvuzEntry& entry, const Clock& clock, QWidget* parent);

protected:
    bool OnInitDialog() override;
    void OnTimer(int id) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateClock();
    const DazuvuzEntry& entry;
    const Clock& clock;
};
