// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's status bar: a message, and in whatever room it leaves, a longer line that
// shows as much as fits.
#pragma once

#include <QList>
#include <QMap>
#include <QStatusBar>

class QLabel;

namespace widgets {

class ElidedLabel;

class StatusBar final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent);

    // The first panel: always shown whole when it fits the bar, cut at its edge when not, and
    // whole in its tooltip.
    void setMessage(const QString& text);
    QString message() const;

    // What has gone wrong with a file of the player's, under key: shown beside the message, all
    // of them at once, until cleared. A lasting notice, of something done rather than still
    // wrong, stays until another takes its key.
    void setNotice(int key, const QString& text, bool lasting = false);
    void clearNotice(int key);
    QString notices() const;

    // The last panel: summary cut to the room left, details in its tooltip and description, and
    // under them in the tooltip, once there are any, a chart of these shares of the best in
    // chartColumns slots.
    void setSecondLine(const QString& summary, const QString& details,
                       const QList<int>& shares = {}, int chartColumns = 0);

protected:
    // Laid out again at a new width, as when the window grows.
    void resizeEvent(QResizeEvent* event) override;
    // A line between panels that both show something, so that their texts never run together.
    void paintEvent(QPaintEvent* event) override;

private:
    void fitPanels();
    void showNotices();
    // The second panel's summary and each line of its details, as a screen reader walks them.
    QStringList secondLineLines() const;

    struct Notice {
        QString text;
        bool lasting = false;
    };

    QLabel* message_ = nullptr;
    ElidedLabel* notices_ = nullptr;
    QMap<int, Notice> noticeTexts_;
    ElidedLabel* secondLine_ = nullptr;
    QString details_;
};

} // namespace widgets
