// The flash onset watch on its own, headless: the onset is taken at the first flush of the watched
// window after the scene has rendered the flash's frame, once; a flash replaced, cancelled or left
// by its screen gets none; a flush inside a locked section leaves it waiting; the load tool's lines.
#include <QtTest>

#include <QMutex>
#include <QQuickWindow>
#include <QWidget>

#include "epochcutter.h"
#include "flashonsetwatch.h"

namespace {

// A window that notes when its own handling of an update request (the flush) has run.
class FlushingWindow : public QWidget
{
public:
    int flushes = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++flushes;
        return QWidget::event(event);
    }
};

void flush(QWidget *window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
}

} // namespace

class TestFlashOnsetWatch : public QObject
{
    Q_OBJECT
private slots:
    void onsetAtTheFlushAfterRendering();
    void flashWithoutFrame_data();
    void flashWithoutFrame();
    void lockedFlushWaits();
    void timingLines();

private:
    qint64 m_us = 0;
};

void TestFlashOnsetWatch::onsetAtTheFlushAfterRendering()
{
    FlushingWindow window;
    QQuickWindow scene;
    FlashOnsetWatch watch([this] { return m_us; });
    watch.watchWindow(&window);
    QList<int> takenAfterFlushes;
    watch.await(&scene, [&] {
        takenAfterFlushes << window.flushes;
        return qint64(1234);
    });
    QVERIFY(watch.pending());
    // A flush before the scene rendered shows a frame drawn before the flash.
    flush(&window);
    QVERIFY(takenAfterFlushes.isEmpty());
    emit scene.afterRendering();
    QVERIFY(watch.pending());
    flush(&window);
    // Taken once the window's own flush has run, and only once.
    QCOMPARE(takenAfterFlushes, QList<int>{2});
    QVERIFY(!watch.pending());
    emit scene.afterRendering();
    flush(&window);
    QCOMPARE(takenAfterFlushes, QList<int>{2});
    QCOMPARE(window.flushes, 3);
}

void TestFlashOnsetWatch::flashWithoutFrame_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("replaced by the next flash") << "replaced";
    QTest::newRow("cancelled") << "cancelled";
}

void TestFlashOnsetWatch::flashWithoutFrame()
{
    QFETCH(QString, how);
    FlashOnsetWatch watch([this] { return m_us; });
    QStringList taken;
    watch.await(nullptr, [&] {
        taken << "first";
        return qint64(1);
    });
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("never reached the screen"));
    if (how == QLatin1String("replaced")) {
        watch.await(nullptr, [&] {
            taken << "second";
            return qint64(2);
        });
    } else {
        watch.cancel();
        QVERIFY(!watch.pending());
    }
    watch.frameShown();
    QCOMPARE(taken, how == QLatin1String("replaced") ? QStringList{"second"} : QStringList{});
    QVERIFY(!watch.pending());
}

void TestFlashOnsetWatch::lockedFlushWaits()
{
    QMutex lock;
    FlashOnsetWatch watch([this] { return m_us; });
    watch.setLock(&lock);
    int taken = 0;
    watch.await(nullptr, [&] {
        // Taken under the lock, so no tick or switch runs meanwhile.
        if (lock.tryLock()) {
            lock.unlock();
            return qint64(-2);
        }
        ++taken;
        return qint64(5);
    });
    lock.lock();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("locked section"));
    watch.frameShown();
    QCOMPARE(taken, 0);
    QVERIFY(watch.pending());
    lock.unlock();
    watch.frameShown();
    QCOMPARE(taken, 1);
    QVERIFY(lock.tryLock());
    lock.unlock();
}

void TestFlashOnsetWatch::timingLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("onsets.txt"));
    qputenv("TESSALINE_ONSET_TIMING", QFile::encodeName(path));
    const auto unset = qScopeGuard([] { qunsetenv("TESSALINE_ONSET_TIMING"); });
    FlushingWindow window;
    QQuickWindow scene;
    {
        FlashOnsetWatch watch([this] { return m_us; });
        watch.watchWindow(&window);
        QVERIFY(watch.timingOn());
        // Hub clock in µs; the caller's EEG clock runs 1000 ms ahead of it.
        m_us = 10000;
        watch.await(&scene, [this] { return m_us / 1000 + 1000; });
        m_us = 12000;
        emit scene.afterRendering();
        m_us = 15000;
        flush(&window);
        // A flash whose screen has gone has no line.
        watch.await(&scene, [] { return EpochCutter::ONSET_PENDING; });
        emit scene.afterRendering();
        flush(&window);
        watch.writeEpochTiming(1015, 1600);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines;
    for (const QByteArray &line : file.readAll().trimmed().split('\n')) {
        if (!line.startsWith('#'))
            lines << line;
    }
    QCOMPARE(lines.size(), 2);
    const QList<QByteArray> flash = lines.first().split(' ');
    QCOMPARE(flash.size(), 8);
    // Requested, rendered, flush begun and ended on the EEG clock, then the onset itself.
    QCOMPARE(flash.mid(0, 5), (QList<QByteArray>{"1010.000", "1012.000", "1015.000", "1015.000", "1015"}));
    // One rendering, one flush since the watch began.
    QCOMPARE(flash.mid(6), (QList<QByteArray>{"1", "1"}));
    const QList<QByteArray> epoch = lines.last().split(' ');
    QCOMPARE(epoch.mid(0, 3), (QList<QByteArray>{"epoch", "1015", "1600"}));
    QCOMPARE(epoch.size(), 4);
}

QTEST_MAIN(TestFlashOnsetWatch)
#include "tst_flashonsetwatch.moc"
