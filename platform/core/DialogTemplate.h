#pragma once
#include <string>
#include <string_view>
#include <vector>

// A dialog resource as data: caption, size in dialog units, font, styles, and the controls
// in template order (which is also the tab order). The builder in the GUI layer turns it
// into widgets; the table itself knows nothing of the window system.

inline constexpr int IDC_STATIC = 65535;

enum class ControlKind {
    PushButton,
    DefPushButton,
    AutoCheckBox,
    Static,
    GroupBox,
    Edit,
    ListBox,
    Icon,
    ProgressBar,
};

namespace ControlStyle {
enum : unsigned {
    None = 0,
    Group = 1u << 0,
    TabStop = 1u << 1,
    Center = 1u << 2,      // statics: centred text
    Sunken = 1u << 3,      // statics: sunken border
    MultiLine = 1u << 4,   // edits
    WantReturn = 1u << 5,  // edits: Enter starts a new line
    AutoHScroll = 1u << 6, // edits: text may grow beyond the visible width
    Sort = 1u << 7,        // list boxes
    UseTabStops = 1u << 8, // list boxes
    Notify = 1u << 9,      // list boxes
    VScroll = 1u << 10,
    Border = 1u << 11,
    Hidden = 1u << 12,
};
}

namespace DialogStyle {
enum : unsigned {
    None = 0,
    SystemMenu = 1u << 0,
    MinimizeBox = 1u << 1,
    StayOnTop = 1u << 2, // system-modal dialogs stay above all other windows
    AppWindow = 1u << 3, // gets a task-bar button of its own
    Visible = 1u << 4,
};
}

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text; // for icons: the icon resource id
    int x;
    int y;
    int cx; // 0 for icons: they take the size of their picture
    int cy;
    unsigned style = ControlStyle::None;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int cx;
    int cy;
    std::string_view fontName;
    int pointSize;
    unsigned style;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const;
};

// Problems of a template that would show up in front of a user: ids used twice, controls
// outside the dialog. Empty when the template is sound.
std::vector<std::string> CheckTemplate(const DialogTemplate& dialog);
