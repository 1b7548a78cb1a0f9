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

// Only what tells one control of a kind from another. Every edit, list box and progress bar
// has a border; a multi-line edit takes Enter as a new line; a list box expands tabs, scrolls
// when its lines do not fit and tells its dialog of every click.
namespace ControlStyle {
enum : unsigned {
    None = 0,
    TabStop = 1u << 0,
    Center = 1u << 1,      // statics: centred text
    Sunken = 1u << 2,      // statics: sunken border
    MultiLine = 1u << 3,   // edits
    AutoHScroll = 1u << 4, // edits: text may grow beyond the visible width
    Sort = 1u << 5,        // list boxes
    Hidden = 1u << 6,
};
}

namespace DialogStyle {
enum : unsigned {
    None = 0,
    SystemMenu = 1u << 0,
    MinimizeBox = 1u << 1,
    StayOnTop = 1u << 2, // system-modal dialogs stay above all other windows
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
    // What a screen reader calls a control that shows no text of its own (an icon).
    std::string_view accessibleName = {};
};

struct DialogTemplate {
    int id = 0;
    std::string_view caption = {};
    // The size in dialog units.
    int width = 0;
    int height = 0;
    int pointSize = 0; // of the desktop's own font
    unsigned style = DialogStyle::None;
    std::vector<ControlTemplate> controls = {};

    const ControlTemplate* Find(int controlId) const;
};

// Problems of a template that would show up in front of a user: ids used twice, controls
// outside the dialog. Empty when the template is sound.
std::vector<std::string> CheckTemplate(const DialogTemplate& dialog);
