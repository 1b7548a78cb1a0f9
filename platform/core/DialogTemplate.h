#pragma once
#include <cstddef>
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

// One control, written with designated initialisers: a row names what it sets and leaves the
// rest to these defaults (IDC_STATIC, no text, no style; no size for an icon).
struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Static;
    std::string_view text = {}; // for icons: the icon resource id
    // The place in dialog units, from the dialog's top left corner.
    int x = 0;
    int y = 0;
    int width = 0; // 0 for icons: they take the size of their picture
    int height = 0;
    unsigned style = ControlStyle::None;
    // Edits: the most bytes of UTF-8 the field keeps, and so the most the user can enter
    // (0: no bound).
    std::size_t maxBytes = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string_view caption = {};
    // The size in dialog units.
    int width = 0;
    int height = 0;
    std::string_view fontName = {};
    int pointSize = 0;
    unsigned style = DialogStyle::None;
    std::vector<ControlTemplate> controls = {};

    const ControlTemplate* Find(int controlId) const;
};

// Problems of a template that would show up in front of a user: ids used twice, controls
// outside the dialog. Empty when the template is sound.
std::vector<std::string> CheckTemplate(const DialogTemplate& dialog);
