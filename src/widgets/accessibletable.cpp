// SPDX-License-Identifier: GPL-3.0-or-later
// The table's accessible interfaces and its keyboard, over a container of labels.
#include "accessibletable.h"

#include "widgets/announcer.h"
#include "widgets/presentation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace widgets {

namespace {

// What makes a container a table: its columns, its headers and the cell the keyboard has reached,
// riding on it as a child, which also moves through the cells with the keys a screen-reader user
// moves through a table with.
class Table final : public QObject {
public:
    Table(QWidget* container, QStringList names);
    ~Table() override;
    Q_DISABLE_COPY_MOVE(Table)

    // Looked up for every widget a screen reader may be told of, and for its parent: at once,
    // not through the children of a window of a hundred.
    static Table* of(const QWidget* container) {
        return container ? all().value(container) : nullptr;
    }

    const QStringList columns;
    QList<QWidget*> headers;
    int current = 0;

    QList<QWidget*> cells() const {
        QList<QWidget*> cells = parent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        cells.removeIf([this](QWidget* child) { return headers.contains(child); });
        return cells;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QHash<const QWidget*, Table*>& all() {
        static QHash<const QWidget*, Table*> tables;
        return tables;
    }
    void tellEdge(int key);
    Announcer* edges();
    void tellCurrent();
    void outlineCurrent();
    int target(int key) const;

    QWidget* container() const { return static_cast<QWidget*>(parent()); }

    QPointer<Announcer> edges_; // made when first wanted, where the edges are told
    const QWidget* const of_;   // the container, which is gone by the time this is
};

QStringList columnsOf(const QWidget* container) {
    const Table* table = Table::of(container);
    return table ? table->columns : QStringList();
}

QList<QWidget*> headersOf(const QWidget* container) {
    const Table* table = Table::of(container);
    return table ? table->headers : QList<QWidget*>();
}

QList<QWidget*> cellsOf(const QWidget* container) {
    const Table* table = Table::of(container);
    return table ? table->cells() : QList<QWidget*>();
}

int currentCell(const QWidget* container) {
    const Table* table = Table::of(container);
    return table ? table->current : 0;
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
        if (kind == QAccessible::Description) {
            if (const Presentation* presentation = Presentation::find(widget()))
                return presentation->description().value_or(QString());
        }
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

Table::Table(QWidget* container, QStringList names)
    : QObject(container)
    , columns(std::move(names))
    , of_(container) {
    all().insert(container, this);
    container->installEventFilter(this);
}

Table::~Table() {
    all().remove(of_);
    delete edges_;
}

Announcer* Table::edges() {
    if (!edges_) {
        // Orca says the title and the labels of a dialog before every notification in it: the
        // edges of a table in a window over another are told from that one's status bar, where
        // Orca says a notification as it stands, whichever window is active.
        QWidget* under = container()->window()->parentWidget();
        auto* bar = under ? under->window()->findChild<QStatusBar*>() : nullptr;
        edges_ = new Announcer(bar ? static_cast<QWidget*>(bar) : container()->window(),
                               Announcer::When::AtOnce);
    }
    return edges_;
}

bool Table::eventFilter(QObject* watched, QEvent* event) {
    if (watched != container())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // After Qt has told of the table taking the focus.
        QTimer::singleShot(0, this, [this] { tellCurrent(); });
        container()->update();
        break;
    case QEvent::FocusOut:
        container()->update();
        break;
    case QEvent::Paint:
        outlineCurrent();
        break;
    case QEvent::KeyPress:
        if (const int to = target(static_cast<QKeyEvent*>(event)->key()); to >= 0) {
            if (to == current)
                tellEdge(static_cast<QKeyEvent*>(event)->key());
            current = to;
            tellCurrent();
            container()->update();
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// A screen reader says nothing of a focus that stays where it was: at an edge the cell is said
// again, with the edge it stands at.
void Table::tellEdge(int key) {
    const QList<QWidget*> all = cells();
    if (current >= all.size())
        return;
    const QString cell =
        QAccessible::queryAccessibleInterface(all.at(current))->text(QAccessible::Name);
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool start = key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_Left;
    const QString edge =
        across ? (start ? QStringLiteral("Start of row") : QStringLiteral("End of row"))
               : (start ? QStringLiteral("Top of table") : QStringLiteral("Bottom of table"));
    edges()->announce(edge + QStringLiteral(": ") + cell + (cell.endsWith(u'.') ? "" : "."));
}

void Table::tellCurrent() {
    const QList<QWidget*> all = cells();
    if (container()->hasFocus() && current < all.size())
        tellFocus(all.at(current));
}

// Drawn on the container, under its cells, which draw no background of their own: a frame just
// outside the cell that holds the focus.
void Table::outlineCurrent() {
    const QList<QWidget*> all = cells();
    if (!container()->hasFocus() || current >= all.size())
        return;
    QPainter painter(container());
    const int width = std::max(2, container()->fontMetrics().height() / 8);
    painter.setPen(QPen(container()->palette().color(QPalette::Highlight), width));
    // Clear of the text, which may reach its cell's edge, as a right-aligned score does.
    const int out = width + 1;
    painter.drawRect(all.at(current)->geometry().adjusted(-out, -out, out - 1, out - 1));
}

// The cell key moves to, or -1 when it is not a moving key. At an edge the cell stays and is told
// again, so that the player hears where the table ends.
int Table::target(int key) const {
    const int width = std::max(1, int(columns.size()));
    const int rows = int(cells().size()) / width;
    const int row = current / width;
    const int column = current % width;
    const auto at = [width](int r, int c) { return r * width + c; };
    switch (key) {
    case Qt::Key_Up:
        return at(std::max(row - 1, 0), column);
    case Qt::Key_Down:
        return at(std::min(row + 1, rows - 1), column);
    case Qt::Key_Left:
        return at(row, std::max(column - 1, 0));
    case Qt::Key_Right:
        return at(row, std::min(column + 1, width - 1));
    case Qt::Key_Home:
        return at(0, column);
    case Qt::Key_End:
        return at(rows - 1, column);
    default:
        return -1;
    }
}

} // namespace

void makeTable(QWidget* container, const QStringList& columns) {
    installAccessibility();
    auto* table = new Table(container, columns);
    container->setFocusPolicy(Qt::TabFocus);
    // Headers for the screen reader alone: never shown, never reached by the keyboard.
    for (const QString& column : columns) {
        auto* header = new QWidget(container);
        // Known for one before Qt first describes it, as its name is given.
        table->headers << header;
        header->setAccessibleName(column);
        header->hide();
    }
}

void setCurrentTableRow(QWidget* container, int row) {
    if (Table* table = Table::of(container))
        table->current = row * std::max(1, int(table->columns.size()));
}

QAccessibleInterface* tableAccessibleFor(QWidget* widget) {
    if (!columnsOf(widget).isEmpty())
        return new TableAccessible(widget);
    if (!columnsOf(widget->parentWidget()).isEmpty()) {
        if (headersOf(widget->parentWidget()).contains(widget))
            return new QAccessibleWidget(widget, QAccessible::ColumnHeader);
        return new CellAccessible(widget);
    }
    return nullptr;
}

} // namespace widgets
