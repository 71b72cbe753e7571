/*
 * Calls the plugin by channel name while a local instance is alive, and catches the URLs it opens
 * with a handler registered for a made-up scheme, so no real store page is opened. The catcher's
 * list is shared by the tests and never cleared.
 */
#include "store_review_plugin.h"

#include "engine/task_wait.h"

#include <QDesktopServices>
#include <QTest>

using namespace zavrin;
using zavrin::host::StoreReviewPlugin;

class ListingCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestStoreReviewPlugin : public QObject {
    Q_OBJECT

    static QVariant call(const QString &method)
    {
        return waitForTask(MethodChannel(StoreReviewPlugin::channelName).invokeMethod(method));
    }

private slots:
    void initTestCase() { QDesktopServices::setUrlHandler(u"zavrinstore"_qs, &_catcher, "open"); }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(u"zavrinstore"_qs); }

    void noInAppReview()
    {
        StoreReviewPlugin plugin(u"zavrinstore://listing"_qs);
        QCOMPARE(call(u"isAvailable"_qs), QVariant(false));
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(u"requestReview"_qs));
        // Holds only while this test runs before opensTheListingSetting, which leaves a URL in the
        // list; Qt Test runs slots in declaration order.
        QVERIFY(_catcher.opened.isEmpty());
    }

    void opensTheListingSetting()
    {
        StoreReviewPlugin plugin(u"zavrinstore://listing/zavrin"_qs);
        QCOMPARE(call(u"openStoreListing"_qs), QVariant(true));
        QCOMPARE(_catcher.opened, QList<QUrl>{QUrl(u"zavrinstore://listing/zavrin"_qs)});
    }

    void missingListingFails()
    {
        // The braces matter: with QString() this line would declare a function and no plugin would
        // exist.
        StoreReviewPlugin plugin(QString{});
        QVERIFY_THROWS_EXCEPTION(PlatformException, call(u"openStoreListing"_qs));
    }

private:
    ListingCatcher _catcher;
};

QTEST_MAIN(TestStoreReviewPlugin)
#include "tst_store_review_plugin.moc"
