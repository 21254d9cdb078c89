// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the icon's pictures on demand.
#include "resourceicon.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace widgets {

// Serves an icon from one picture per size, loading each on first use. paint converts its
// rectangle to device pixels and calls pixmap, which has sizeFor choose a size and picture load it
// or find it in read_, then shrinks and styles the result. The icon's on or off state changes
// nothing.
ResourceIconEngine::ResourceIconEngine(QString pattern, QList<int> sizes)
    : pattern_(std::move(pattern))
    , sizes_(std::move(sizes)) {
    // sizeFor's binary search, and its taking the last entry as the largest, need ascending order.
    std::sort(sizes_.begin(), sizes_.end());
}

QList<QSize> ResourceIconEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    QList<QSize> sizes;
    for (const int size : std::as_const(sizes_))
        sizes << QSize(size, size);
    return sizes;
}

// With sizes 16, 32 and 48, a request for 20 x 24 picks 32 but reports 20 x 20.
QSize ResourceIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/,
                                     QIcon::State /*state*/) {
    // Never larger than asked for: a larger picture is scaled down to fit.
    const int side =
        std::min({sizeFor(std::max(size.width(), size.height())), size.width(), size.height()});
    return {side, side};
}

int ResourceIconEngine::sizeFor(int side) const {
    // With 16, 32 and 48, a side of 20 gives 32 and 64 gives 48.
    const auto it = std::lower_bound(sizes_.begin(), sizes_.end(), side);
    return it == sizes_.end() ? (sizes_.isEmpty() ? 0 : sizes_.last()) : *it;
}

const QPixmap& ResourceIconEngine::picture(int size) {
    auto it = read_.find(size);
    // A picture that fails to load is kept as a null pixmap and not tried again.
    if (it == read_.end())
        it = read_.insert(size, QPixmap(pattern_.arg(size)));
    return *it;
}

QPixmap ResourceIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) {
    if (size.isEmpty() || sizes_.isEmpty())
        return {};
    QPixmap result = picture(sizeFor(std::max(size.width(), size.height())));
    if (result.width() > size.width() || result.height() > size.height())
        result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A disabled or selected icon looks as the style draws such icons.
    if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        QPixmap styled = QApplication::style()->generatedIconPixmap(mode, result, &option);
        if (!styled.isNull())
            return styled;
    }
    return result;
}

void ResourceIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    // At ratio 2 a 16 x 16 rectangle asks for 32 x 32 pixels, drawn back into the same rectangle.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    painter->drawPixmap(rect, picture);
}

QIconEngine* ResourceIconEngine::clone() const {
    return new ResourceIconEngine(*this);
}

QString ResourceIconEngine::key() const {
    return QStringLiteral("ResourceIconEngine");
}

} // namespace widgets
