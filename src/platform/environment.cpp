// Environment variables of the running process.
#include "environment.h"

#include <QtGlobal>

namespace platform {

QString ProcessEnvironment::value(const QString& name) const {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

} // namespace platform
