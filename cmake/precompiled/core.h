// The Qt Core, QCoro and standard headers that most of Zavrin's units include, parsed once per
// build instead of once per unit. Kept to what is widely used: a bigger header costs every
// unit that loads it, including the small ones.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTimer>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <array>
#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
