// SPDX-License-Identifier: GPL-3.0-or-later
// The table's accessible interfaces and its keyboard, over a container of labels.
#include "accessibletable.h"

#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace widgets {

namespace {

// Presents a plain container widget to screen readers as a table and moves a current cell through
// it by keyboard. The shared state rides on the container as dynamic properties: its column titles
// and the index of its current cell, counted row by row. The accessible interfaces keep no copy of
// it; they work out rows, columns and focus from those properties and the container's children
// when asked. The key filter writes the current cell, then sends a focus event for it. makeTable
// comes first, since the columns property is what marks a container as a table.
const char* const kColumns = "quandrilTableColumns";
const char* const kCurrentCell = "quandrilCurrentCell";
const char* const kColumnHeader = "quandrilColumnHeader";

QStringList columnsOf(const QWidget* container) {
    // Asked of every widget Qt describes: a look among the few dynamic properties a widget holds
    // costs less than a look up by name, which searches the class's own properties first.
    if (!container || !container->dynamicPropertyNames().contains(kColumns))
        return {};
    return container->property(kColumns).toStringList();
}

bool isHeader(const QWidget* widget) {
    // Cells need no mark of their own: a property never set reads as false.
    return widget->property(kColumnHeader).toBool();
}

// The headers are made first, so they lead the container's children.
QList<QWidget*> headersOf(const QWidget* container) {
    QList<QWidget*> headers = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    headers.removeIf([](const QWidget* child) { return !isHeader(child); });
    return headers;
}

QList<QWidget*> cellsOf(const QWidget* container) {
    QList<QWidget*> cells = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Whatever direct child widget is not a header counts as a cell, label or not, so a helper
    // widget put in the container would shift the cells after it.
    cells.removeIf(isHeader);
    return cells;
}

int currentCell(const QWidget* container) {
    // Reads as 0, the first cell, until it is set. It may lie past the last cell while the cells
    // are still being made, so callers check it against their number.
    return container->property(kCurrentCell).toInt();
}

// Qt's own focus stays on the container; this event names the cell instead, and
// CellAccessible::state() bears it out when the screen reader then asks.
void tellFocus(QWidget* cell) {
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* container)
        : QAccessibleWidget(container, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* focusChild() const override {
        const QList<QWidget*> cells = cellsOf(widget());
        // Null while the focus is elsewhere, so that a current cell is not taken for the focus of
        // a table the user has left.
        if (!widget()->hasFocus() || currentCell(widget()) >= cells.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells.at(currentCell(widget())));
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        const QList<QWidget*> cells = cellsOf(widget());
        const int index = row * columnCount() + column;
        // The column is checked by itself because the index alone would wrap: under 4 columns, row
        // 0 and column 4 give index 4, which is the first cell of row 1.
        if (row < 0 || column < 0 || column >= columnCount() || index >= cells.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells.at(index));
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return columnsOf(widget()).value(column);
    }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int columnCount() const override { return int(columnsOf(widget()).size()); }
    int rowCount() const override {
        // Whole rows only, and 0 rather than a division by zero when there are no columns.
        return columnCount() ? int(cellsOf(widget()).size()) / columnCount() : 0;
    }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}
};

// A cell holds no position: it finds its index among its siblings at each question, so cells made
// later need no telling. It is made only for a child of a marked container, which is why
// container() is used without a null check.
class CellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit CellAccessible(QWidget* cell)
        : QAccessibleWidget(cell, QAccessible::Cell) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        // A label's text is its name unless it was given one.
        const auto* label = qobject_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }

    // The focus is the table's; the cell it has reached is told as focused.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = container()->focusPolicy() != Qt::NoFocus;
        // Both halves are needed: the current cell is remembered while the focus is away, and must
        // not be told as focused then.
        state.focused = container()->hasFocus() && index() == currentCell(container());
        return state;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const QList<QWidget*> headers = headersOf(container());
        if (columnIndex() >= headers.size())
            return {};
        // Headers are made one for each column in the same order, so the cell's column is also its
        // header's place in the list.
        return {QAccessible::queryAccessibleInterface(headers.at(columnIndex()))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Under 4 columns, the cell of index 6 is in column 2 (6 % 4) of row 1 (6 / 4), both from 0.
    int columnIndex() const override { return index() % columns(); }
    int rowIndex() const override { return index() / columns(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(container());
    }

private:
    QWidget* container() const { return widget()->parentWidget(); }
    // At least 1, as it is a divisor.
    int columns() const { return std::max(1, int(columnsOf(container()).size())); }
    int index() const { return int(cellsOf(container()).indexOf(widget())); }
};

// Moves the table's current cell with the keys a screen-reader user moves through a table with.
class TableKeys final : public QObject {
public:
    // The announcer goes in the window because a child of the container would count as a cell. The
    // container must therefore already be in its window here: without a parent, window() is the
    // container itself.
    explicit TableKeys(QWidget* container)
        : QObject(container)
        , edges_(new Announcer(container->window())) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Holds because makeTable installs this filter on the container alone.
        auto* container = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            // After Qt has told of the table taking the focus.
            QTimer::singleShot(0, container, [container] { tellCurrent(container); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Negative for keys that do not move, and for Down or End in a table without a whole
            // row; these go on to the container as usual.
            if (const int to = target(container, key); to >= 0) {
                // Compared before the property is written, as afterwards the two would be equal at
                // every move. The edge is announced ahead of the focus event, so that it is heard
                // first.
                if (to == currentCell(container))
                    tellEdge(container, key);
                container->setProperty(kCurrentCell, to);
                tellCurrent(container);
                // The key is used up, so that nothing further, such as a scroll area around the
                // table, acts on it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A screen reader says nothing of a focus that stays where it was: at an edge the cell is
    // said again, with the edge it stands at.
    void tellEdge(const QWidget* container, int key) {
        const QList<QWidget*> cells = cellsOf(container);
        // Up or Home in a table without cells targets cell 0 and gets this far, with nothing to
        // name.
        if (currentCell(container) >= cells.size())
            return;
        const QString cell = QAccessible::queryAccessibleInterface(cells.at(currentCell(container)))
                                 ->text(QAccessible::Name);
        const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
        // Only keys that target() moves with arrive here, so whatever is not a start is an end:
        // Right ends a row, Down and End the table.
        const bool start = key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_Left;
        const QString edge =
            across ? (start ? QStringLiteral("Start of row") : QStringLiteral("End of row"))
                   : (start ? QStringLiteral("Top of table") : QStringLiteral("Bottom of table"));
        edges_->announce(edge + QStringLiteral(": ") + cell + (cell.endsWith(u'.') ? "" : "."));
    }

    static void tellCurrent(QWidget* container) {
        const QList<QWidget*> cells = cellsOf(container);
        // Checked again here because the focus may have moved on before the timer set at FocusIn
        // fires.
        if (container->hasFocus() && currentCell(container) < cells.size())
            tellFocus(cells.at(currentCell(container)));
    }

    // The cell key moves to, or -1 when it is not a moving key. At an edge the cell stays and is
    // told again, so that the player hears where the table ends.
    static int target(const QWidget* container, int key) {
        const int columns = std::max(1, int(columnsOf(container).size()));
        const int rows = int(cellsOf(container).size()) / columns;
        // With 4 columns and 12 cells, cell 5 is row 1, column 1: Down gives 2 * 4 + 1 = 9, Home
        // gives 1 and End 9. From cell 7, Right is held at column 3 and gives 7 again, which the
        // caller takes for an edge.
        const int row = currentCell(container) / columns;
        const int column = currentCell(container) % columns;
        const auto at = [columns](int r, int c) { return r * columns + c; };
        switch (key) {
        case Qt::Key_Up:
            return at(std::max(row - 1, 0), column);
        case Qt::Key_Down:
            return at(std::min(row + 1, rows - 1), column);
        case Qt::Key_Left:
            return at(row, std::max(column - 1, 0));
        case Qt::Key_Right:
            return at(row, std::min(column + 1, columns - 1));
        case Qt::Key_Home:
            return at(0, column);
        case Qt::Key_End:
            return at(rows - 1, column);
        default:
            return -1;
        }
    }

    // Owned by the window it was made in, not by this filter.
    Announcer* edges_;
};

} // namespace

void makeTable(QWidget* container, const QStringList& columns) {
    // Set before any child is made, because tableAccessibleFor() knows the table and its children
    // by this property alone.
    container->setProperty(kColumns, columns);
    container->setFocusPolicy(Qt::TabFocus);
    container->installEventFilter(new TableKeys(container));
    // Headers for the screen reader alone: never shown, never reached by the keyboard.
    for (const QString& column : columns) {
        auto* header = new QWidget(container);
        header->setProperty(kColumnHeader, true);
        header->setAccessibleName(column);
        // Hidden explicitly, as a child left alone would appear together with the container.
        header->hide();
    }
}

void setCurrentTableRow(QWidget* container, int row) {
    // Needs makeTable to have run, for the number of columns: row 2 under 4 columns is cell 8. The
    // cells may come later, but row must not be negative, since readers check only the upper end.
    // No focus event is sent.
    container->setProperty(kCurrentCell, row * std::max(1, int(columnsOf(container).size())));
}

QAccessibleInterface* tableAccessibleFor(QWidget* widget) {
    // The widget's own mark is looked at before its parent's, so a table placed inside another is
    // told as a table, not as a cell.
    if (!columnsOf(widget).isEmpty())
        return new TableAccessible(widget);
    if (!columnsOf(widget->parentWidget()).isEmpty()) {
        if (isHeader(widget))
            return new QAccessibleWidget(widget, QAccessible::ColumnHeader);
        return new CellAccessible(widget);
    }
    return nullptr;
}

} // namespace widgets
