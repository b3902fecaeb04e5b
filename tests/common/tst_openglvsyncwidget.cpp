// needs: display
#include "openglvsyncwidget.h"

#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QtTest>

class TestOpenGLVsyncWidget : public QObject
{
    Q_OBJECT

private slots:
    void doesNothingBeforeSetUp();
    void swapsAfterSetUp();
};

// A widget that was never shown has no OpenGL context; waitVSync must not create or touch one.
void TestOpenGLVsyncWidget::doesNothingBeforeSetUp()
{
    QWidget window;
    auto *vsync = new OpenGLVsyncWidget(&window);
    vsync->setObjectName("openGLWidgetVsync");
    QVERIFY(QOpenGLContext::currentContext() == nullptr);

    vsync->waitVSync();

    QVERIFY(vsync->context() == nullptr);
    QVERIFY(!vsync->isValid());
    QVERIFY(QOpenGLContext::currentContext() == nullptr);
}

// Shown in a real window the widget sets up its context; waitVSync then swaps on it and returns.
void TestOpenGLVsyncWidget::swapsAfterSetUp()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *vsync = new OpenGLVsyncWidget;
    vsync->setMinimumSize(8, 8);
    layout->addWidget(vsync);
    window.resize(64, 64);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(vsync->isValid());
    QVERIFY(vsync->context()->isValid());

    vsync->doneCurrent();
    QVERIFY(QOpenGLContext::currentContext() == nullptr);
    for (int i = 0; i < 3; ++i) {
        vsync->waitVSync();
        QVERIFY(QOpenGLContext::currentContext() == vsync->context());
    }

    // The widget keeps drawing normally after the swaps.
    const QImage frame = vsync->grabFramebuffer();
    QCOMPARE(frame.size(), vsync->size() * vsync->devicePixelRatioF());
}

QTEST_MAIN(TestOpenGLVsyncWidget)
#include "tst_openglvsyncwidget.moc"
