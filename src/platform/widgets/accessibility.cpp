// Accessible interfaces for decorative widgets, the main window, notifications, line edits and
// a grid of labels read as a table.
#include "accessibility.h"

#include "platform/widgets/accessiblelineedit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace platform {

namespace {

// Marking a widget stores a dynamic property on it, and a factory registered with QAccessible
// reads that property to choose the interface a screen reader gets. Where no rule fits, the
// factory returns null and Qt falls back to its own interfaces. Tables and their cells hold no
// copy of the grid: positions are worked out at each query from the container's column names and
// its list of child widgets.
const char* const kDecorative = "quandrilDecorative";
const char* const kMainWindow = "quandrilMainWindow";
const char* const kNotification = "quandrilNotification";
const char* const kTableColumns = "quandrilTableColumns";

class DecorativeAccessible final : public QAccessibleWidget {
public:
    explicit DecorativeAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Changes only what assistive technology is told; the widget is still drawn.
        state.invisible = true;
        return state;
    }
};

// Empty for a null container, such as the parent of a top-level widget, and for one never marked,
// so an empty list means "not a table".
QStringList tableColumns(const QWidget* container) {
    return container ? container->property(kTableColumns).toStringList() : QStringList();
}

// Widgets nested inside a cell are left out, or they would shift the cells after them. The order
// is that of the child list, which raise() and lower() change, so restacking cells moves them in
// the table. container must not be null.
QList<QWidget*> cellsOf(const QWidget* container) {
    return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* container)
        : QAccessibleWidget(container, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast picks the table base within this object; a bare this turned into void* would
        // point at the wrong base.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        const QList<QWidget*> cells = cellsOf(widget());
        // With three columns, row 1 column 2 is index 5. The column is checked by itself because
        // row 0 column 3 would otherwise reach index 3, the first cell of row 1.
        const int index = row * columnCount() + column;
        if (row < 0 || column < 0 || column >= columnCount() || index >= cells.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells.at(index));
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return tableColumns(widget()).value(column);
    }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int columnCount() const override { return int(tableColumns(widget()).size()); }
    // Whole rows only: 7 cells under 3 columns count as 2. No columns gives 0, which avoids
    // dividing by zero.
    int rowCount() const override {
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

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The reverse of cellAt(): index 5 under three columns is column 2, row 1.
    int columnIndex() const override { return index() % columns(); }
    int rowIndex() const override { return index() / columns(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }

private:
    // At least 1, so the divisions above hold even if the container's column names are emptied
    // later.
    int columns() const { return std::max(1, int(tableColumns(widget()->parentWidget()).size())); }
    int index() const { return int(cellsOf(widget()->parentWidget()).indexOf(widget())); }
};

// The order of the tests matters: a mark on the widget itself wins over its place in a table, so a
// decorative child is reported invisible yet still takes up a cell position. Qt asks with the
// widget's class name, then with those of its base classes, until an answer is not null.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(kDecorative).toBool())
        return new DecorativeAccessible(widget);
    if (widget->property(kMainWindow).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (widget->property(kNotification).toBool())
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // Asked class by class, so a line edit of any subclass gets it once Qt reaches QLineEdit.
    if (className == QLatin1StringView("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit*>(widget));
    // Tested before the parent, so a table inside a table is presented as a table and not as a
    // cell.
    if (!tableColumns(widget).isEmpty())
        return new TableAccessible(widget);
    if (!tableColumns(widget->parentWidget()).isEmpty())
        return new CellAccessible(widget);
    return nullptr;
}

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void markDecorative(QWidget* widget) {
    installFactory();
    widget->setProperty(kDecorative, true);
}

void markMainWindow(QWidget* window) {
    installFactory();
    window->setProperty(kMainWindow, true);
}

void markNotification(QWidget* widget) {
    installFactory();
    widget->setProperty(kNotification, true);
}

// An empty columns list counts as no mark at all.
void markTable(QWidget* container, const QStringList& columns) {
    installFactory();
    container->setProperty(kTableColumns, columns);
}

} // namespace platform
