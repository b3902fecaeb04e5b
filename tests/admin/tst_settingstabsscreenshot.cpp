// needs: display
// The settings tabs as the carer sees them: the classifier list with the used classifier's row
// filled light yellow, a plain row white and a classifier that never answered greyed; the
// "Окна" tab with its four colour rows. The screenshots are kept in the build tree beside the test
// as settings_classifiers.png and settings_windows.png.
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

#include "screenshotcheck.h"
#include "settingstabsfixture.h"

// Shows the real settings window, switches to one tab and judges the picture by its pixels. Each
// test passes grabUntilShown a check that returns a list of what is wrong in an image, and
// succeeds when the list that comes back is empty. Positions are taken from the live widgets and
// mapped to window coordinates, so they follow the layout.
class TestSettingsTabsScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void classifierRows();
    void windowColours();
};

static ClassificatorListItem classifier(const char *description, int port, int ping, int cl0, int cl1)
{
    return classifierItem(QString::fromLatin1(description), QStringLiteral("http://127.0.0.1:%1/classifier").arg(port),
                          ping, ping, ping, cl0, cl1);
}

// The darkest pixel of the rectangle, by its lightest channel.
static int darkest(const QImage &image, const QRect &rect)
{
    // Taking the lightest channel keeps coloured fills from counting as dark: light yellow (255,
    // 255, 170) counts as 255, black text as 0. An empty rectangle gives 255. The rectangle must
    // lie inside the image.
    int out = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            out = qMin(out, qMax(qRed(p), qMax(qGreen(p), qBlue(p))));
        }
    return out;
}

static void showFramed(QWidget &window)
{
    // The flags are set before show() because changing them hides a visible window. Without a
    // frame at 0,0, window and screen coordinates agree.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 1100, 760);
    window.show();
}

void TestSettingsTabsScreenshot::classifierRows()
{
    FakeAdminHub hub;
    SettingsWindow window(hub.m_config);
    showFramed(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tabClassificator")));
    const ClassificatorListItem used = classifier("Used", 7001, 12, 60, 30);
    window.UpdateClassificatorsList({used, classifier("Plain", 7002, 20, -1, -1), classifier("Silent", 7003, -1, -1, -1)},
                                    0);
    // Called once the list is filled, with the same item as its first entry, so row 0 is the one
    // expected in yellow.
    window.UpdateUsedClassificators(used);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("lw_AvailableClassificators"));
    // The selection's highlight would cover the fill of the chosen row.
    list->clearSelection();
    list->clearFocus();

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/settings_classifiers.png");
    const auto check = [&](const QImage &image) {
        QStringList failures;
        const auto rowRect = [&](int row) {
            // visualItemRect answers in viewport coordinates, while the image is that of the whole
            // window, hence the mapping.
            const QRect r = list->visualItemRect(list->item(row));
            return QRect(list->viewport()->mapTo(&window, r.topLeft()), r.size());
        };
        // Beyond the text, the row's fill.
        const QList<QPair<int, QColor>> fills = {{0, QColor(255, 255, 170)}, {1, Qt::white}, {2, Qt::white}};
        for (const auto &fill : fills) {
            const QRect r = rowRect(fill.first);
            // Ten pixels in from the right end, at mid-height, where the row's text does not
            // reach. Each channel may differ a little from the expected fill.
            const QPoint p(r.right() - 10, r.center().y());
            if (!colourNear(image.pixel(p), fill.second, 6))
                failures << QStringLiteral("row %1 at %2,%3 is %4, not %5")
                                .arg(fill.first).arg(p.x()).arg(p.y())
                                .arg(QColor(image.pixel(p)).name(), fill.second.name());
        }
        // The text of the plain row is dark, that of the silent one grey.
        const int plain = darkest(image, rowRect(1).adjusted(2, 1, -2, -1));
        const int silent = darkest(image, rowRect(2).adjusted(2, 1, -2, -1));
        if (plain > 80)
            failures << QStringLiteral("the plain row's text is not dark (%1)").arg(plain);
        // Both limits matter: below 100 the text would be as dark as ordinary text, and above 230
        // there would be hardly any text, an empty white row giving 255.
        if (silent < 100 || silent > 230)
            failures << QStringLiteral("the silent row's text is not grey (%1)").arg(silent);
        return failures;
    };
    const QStringList failures = grabUntilShown(window, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void TestSettingsTabsScreenshot::windowColours()
{
    FakeAdminHub hub;
    SettingsWindow window(hub.m_config);
    showFramed(window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("tabWin")));
    // The deletion colour stands last on purpose: it is the one that must stay hidden, and
    // rows.last() refers to it below.
    QList<QLineEdit *> rows;
    for (const char *name : {"lineEditBackgroundColorMainWindow", "lineEditBackgroundColorChatWindow",
                             "lineEditTextColorInChatWindow", "lineEditColorChatWindowBorder",
                             "lineEditTextToDelColorInChatWindow"})
        rows << window.findChild<QLineEdit *>(QString::fromLatin1(name));
    // All five edits must have been found, since the check below uses them without testing for
    // null.
    QCOMPARE(rows.count(nullptr), 0);

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/settings_windows.png");
    const auto check = [&](const QImage &image) {
        QStringList failures;
        int shown = 0;
        for (QLineEdit *row : rows) {
            if (!row->isVisible())
                continue;
            ++shown;
            // Its "rgb(...)" text is drawn.
            const QRect r(row->mapTo(&window, QPoint(0, 0)), row->size());
            // Four pixels are cut from each side so that the edit's border cannot pass for text.
            if (darkest(image, r.adjusted(4, 4, -4, -4)) > 80)
                failures << QStringLiteral("%1 shows no text").arg(row->objectName());
        }
        // Five edits are listed. With four visible and the last one hidden, the visible ones can
        // only be the first four.
        if (shown != 4)
            failures << QStringLiteral("%1 colour rows shown").arg(shown);
        if (rows.last()->isVisible())
            failures << QStringLiteral("the deletion colour is shown");
        return failures;
    };
    const QStringList failures = grabUntilShown(window, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestSettingsTabsScreenshot)
#include "tst_settingstabsscreenshot.moc"
