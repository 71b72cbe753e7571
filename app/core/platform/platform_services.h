#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zavrin {

// The app's version as the platform reports it.
struct PackageInfo {
    QString version;
    QString buildNumber;
};

// The host services the menus use: app information, URL launching and store review. Each
// call goes over its channel and fails with the platform's error.
class PlatformServices {
public:
    PlatformServices() = delete;

    static const QString appInfoChannel;
    static const QString urlLauncherChannel;
    static const QString storeReviewChannel;

    static QCoro::Task<PackageInfo> packageInfo();
    // The same, with a failure reported ("Failed to load package info") and answered by nullopt.
    static QCoro::Task<std::optional<PackageInfo>> packageInfoIfAvailable();
    // Whether the platform opened the URL.
    static QCoro::Task<bool> launchUrl(QString url);
    static QCoro::Task<bool> isReviewAvailable();
    static QCoro::Task<> requestReview();
    static QCoro::Task<> openStoreListing();
};

} // namespace zavrin
