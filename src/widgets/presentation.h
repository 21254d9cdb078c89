// SPDX-License-Identifier: GPL-3.0-or-later
// What a control tells beyond what it shows, in one place: its tooltip and chart, and what a
// screen reader is told of it (what it is, its name, description, review lines and whether it
// holds an invalid entry), each worked out when asked, so that it always tells how things stand.
// The tooltip, the accessible interface and a screen reader's review all read it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace widgets {

class Presentation final : public QObject {
    Q_OBJECT
public:
    // What the control is to a screen reader, where Qt's own role would mislead it.
    enum class Role {
        // Qt's own: a label, a button or a line edit.
        Own,
        // Drawn for the eye only (a tile's background, a value its name already says): skipped.
        Decorative,
        // A plain top-level widget reads as a filler; screen readers find a window's title and
        // status bar only in a frame, so it is one, named by its title.
        Window,
        // Spoken whenever shown, its accessible name being the text.
        Notification,
        // A label at the foot of a window, such as an address: read where a screen reader
        // reviews the window, but not among what a dialog says as it opens, which Orca builds
        // from its labels.
        Footer,
        // A list of lines, none focusable, which a screen reader's review walks one by one: Orca
        // reads no label's description there. The first line lies on the widget, the others
        // along its bottom edge, no pixel high, so that they are reviewed in order before
        // whatever lies below.
        Lines,
    };

    // widget's presentation, made the first time as role: call it as soon as the widget is made,
    // since Qt keeps the first accessible interface it makes. Later calls return the same one,
    // whatever role they name.
    static Presentation& of(QWidget* widget, Role role = Role::Own);
    // widget's, or null when it has none.
    static const Presentation* find(const QWidget* widget);

    Role role() const { return role_; }

    // What a screen reader is told as the name; unset, the widget's own (a label's text, a
    // button's caption).
    void setName(const std::function<QString()>& name);
    // Told after the name; unset, the tooltip.
    void setDescription(const std::function<QString()>& description);
    // Shown when the mouse rests on the widget; "" shows none.
    void setToolTip(const std::function<QString()>& toolTip);
    void setToolTip(const QString& toolTip);
    // Under the tooltip's text, a chart of these shares of the best, oldest first, in columns
    // slots; no shares, no chart.
    void setChart(const QList<int>& shares, int columns);
    // A list's lines; unset, the name, then each line of the description.
    void setLines(const std::function<QStringList()>& lines);
    // A line edit holds an invalid entry whenever this says so.
    void setInvalid(const std::function<bool()>& invalid);

    std::optional<QString> name() const;
    std::optional<QString> description() const;
    QString toolTip() const;
    const QList<int>& shares() const { return shares_; }
    int columns() const { return columns_; }
    QStringList lines() const;
    bool invalid() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Presentation(QWidget* widget, Role role);

    QWidget* widget() const;

    Role role_;
    std::function<QString()> name_;
    std::function<QString()> description_;
    std::function<QString()> toolTip_;
    std::function<QStringList()> lines_;
    std::function<bool()> invalid_;
    QList<int> shares_;
    int columns_ = 0;
};

// From now on the game's accessible interfaces, and its way of telling a screen reader what
// changed, are Qt's; done by the first presentation made, and by a table.
void installAccessibility();

// While one lives, what changes in line edits is the window's doing, not the player's: a screen
// reader is not told of the text, caret or selection as they change, which Orca would take for the
// box come into focus. It reads a box whole as the focus reaches it.
class WindowWrites final {
public:
    WindowWrites();
    ~WindowWrites();
    Q_DISABLE_COPY_MOVE(WindowWrites)
};

} // namespace widgets
