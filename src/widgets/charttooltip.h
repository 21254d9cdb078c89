// A tooltip of plain text with the recent deals' chart under it, which QToolTip, showing text
// alone, cannot give.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QFrame;
class QLabel;
class QTimer;

namespace widgets {

class ShareChart;

class ChartToolTip final : public QObject {
    Q_OBJECT
public:
    // Watches widget's requests for its tooltip, and answers them with the content once there
    // is a chart to show; until then the widget's own tooltip shows as usual.
    explicit ChartToolTip(QWidget* widget);
    ~ChartToolTip() override;
    Q_DISABLE_COPY_MOVE(ChartToolTip)

    // The chart draws shares in columns slots.
    void setContent(const QString& text, const QList<int>& shares, int columns);

    // The tooltip's window while it is shown, else nullptr.
    QFrame* shown() const;
    void hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QPoint& at);

    QPointer<QWidget> widget_;
    QString text_;
    QList<int> shares_;
    int columns_ = 0;
    QFrame* tip_ = nullptr; // made the first time it is shown
    QLabel* label_ = nullptr;
    ShareChart* chart_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace widgets
