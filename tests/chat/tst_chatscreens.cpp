// needs: display
// The chat keyboard in both layouts and the notes screen as the user sees them: each document in a
// QQuickWidget under Xvfb, driven by its controller against the fake hub, at 1920 x 1080 and at
// 1366 x 768, checked by pixel on a screenshot (saved beside the test as chatscreen_<row>.png).
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "screenshotcheck.h"
#include "applicationfonts.h"
#include "chatwindowproceed.h"
#include "fakehub.h"
#include "noteswindowproceed.h"

// Only the fonts are shared between rows; each row builds its own widget, hub and controller. The
// fonts are registered before the first document loads, and if that fails no row runs.
class TestChatScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void screens_data();
    void screens();
};

void TestChatScreens::screens_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    // Three screens in two sizes make six rows. The tag, such as notes_1366x768, also names the
    // screenshot, so it must stay unique.
    for (const QSize &size : {QSize(1920, 1080), QSize(1366, 768)}) {
        const QString tag = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable("letters" + tag)) << "chatwindow.qml" << 0 << size;
        QTest::newRow(qPrintable("numbers" + tag)) << "chatwindow.qml" << 1 << size;
        QTest::newRow(qPrintable("notes" + tag)) << "noteswindow.qml" << 0 << size;
    }
}

void TestChatScreens::screens()
{
    QFETCH(QString, document);
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QQuickWidget view;
    view.setWindowFlags(Qt::FramelessWindowHint);
    // The root item is stretched to the widget, so positions from the 1920 x 1080 design can be
    // scaled to either size.
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(QPoint(0, 0), size));
    view.setSource(QUrl("qrc:/QML/" + document));
    QVERIFY(view.status() == QQuickWidget::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    QVERIFY(QMetaObject::invokeMethod(root, "init"));

    // Declared between the view and the controller: when a failed check returns early, the
    // controller goes first, then the hub, then the view that owns the root item.
    FakeHub hub;
    hub.m_config.language = 0;
    hub.m_currentContactId = 7;
    hub.m_root = root;
    const bool notes = document == "noteswindow.qml";
    std::unique_ptr<MainWindowProceedAbstract> proceed;
    if (notes) {
        for (const char *note : {"Первая заметка", "Вторая {smile1}", "Третья"})
            hub.m_notesManager.Add(QString::fromUtf8(note));
        proceed = std::make_unique<NotesWindowProceed>(&hub);
    } else {
        hub.m_interruptedMessages[hub.currentConversation()] = QStringLiteral("ПРИВЕТ {smile2}");
        proceed = std::make_unique<ChatWindowProceed>(&hub);
    }
    proceed->prepareBeforeShow();
    if (notes) {
        // What the hub does with the published list.
        view.rootContext()->setContextProperty("messagesHist",
                                               static_cast<NotesWindowProceed *>(proceed.get())->listModel());
        // Comes after the property is set, because the list has no notes to scroll through before
        // that.
        QVERIFY(QMetaObject::invokeMethod(root, "scrollList", Q_ARG(QVariant, true)));
    }
    if (mode == 1)
        proceed->onAfterButtonClick(41);

    // The cells' own colours after the styling, and the positions the screen's design gives them.
    struct Expect
    {
        int id;
        QPointF design;
        bool disabled;
    };
    QList<Expect> cells;
    QList<QQuickItem *> items;
    // An item's place among the root's children serves as its cell number, so the grid positions
    // below depend on the order of the buttons in the document.
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == "button")
            items << child;
    }
    QCOMPARE(items.size(), notes ? 9 : 45);
    for (int i = 0; i < items.size(); ++i) {
        QPointF design;
        if (notes) {
            design = QPointF(1095 + 275 * (i % 3), 120 + 275 * (i / 3));
        } else {
            // Nine columns, the first with uneven heights of its own. Cell 41 is row 4, column 5,
            // at 595 + 145 * 4 = 1175 across and 330 + 145 * 4 = 910 down; cell 9 is row 1, column
            // 0, at (85, 475).
            const int r = i / 9, c = i % 9;
            const int large[] = {330, 475, 620, 775, 910};
            design = c == 0 ? QPointF(85, large[r]) : QPointF(595 + 145 * (c - 1), 330 + 145 * r);
        }
        cells.append({i, design, items.at(i)->property("buttonState").toInt() == 2});
    }
    if (mode == 1) {
        int disabled = 0;
        for (const Expect &e : cells)
            disabled += e.disabled ? 1 : 0;
        QCOMPARE(disabled, 15);
    }

    // At 1366 x 768 the factors are about 0.7115 and 0.7111, so each axis keeps its own.
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    const QColor normal = colourOf(items.first(), "colorNormal");
    const QColor off = colourOf(items.first(), "colorDisable");
    const QColor panel = colourOf(root, "textWindowBackground");
    const QColor border = colourOf(root, "textWindowBorderColor");
    // Keeps nothing between calls: the failures start empty for each image, so a screenshot taken
    // too early does not spoil a later one.
    const auto check = [&](const QImage &shot) {
        QStringList failures;
        // Takes design coordinates and scales them itself: (1880, 250) is read at pixel (1337,
        // 177) on the small screen.
        const auto expect = [&](const QString &what, double dx, double dy, const QColor &colour) {
            const QRgb p = shot.pixel(int(dx * kx), int(dy * ky));
            if (!colourNear(p, colour))
                failures << QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                .arg(what).arg(dx).arg(dy).arg(QColor(p).name(), colour.name());
        };
        for (const Expect &e : cells) {
            // Dividing by the factor cancels the scaling in expect(), so the sample lies 10 real
            // pixels inside the cell's corner at both sizes.
            expect(QStringLiteral("cell %1").arg(e.id), e.design.x() + 10 / kx, e.design.y() + 10 / ky,
                   e.disabled ? off : normal);
        }
        if (notes) {
            // The three notes' text in the list's text colour.
            const QColor text = colourOf(root, "textWindowTextColor");
            // Glyph edges blend into the panel, so pixels near the text colour are counted instead
            // of one being sampled. The area starts at 65, to the right of the border sampled at
            // 61.
            int textPixels = 0;
            for (int y = int(110 * ky); y < int(400 * ky); ++y)
                for (int x = int(65 * kx); x < int(900 * kx); ++x)
                    textPixels += colourNear(shot.pixel(x, y), text, 40) ? 1 : 0;
            if (textPixels < 300)
                failures << QStringLiteral("notes text: %1 pixels").arg(textPixels);
            expect("notes panel", 60 + 800, 105 + 700, panel);
            expect("notes panel border", 61, 400, border);
        } else {
            expect("input panel", 40, 250, panel);
            expect("input panel border", 31, 150, border);
            expect("message panel", 1880, 250, panel);
            expect("message panel border", 911, 150, border);
        }
        return failures;
    };
    const QString file = QCoreApplication::applicationDirPath() + "/chatscreen_" + QTest::currentDataTag() + ".png";
    const QStringList failures = grabUntilShown(view, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
    proceed.reset();
}

QTEST_MAIN(TestChatScreens)
#include "tst_chatscreens.moc"
