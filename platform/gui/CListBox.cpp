#include "CListBox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {
// Draws the text before a line's last tab at the left and the rest at the tab stop.
class TabStopDelegate final : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(CListBox* list) : QStyledItemDelegate(list), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        QStyle* style = list->style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list);

        const QRect area =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, list).adjusted(2, 0, -2, 0);
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (tab < 0 || list->TabStop() <= 0) {
            painter->drawText(area, flags, QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        } else {
            const int column = area.left() + list->TabStop();
            painter->drawText(area.adjusted(0, 0, column - area.right() - 4, 0), flags, text.left(tab));
            painter->drawText(QRect(column, area.top(), area.right() - column, area.height()), flags,
                              text.mid(tab + 1));
        }
        painter->restore();
    }

private:
    CListBox* list;
};
} // namespace

CListBox::CListBox(bool sorted, QWidget* parent) : QListWidget(parent), sorted(sorted) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TabStopDelegate(this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QListWidget::itemSelectionChanged, this, &CListBox::selectionChanged);
}

int CListBox::AddString(const std::string& line) {
    const QString text = QString::fromStdString(line);
    int row = count();
    if (sorted) {
        // After every line that sorts before it or equal to it, found by halving.
        int low = 0;
        int high = count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (QString::compare(item(middle)->text(), text, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        row = low;
    }
    const QSignalBlocker quiet(this);
    auto* item = new QListWidgetItem(text);
    // The line's bytes as given, also those that are not UTF-8 and cannot be shown.
    item->setData(Qt::UserRole, QByteArray::fromStdString(line));
    insertItem(row, item);
    return row;
}

// Changes made by the program are not reported as the user's selection changes.
void CListBox::DeleteString(int index) {
    const QSignalBlocker quiet(this);
    const bool wasSelected = GetCurSel() == index;
    delete takeItem(index);
    if (wasSelected)
        clearSelection();
}

void CListBox::ResetContent() {
    const QSignalBlocker quiet(this);
    clear();
}

int CListBox::GetCount() const {
    return count();
}

int CListBox::GetCurSel() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void CListBox::SetCurSel(int index) {
    const QSignalBlocker quiet(this);
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

std::string CListBox::GetText(int index) const {
    const QListWidgetItem* line = item(index);
    return line ? line->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

void CListBox::SetTabStop(int pixels) {
    tabStop = pixels;
    viewport()->update();
}

// With no line selected, the first arrow key selects the line that has the focus frame, which
// is the first one after the list was filled (Qt gives it the frame when the list takes the
// focus), rather than moving on to the line after it. A screen reader follows the focus, and
// Qt reports the line as focused only when the frame moves: when it stays, the line is
// reported here, or the reader would say nothing of the line just selected.
void CListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow && event->modifiers() == Qt::NoModifier && count() > 0 && selectedItems().isEmpty()) {
        const bool framed = currentRow() >= 0;
        const int line = framed ? currentRow() : 0;
        setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
        if (framed && QAccessible::isActive()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(line);
            QAccessible::updateAccessibility(&focus);
        }
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
