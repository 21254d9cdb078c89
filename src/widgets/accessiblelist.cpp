// SPDX-License-Identifier: GPL-3.0-or-later
// The list and its items, the items being no widgets, made when first asked for.
#include "accessiblelist.h"

#include "widgets/presentation.h"

#include <QAccessibleWidget>
#include <QWidget>

#include <vector>

namespace widgets {

namespace {

QStringList linesNow(const QWidget* widget) {
    const Presentation* presentation = Presentation::find(widget);
    return presentation ? presentation->lines() : QStringList();
}

class ListAccessible;

// One line: a list item, read by its text.
class ItemAccessible final : public QAccessibleInterface {
public:
    ItemAccessible(ListAccessible* list, int index)
        : list_(list)
        , index_(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    ListAccessible* list_;
    int index_;
};

class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::List) {}
    ~ListAccessible() override {
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }
    ListAccessible(const ListAccessible&) = delete;
    ListAccessible& operator=(const ListAccessible&) = delete;
    ListAccessible(ListAccessible&&) = delete;
    ListAccessible& operator=(ListAccessible&&) = delete;

    QStringList lines() const { return linesNow(widget()); }

    int childCount() const override { return static_cast<int>(lines().size()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Made once per place and kept: a screen reader knows an item by its identity.
        while (static_cast<int>(ids_.size()) <= index) {
            auto* item = new ItemAccessible(const_cast<ListAccessible*>(this),
                                            static_cast<int>(ids_.size()));
            ids_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // Only the first line has room to be pointed at.
        return childCount() > 0 && rect().contains(x, y) ? child(0) : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        // Named by its first line, whatever name the widget was given.
        if (kind == QAccessible::Name && childCount() > 0)
            return lines().value(0);
        if (kind == QAccessible::Description) {
            if (const Presentation* presentation = Presentation::find(widget()))
                return presentation->description().value_or(QString());
        }
        return QAccessibleWidget::text(kind);
    }

    // Where the index-th line lies on the screen: the first on the whole widget, so that it is
    // reviewed with what stands beside it; the others along its bottom edge, no pixel high, so
    // that a review of the screen takes each for a line of its own, in order, before whatever
    // lies below.
    QRect lineRect(int index) const {
        const QRect whole = rect();
        if (index == 0)
            return whole;
        return {whole.left(), whole.bottom(), whole.width(), 0};
    }

private:
    mutable std::vector<QAccessible::Id> ids_;
};

bool ItemAccessible::isValid() const {
    return list_->isValid() && index_ < list_->childCount();
}

QWindow* ItemAccessible::window() const {
    return list_->window();
}

QAccessibleInterface* ItemAccessible::parent() const {
    return list_;
}

QString ItemAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? list_->lines().value(index_) : QString();
}

QRect ItemAccessible::rect() const {
    return list_->lineRect(index_);
}

QAccessible::State ItemAccessible::state() const {
    QAccessible::State state;
    const QAccessible::State listState = list_->state();
    state.invisible = listState.invisible;
    state.offscreen = listState.offscreen;
    state.readOnly = true;
    return state;
}

} // namespace

QAccessibleInterface* lineListAccessible(QWidget* widget) {
    return new ListAccessible(widget);
}

} // namespace widgets
