#pragma once

#include "core/diagnostics/crash_reporting.h"
#include "core/storage/preferences_client.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace zavrin {

// Awaits a preference load (or any operation); a failure goes to crash reporting under
// `reason` and never reaches the caller.
QCoro::Task<> reportingFailures(QCoro::Task<> operation, QString reason, ErrorContext context = {});

// Writes one preference; a store that does not keep the value is reported like a failure.
QCoro::Task<> storePreference(std::function<QCoro::Task<bool>(PreferencesClient &)> write, QString reason,
                              ErrorContext context = {});

// storePreference for a caller that goes on only when the value was kept: answers whether
// it was, after reporting any failure once.
QCoro::Task<bool> preferenceStored(std::function<QCoro::Task<bool>(PreferencesClient &)> write, QString reason,
                                   ErrorContext context = {});

// The error reported for a write the store answered with "not stored".
QString notStoredError();

} // namespace zavrin
