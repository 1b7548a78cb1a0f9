#include "ControlFactory.h"

#include "AccessibleText.h"
#include "ByteLimitedEdit.h"
#include "CListBox.h"
#include "IconResource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>
#include <QWidget>

namespace {
// A one-line edit without horizontal scrolling takes only as much text as it can show.
class FitWidthValidator final : public QValidator {
public:
    explicit FitWidthValidator(QLineEdit* edit) : QValidator(edit), edit(edit) {}
    // Measures the whole text as it would stand after the edit, and Invalid makes the line edit
    // refuse the change. The width is read at each call, so the limit follows a later resize or
    // font change. With no text margins and a contents width of 100 pixels, a text of 96 pixels is
    // accepted and one of 97 is refused.
    State validate(QString& input, int&) const override {
        const QMargins margins = edit->textMargins();
        const int available = edit->contentsRect().width() - margins.left() - margins.right() - 4;
        return edit->fontMetrics().horizontalAdvance(input) <= available ? Acceptable : Invalid;
    }

private:
    QLineEdit* edit;
};

void KeepTextWithinWidth(QLineEdit* edit) {
    // setValidator takes no ownership; the validator goes with the edit because the edit is its
    // parent.
    edit->setValidator(new FitWidthValidator(edit));
}

QWidget* CreateButton(const ControlTemplate& control, QWidget* parent) {
    auto* button = new QPushButton(TextOf(control), parent);
    button->setAutoDefault(true);
    // The default button answers Enter while no other auto-default button has the focus.
    button->setDefault(control.kind == ControlKind::DefPushButton);
    return button;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(TextOf(control), parent);
    // Without this QLabel would guess the format, and a text that looks like markup would be shown
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    // One-line statics keep their line; taller ones wrap as the desktop's statics do.
    label->setWordWrap(control.height >= 16);
    label->setAlignment((control.style & ControlStyle::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignTop);
    if (control.style & ControlStyle::Sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
        if (control.maxBytes > 0)
            LimitEditBytes(edit, control.maxBytes);
        return edit;
    }
    InstallAccessibleText();
    auto* edit = new QLineEdit(parent);
    if (!(control.style & ControlStyle::AutoHScroll))
        KeepTextWithinWidth(edit);
    // After the width's validator, which then judges what the byte limit leaves.
    if (control.maxBytes > 0)
        LimitEditBytes(edit, control.maxBytes);
    return edit;
}

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(LoadIconResource(TextOf(control).toInt()).pixmap(32, 32));
    label->setFixedSize(32, 32);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAccessibleName(QString::fromUtf8(control.accessibleName.data(),
                                               static_cast<qsizetype>(control.accessibleName.size())));
    return label;
}

// The one-pixel outline of `rectangle`, its edge pixels included. Filled as four strips: the
// raster engine strokes a drawn rectangle as a path, at many times the cost, and a pop-up
// paints five frames.
void FillOutline(QPainter& painter, const QRect& rectangle, const QColor& color) {
    painter.fillRect(rectangle.left(), rectangle.top(), rectangle.width(), 1, color);
    painter.fillRect(rectangle.left(), rectangle.bottom(), rectangle.width(), 1, color);
    painter.fillRect(rectangle.left(), rectangle.top(), 1, rectangle.height(), color);
    painter.fillRect(rectangle.right(), rectangle.top(), 1, rectangle.height(), color);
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
        // An etched frame: a dark line with a light one beside it, one pixel down and right.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        FillOutline(painter, frame, palette().color(QPalette::Mid));
        FillOutline(painter, frame.translated(1, 1), palette().color(QPalette::Light));
        if (title().isEmpty())
            return;
        const QRect titleArea(metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()),
                              metrics.height());
        painter.fillRect(titleArea, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter, title());
    }
};

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget* parent) {
    auto* box = new TemplateGroupBox(TextOf(control), parent);
    // Screen readers say the title without the blanks that set it off from the frame.
    box->setAccessibleName(box->title().trimmed());
    // Clicks inside the frame go to what lies beneath the box.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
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

} // namespace

QString TextOf(const ControlTemplate& control) {
    // The length is passed along, so the text needs no terminating zero.
    return QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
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
    // Reached for a kind that has no case above; a caller that uses the result unchecked relies on
    // each kind having one.
    return nullptr;
}
