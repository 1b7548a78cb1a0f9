/*
 * Edits one DazuvuzEntry in place. The constructor connects the controls to the entry's fields,
 * and OnInitDialog later fills the controls from the same fields. Edits reach the entry while the
 * dialog is open and nothing here takes them back on Cancel, so the caller must pass a copy it can
 * throw away.
 */
#include "CEditDazuvuzDlg.h"

#include "DazuvuzResources.h"
#include "DazuvuzTexts.h"
#include "DisplayText.h"
#include "DlgItemInt.h"
#include "FixedText.h"

#include <QCheckBox>

namespace {
struct NumberField {
    int id;
    std::int32_t DazuvuzEntry::*field;
};

// In the order the dialog fills them.
constexpr NumberField kNumberFields[] = {
    {IDC_DAY, &DazuvuzEntry::day},
    {IDC_MONTH, &DazuvuzEntry::month},
    {IDC_YEAR, &DazuvuzEntry::year},
    {IDC_MINUTE, &DazuvuzEntry::minute},
    {IDC_HOUR, &DazuvuzEntry::hour},
    {IDC_SHOW_DAYS, &DazuvuzEntry::showDays},
    {IDC_REPEAT, &DazuvuzEntry::repeatMinutes},
};

constexpr ToolTip kTips[] = {
    {IDC_NAME, "Identifier of message"},
    {IDC_TEXT, "Enter your message here"},
    {IDC_DAY, "Day for displaying message"},
    {IDC_MONTH, "Month for displaying message"},
    {IDC_YEAR, "Year for displaying message"},
    {IDC_HOUR, "Hour for displaying message"},
    {IDC_MINUTE, "Minute for displaying message"},
    {IDC_SHOW_DAYS, "How many days would you like to display the message?"},
    {IDC_REPEAT, "Time until next display of message"},
    {IDC_ACTIVE, "Check to activate message"},
    {IDC_EVERY_DAY, "Check to show message every day at specified time"},
};

// Hour, minute and repeat are left out because they stay visible for an every-day message too.
constexpr int kDateControls[] = {IDC_YEAR,      IDC_MONTH,          IDC_DAY,
                                 IDC_SHOW_DAYS, IDC_YEAR_LABEL,     IDC_MONTH_LABEL,
                                 IDC_DAY_LABEL, IDC_SHOW_FOR_LABEL, IDC_DAYS_AFTER_LABEL};

// Any non-zero flag becomes 0, so after one click the field holds exactly 0 or 1.
std::int32_t Flipped(std::int32_t flag) {
    return flag == 0 ? 1 : 0;
}
} // namespace

CEditDazuvuzDlg::CEditDazuvuzDlg(DazuvuzEntry* editedEntry, int tooltipsEnabled, QWidget* parent)
    : CDialog(EditTemplate(), parent), tooltipsEnabled(tooltipsEnabled), editedEntry(editedEntry) {
    ConnectFields();
}

void CEditDazuvuzDlg::ConnectFields() {
    // The copy takes a text whenever it differs from what the copy last held, so a value taken
    // back is stored too; a text the user never changed keeps its bytes, also those that the
    // widgets cannot show.
    OnKillFocus(IDC_NAME, [this] {
        const std::string shown = GetDlgItemText(IDC_NAME);
        // Compares with the text last stored, not with the entry, whose bytes may differ from what
        // the widget returns.
        if (shown != nameInCopy) {
            CopyToFixed(editedEntry->name, shown);
            nameInCopy = shown;
        }
    });
    OnKillFocus(IDC_TEXT, [this] {
        const std::string shown = GetDlgItemText(IDC_TEXT);
        if (shown != textInCopy) {
            CopyToFixed(editedEntry->text, ShownToStoredText(shown));
            // Keeps the shown form, not the converted one, because the next comparison is again
            // with the control's text.
            textInCopy = shown;
        }
    });
    for (const NumberField& number : kNumberFields)
        OnKillFocus(number.id, [this, number] { ReadNumber(number.id, number.field); });
    // The click flips the field without asking the box for its state. Both agree only because
    // OnInitDialog sets the box from the field first.
    OnClicked(IDC_ACTIVE, [this] { editedEntry->active = Flipped(editedEntry->active); });
    OnClicked(IDC_EVERY_DAY, [this] {
        editedEntry->everyDay = Flipped(editedEntry->everyDay);
        // Must follow the flip, since it reads everyDay from the entry.
        UpdateDateFields();
    });
}

// Stores whatever ParseDlgItemInt returns, without a range check and even when the text is
// unchanged.
void CEditDazuvuzDlg::ReadNumber(int id, std::int32_t DazuvuzEntry::*field) {
    editedEntry->*field = ParseDlgItemInt(GetDlgItemText(id));
}

// Numbers are shown unsigned, as the dialog always has.
void CEditDazuvuzDlg::SetDlgItemInt(int id, std::int32_t value) {
    // A negative value shows as its 32-bit unsigned counterpart: -1 appears as 4294967295.
    SetDlgItemText(id, std::to_string(static_cast<std::uint32_t>(value)));
}

bool CEditDazuvuzDlg::OnInitDialog() {
    CenterWindow();
    Item<QCheckBox>(IDC_ACTIVE)->setChecked(editedEntry->active != 0);
    Item<QCheckBox>(IDC_EVERY_DAY)->setChecked(editedEntry->everyDay != 0);
    SetDlgItemText(IDC_NAME, editedEntry->name);
    SetDlgItemText(IDC_TEXT, StoredToShownText(editedEntry->text));
    // Read back from the controls after filling them, so that leaving an untouched field finds no
    // difference and writes nothing.
    nameInCopy = GetDlgItemText(IDC_NAME);
    textInCopy = GetDlgItemText(IDC_TEXT);
    for (const NumberField& number : kNumberFields)
        SetDlgItemInt(number.id, editedEntry->*number.field);

    toolTip.AddTools(*this, kTips, tooltipsEnabled != 0);

    SetDlgItemText(IDC_EVERY_DAY_NOTE, kEveryDayNote);
    UpdateDateFields();
    return true;
}

// Shows either the date controls or the every-day note, never both; runs once at the start and
// again after each flip of everyDay.
void CEditDazuvuzDlg::UpdateDateFields() {
    const bool everyDay = editedEntry->everyDay != 0;
    for (int id : kDateControls)
        ShowItem(id, everyDay ? SW_HIDE : SW_SHOWNORMAL);
    ShowItem(IDC_EVERY_DAY_NOTE, everyDay ? SW_SHOWNORMAL : SW_HIDE);
}
