#pragma once

#include <QCoro/QCoroTask>

#include <vector>

namespace zavrin {

// One stored operation's outcome. A write that fails on the channel counts as not stored, so
// the caller sees false and can tell the user, instead of an error escaping a save that nobody
// waits on.
QCoro::Task<bool> preferenceStored(QCoro::Task<bool> operation);

// Waits for every started operation, also after one has failed; true when all were stored.
QCoro::Task<bool> allPreferencesStored(std::vector<QCoro::Task<bool>> operations);

} // namespace zavrin
