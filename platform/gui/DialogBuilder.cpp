/*
 * Builds the controls of a dialog from its template and places them in pixels scaled to the
 * dialog's font. The DialogLayout constructor sets the font, creates the children, and records
 * them in built, for layout, and in items, for lookup by id. Apply then derives the units from the
 * font, widens them until the one-line texts fit, sizes the window and places the children. It can
 * run again after texts change, as it starts from the font and the template each time.
 */
#include "DialogBuilder.h"

#include "CListBox.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>

// Averages the advance of the 52 letters and keeps the fraction, since rounding here would add up
// over a wide dialog: an alphabet 338 pixels wide gives 6.5.
DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    averageCharWidth = metrics.horizontalAdvance(alphabet) / 52.0;
    charHeight = metrics.height();
}

int DialogUnits::X(int units) const {
    return static_cast<int>(std::lround(units * averageCharWidth / 4.0));
}

// Eight vertical units make one line of text. With a height of 17, 14 units are 29.75 pixels,
// rounded to 30.
int DialogUnits::Y(int units) const {
    return static_cast<int>(std::lround(units * charHeight / 8.0));
}

// Both sizes go into one icon, and Qt picks the fitting one when a pixmap is asked for. Id 128
// reads :/icons/128-32.xpm and :/icons/128-16.xpm.
QIcon LoadIconResource(int id) {
    QIcon icon;
    for (int size : {32, 16})
        icon.addFile(QStringLiteral(":/icons/%1-%2.xpm").arg(id).arg(size), QSize(size, size));
    return icon;
}

// The family is the desktop's and the size the template's, so the pixel size of a dialog differs
// between desktops.
QFont DialogFont(const DialogTemplate& dialog) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(dialog.pointSize);
    return font;
}

namespace {
// A one-line edit without horizontal scrolling takes only as much text as it can show.
class FitWidthValidator final : public QValidator {
public:
    explicit FitWidthValidator(QLineEdit* edit) : QValidator(edit), edit(edit) {}
    // Called with the text an edit would produce; Invalid keeps the old text. As the width is
    // taken from the edit itself, the limit is right only once Apply has given the edit its
    // geometry.
    State validate(QString& input, int&) const override {
        const QMargins margins = edit->textMargins();
        const int available = edit->contentsRect().width() - margins.left() - margins.right() - 4;
        return edit->fontMetrics().horizontalAdvance(input) <= available ? Acceptable : Invalid;
    }

private:
    QLineEdit* edit;
};

void KeepTextWithinWidth(QLineEdit* edit) {
    edit->setValidator(new FitWidthValidator(edit));
}

QString TextOf(const ControlTemplate& control) {
    return QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
}

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(TextOf(control), parent);
    // With auto-default, a button that has the focus answers Enter itself, in place of the default
    // button.
    button->setAutoDefault(true);
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(TextOf(control), parent);
    label->setTextFormat(Qt::PlainText);
    // One-line statics keep their line; taller ones wrap as the desktop's statics do.
    label->setWordWrap(control.cy >= 16);
    label->setAlignment((control.style & ControlStyle::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    if (control.style & ControlStyle::Sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Mouse events pass through the label to the widget under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    if (control.style & ControlStyle::MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setTabChangesFocus(true);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    // An edit with AutoHScroll scrolls sideways and takes text of greater width than its own.
    if (!(control.style & ControlStyle::AutoHScroll))
        KeepTextWithinWidth(edit);
    return edit;
}

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(LoadIconResource(TextOf(control).toInt()).pixmap(32, 32));
    // The icon keeps this size whatever the dialog's units are; Apply accordingly moves it without
    // resizing it.
    label->setFixedSize(32, 32);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A group box as the templates draw it: an etched frame whose top line runs through the
// middle of the title, and the title exactly as given, its blanks included.
class TemplateGroupBox final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // Lowering the top edge by half the font's height puts the line at the middle of the
        // title, whose area starts at y 0.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty())
            return;
        const QRect titleArea(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()),
                              metrics.height());
        // Clears the stretch of frame under the title; an empty title has returned by now and
        // keeps an unbroken line.
        painter.fillRect(titleArea, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, title());
    }
};

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget* parent) {
    auto* box = new TemplateGroupBox(TextOf(control), parent);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The constructor of DialogLayout leaves a NoFocus child alone unless its template asks for a
    // tab stop.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* CreateProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* CreateControl(const ControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        return CreateButton(control, parent);
    case ControlKind::AutoCheckBox:
        return new QCheckBox(TextOf(control), parent);
    case ControlKind::Static:
        return CreateStatic(control, parent);
    case ControlKind::GroupBox:
        return CreateGroupBox(control, parent);
    case ControlKind::Edit:
        return CreateEdit(control, parent);
    case ControlKind::ListBox:
        return new CListBox(control.style & ControlStyle::Sort, parent);
    case ControlKind::Icon:
        return CreateIcon(control, parent);
    case ControlKind::ProgressBar:
        return CreateProgressBar(parent);
    }
    return nullptr;
}
} // namespace

namespace {
// Tells which controls count when the dialog is widened. The limit of 16 for statics must match
// the word wrap limit in CreateStatic: a label that wraps needs no extra width, while one that
// does not would be cut.
bool HoldsOneLineOfText(const ControlTemplate& control) {
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::AutoCheckBox:
        return true;
    case ControlKind::Static:
        return control.cy < 16;
    default:
        return false;
    }
}

// How much wider than the font's average character the horizontal unit must be so that no
// one-line text is cut: fonts differ in how wide their texts are against their average.
double WidthFactorForTexts(const DialogTemplate& dialog,
                           const QList<QPair<const ControlTemplate*, QWidget*>>& built,
                           const DialogUnits& units) {
    // Starting at 1.0 means the units are never narrowed.
    double factor = 1.0;
    for (const auto& [control, widget] : built) {
        // A control without width is passed over, as it would lead to a division by zero.
        if (!HoldsOneLineOfText(*control) || control->cx <= 0)
            continue;
        const double needed = widget->sizeHint().width();
        // The control that lacks the most room decides for the whole dialog, so proportions are
        // kept. A button of 81 pixels whose hint is 90 asks for a factor of about 1.11. Hidden
        // controls count too, since they may be shown later.
        factor = std::max(factor, needed / units.X(control->cx));
    }
    Q_UNUSED(dialog);
    return factor;
}
} // namespace

DialogLayout::DialogLayout(const DialogTemplate& dialog, QWidget* widget) : dialog(dialog), widget(widget) {
    // Must come before the children are made: they inherit this font, and Apply reads it back from
    // the widget to compute the units.
    widget->setFont(DialogFont(dialog));
    widget->setWindowTitle(
        QString::fromUtf8(dialog.caption.data(), static_cast<qsizetype>(dialog.caption.size())));

    QWidget* previousTabStop = nullptr;
    QString previousLabel;
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* child = CreateControl(control, widget);
        // An edit or list is announced by the label that stands before it in the template.
        if (control.kind == ControlKind::Static && !control.text.empty())
            previousLabel = TextOf(control);
        // A label stays in force until the next static with text, so two edits after one label get
        // the same name.
        if ((control.kind == ControlKind::Edit || control.kind == ControlKind::ListBox) &&
            !previousLabel.isEmpty())
            child->setAccessibleName(previousLabel);
        // Keeps a pointer into the template, which must therefore outlive this layout with its
        // controls left in place.
        built.append({&control, child});
        if (control.style & ControlStyle::TabStop) {
            child->setFocusPolicy(Qt::StrongFocus);
            // Links each tab stop to the one before, so Tab follows the order of the template.
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, child);
            previousTabStop = child;
        } else if (child->focusPolicy() != Qt::NoFocus) {
            // Without the tab stop style a control that can take the focus still does so on a
            // click, but Tab passes it by.
            child->setFocusPolicy(Qt::ClickFocus);
        }
        // An explicit hide lasts: showing the dialog does not bring the child up with it.
        if (control.style & ControlStyle::Hidden)
            child->hide();
        // IDC_STATIC marks controls that are not looked up by id. For other ids, a repeated one
        // would leave the later control in items.
        if (control.id != IDC_STATIC) {
            child->setObjectName(QString::number(control.id));
            items.insert(control.id, child);
        }
    }
    // Group boxes only frame the controls drawn over them.
    for (const auto& [control, child] : built) {
        // Each call puts its box at the very bottom, so a later group box ends up under an earlier
        // one.
        if (control->kind == ControlKind::GroupBox)
            child->lower();
    }
    Apply();
}

void DialogLayout::Apply() {
    // Starts afresh from the font, so repeated calls do not widen the units twice. The texts are
    // measured against these plain units before Widen changes them.
    units = DialogUnits(widget->font());
    units.Widen(WidthFactorForTexts(dialog, built, units));
    const QSize size(units.X(dialog.cx), units.Y(dialog.cy));
    if (widget->size() != size) {
        // Taken before the resize, which keeps the top left corner, so that the dialog grows about
        // its middle. One that starts at x 100 and goes from 300 to 360 pixels has its centre at
        // 249 and moves to x 69.
        const QPoint center = widget->geometry().center();
        widget->setFixedSize(size);
        // A dialog neither shown nor moved yet has no position to keep, and its placing is left to
        // the window system.
        if (widget->isVisible() || widget->testAttribute(Qt::WA_Moved))
            widget->move(center - QPoint(size.width() / 2, size.height() / 2));
    }
    for (const auto& [control, child] : built) {
        if (control->kind == ControlKind::Icon)
            child->move(units.X(control->x), units.Y(control->y));
        else
            child->setGeometry(units.Rect(control->x, control->y, control->cx, control->cy));
    }
}
