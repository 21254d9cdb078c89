// SPDX-License-Identifier: GPL-3.0-or-later
// The production generator: Qt's QRandomGenerator, seeded once at start-up.
#pragma once

#include "platform/random.h"

#include <QRandomGenerator>

namespace platform {

class QtRandom final : public Random {
public:
    double next() override { return generator_.generateDouble(); }
    void seed(std::span<const quint32> material) override {
        generator_ = QRandomGenerator(material.data(), static_cast<qsizetype>(material.size()));
    }

private:
    QRandomGenerator generator_;
};

} // namespace platform
