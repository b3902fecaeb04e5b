// The administration hub's wait for a flash's frame: the real hub takes the onset at its window's
// flush after the view rendered, never for a window gone; the fake hub gives it at once or holds it
// until the test shows the frame, as the chat's fake hub does.
#include <QtTest>

#include <QQuickWidget>
#include <QQuickWindow>

#include "adminhubfixture.h"
#include "epochcutter.h"
#include "fakeadminhub.h"

class TestAdminFlashOnset : public QObject
{
    Q_OBJECT
private slots:
    void hubTakesTheOnsetAtItsFlush();
    void fakeHubHoldsOnsets();
};

void TestAdminFlashOnset::hubTakesTheOnsetAtItsFlush()
{
    AdminHubFixture fx;
    ProgramConfig config = LoopbackConfig().make();
    config.eegEmulation = 1;
    config.webServiceEmulation = 1;
    config.classifierEmulation = 1;
    MainWindow *hub = fx.start(&config);
    QVERIFY(hub);
    auto *view = new QQuickWidget(hub);
    auto flush = [hub] {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(hub, &request);
    };

    auto *form = new QObject;
    int taken = 0;
    hub->awaitFlashOnset(view, form, [&taken] { return qint64(++taken); });
    flush();
    QCOMPARE(taken, 0); // the frame of before the flash
    emit view->quickWindow()->afterRendering();
    flush();
    QCOMPARE(taken, 1);
    flush();
    QCOMPARE(taken, 1);

    // The window that flashed went before its frame showed.
    hub->awaitFlashOnset(view, form, [&taken] { return qint64(++taken); });
    delete form;
    emit view->quickWindow()->afterRendering();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("went before its frame was shown"));
    flush();
    QCOMPARE(taken, 1);
}

void TestAdminFlashOnset::fakeHubHoldsOnsets()
{
    FakeAdminHub hub;
    QObject form;
    QStringList taken;
    auto take = [&taken](const QString &name) {
        return [&taken, name] {
            taken << name;
            return qint64(7);
        };
    };

    hub.awaitFlashOnset(nullptr, &form, take("at once"));
    QCOMPARE(taken, QStringList{"at once"});
    QVERIFY(!hub.showFlashFrame());

    hub.m_holdOnsets = true;
    hub.awaitFlashOnset(nullptr, &form, take("replaced"));
    hub.awaitFlashOnset(nullptr, &form, take("held"));
    QCOMPARE(taken, QStringList{"at once"});
    QVERIFY(hub.showFlashFrame());
    QCOMPARE(taken, (QStringList{"at once", "held"}));
    QVERIFY(!hub.showFlashFrame());

    {
        QObject gone;
        hub.awaitFlashOnset(nullptr, &gone, take("gone"));
    }
    QVERIFY(!hub.showFlashFrame());
    QCOMPARE(taken, (QStringList{"at once", "held"}));
    QVERIFY(hub.calls().isEmpty());
}

QTEST_MAIN(TestAdminFlashOnset)
#include "tst_adminflashonset.moc"
