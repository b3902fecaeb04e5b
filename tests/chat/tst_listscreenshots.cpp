// needs: display
// The contacts page, the history screen and the feed list as the user sees them: the real documents
// in a QQuickWidget under Xvfb at 1920 x 1080, checked by pixel on a screenshot (kept in the build
// tree as listscreen_<name>.png beside the test).
#include "screenshotcheck.h"
#include "applicationfonts.h"
#include "contactsimageprovider.h"
#include "qmlmessageguard.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QStringListModel>
#include <QtTest>
#include <functional>

namespace {

using Check = std::function<QStringList(const QImage &)>;

// A pixel of the screenshot looks like the colour: each channel within the tolerance.
QString expect(const QImage &shot, const QString &what, int x, int y, const std::function<bool(QColor)> &test)
{
    const QColor c(shot.pixel(x, y));
    return test(c) ? QString() : QStringLiteral("%1 at (%2, %3): %4").arg(what).arg(x).arg(y).arg(c.name());
}

// One pixel of a vertical run from p looks like the colour.
QString anyOf(const QImage &shot, const QString &what, QPoint p, int run, const std::function<bool(QColor)> &test)
{
    for (int dy = 0; dy < run; ++dy)
        if (test(QColor(shot.pixel(p.x(), p.y() + dy))))
            return QString();
    return QStringLiteral("%1 below (%2, %3)").arg(what).arg(p.x()).arg(p.y());
}

bool reddish(QColor c) { return c.red() > 100 && c.green() < 60 && c.blue() < 90; }
bool bluish(QColor c) { return c.blue() > 100 && c.red() < 60 && c.green() < 60; }
bool greenish(QColor c) { return c.green() > 60 && c.red() < 60 && c.green() > c.blue(); }
std::function<bool(QColor)> near(const QColor &want, int tolerance = 8)
{
    return [want, tolerance](QColor c) {
        return colourNear(c.rgb(), want, tolerance);
    };
}

QImage colourImage(const QColor &c)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The centre of cell i's picture area on the contacts page (cell 165 x 165 at 215 + 265 col, 185 + 265 row).
QPoint pictureCentre(int i)
{
    return QPoint(215 + 265 * (i % 6) + 82, 185 + 265 * (i / 6) + 20 + 45);
}

} // namespace

class TestListScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void contactsPage_data();
    void contactsPage();
    void historyScreen();
    void feedList();

private:
    void shoot(const QString &name, const QString &label, const std::function<void(QQuickWidget &, QQuickItem *)> &prepare,
               const Check &check, const QSize &size = QSize(1920, 1080));
};

void TestListScreenshots::shoot(const QString &name, const QString &label, const std::function<void(QQuickWidget &, QQuickItem *)> &prepare,
                                const Check &check, const QSize &size)
{
    QmlMessageGuard guard;
    QQuickWidget view;
    auto *contacts = new ContactsImageProvider(QQuickImageProvider::Image);
    contacts->images = {colourImage(Qt::white), colourImage(Qt::red), colourImage(Qt::blue)};
    view.engine()->addImageProvider(QStringLiteral("contactsimageprovider"), contacts);
    auto *feeds = new ContactsImageProvider(QQuickImageProvider::Image);
    feeds->images = {colourImage(Qt::white)};
    view.engine()->addImageProvider(QStringLiteral("newsfeedimageprovider"), feeds);
    QStringListModel lines({QStringLiteral("<b>(10:00) Анна:</b> первая строка"), QStringLiteral("вторая")});
    view.rootContext()->setContextProperty(QStringLiteral("messagesHist"), &lines);
    view.setWindowFlags(Qt::FramelessWindowHint);
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setGeometry(QRect(QPoint(0, 0), size));
    view.setSource(QUrl(QStringLiteral("qrc:/QML/%1.qml").arg(name)));
    QVERIFY2(view.status() == QQuickWidget::Ready, qPrintable(name));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QQuickItem *root = view.rootObject();
    QVERIFY(QMetaObject::invokeMethod(root, "init"));
    prepare(view, root);

    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/listscreen_%1.png").arg(label);
    const QStringList failures = grabUntilShown(view, check, file);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + file));
    const QString report = guard.takeReport();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

static void call(QQuickItem *root, const char *name, const QVariantList &a)
{
    QVariant ret;
    QGenericArgument g[6];
    for (int i = 0; i < a.size(); ++i)
        g[i] = Q_ARG(QVariant, a.at(i));
    QVERIFY2(QMetaObject::invokeMethod(root, name, Q_RETURN_ARG(QVariant, ret), g[0], g[1], g[2], g[3], g[4], g[5]),
             name);
}

void TestListScreenshots::contactsPage_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1366x768") << QSize(1366, 768);
}

void TestListScreenshots::contactsPage()
{
    QFETCH(QSize, size);
    const double kx = size.width() / 1920.0, ky = size.height() / 1080.0;
    // One page: the notepad, two photos, the arrows disabled at both ends, the back cell.
    shoot(QStringLiteral("contactswindow"), QStringLiteral("contacts_%1x%2").arg(size.width()).arg(size.height()),
          [](QQuickWidget &, QQuickItem *root) {
              call(root, "setButton", {0, true, 0, 0, "Блокнот", "qrc:/PICTURES/Zametki.png"});
              call(root, "setButton", {1, true, 0, 0, "<b>Иван</b>", "image://contactsimageprovider/1"});
              call(root, "setButton", {2, true, 0, 0, "Ольга", "image://contactsimageprovider/2"});
              call(root, "setUnreadedMessagesCount", {2, -1});
              for (int id : {3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16})
                  call(root, "setButton", {id, false, 4, 0, " ", " "});
              call(root, "setButton", {5, true, 1, 2, " ", " "});
              call(root, "setButton", {11, true, 3, 0, " ", " "});
              call(root, "setButton", {17, true, 2, 2, " ", " "});
          },
          [kx, ky](const QImage &shot) {
              const auto at = [kx, ky](QPoint p) { return QPoint(int(p.x() * kx), int(p.y() * ky)); };
              const auto see = [&shot, &at](const QString &what, QPoint design, const std::function<bool(QColor)> &test) {
                  const QPoint p = at(design);
                  return expect(shot, what, p.x(), p.y(), test);
              };
              const int arrows = 215 + 265 * 5 + 2; // inside the arrow cells, beside their picture areas
              return QStringList{
                  see("photo 1 red", pictureCentre(1), reddish),
                  see("photo 2 blue", pictureCentre(2), bluish),
                  // Between its ruled lines the notepad is yellow.
                  anyOf(shot, "notepad yellow", at(pictureCentre(0)), 16,
                        [](QColor c) { return c.red() > 100 && c.green() > 90 && c.blue() < 90; }),
                  // The cells' own colour: disabled arrows, a normal back cell, a hidden empty cell.
                  see("previous arrow disabled", QPoint(arrows, 185 + 82), near(QColor("#687DAA"))),
                  see("next arrow disabled", QPoint(arrows, 185 + 530 + 82), near(QColor("#687DAA"))),
                  see("back cell normal", QPoint(arrows, 185 + 265 + 82), near(QColor("#000040"))),
                  see("empty cell hidden", QPoint(215 + 265 * 3 + 82, 185 + 82), near(QColor("#94B2D6"))),
                  // The counter's white circle at the top right of cell 2, beside its "!".
                  see("counter", QPoint(215 + 265 * 2 + 165 - 45 - 18, 185 + 22), near(QColor("white"), 40)),
              };
          },
          size);
}

void TestListScreenshots::historyScreen()
{
    shoot(QStringLiteral("viewmessageswindow"), QStringLiteral("history"), [](QQuickWidget &, QQuickItem *) {},
          [](const QImage &shot) {
              QStringList failures{expect(shot, "list background", 900, 700, near(QColor("white"))),
                                   expect(shot, "list border", 61, 400, near(QColor("#000040"), 30)),
                                   expect(shot, "screen background", 1100, 1000, near(QColor("#94B2D6")))};
              // The six cells at their places, in the normal cell colour near their left edge.
              const QList<QPoint> cells{{1230, 120}, {1230, 395}, {1230, 670}, {1505, 120}, {1505, 395}, {1505, 670}};
              for (int i = 0; i < cells.size(); ++i)
                  failures << expect(shot, QStringLiteral("cell %1").arg(i), cells[i].x() + 3, cells[i].y() + 10,
                                     near(QColor("#000040")));
              return failures;
          });
}

void TestListScreenshots::feedList()
{
    shoot(QStringLiteral("contactswindow"), QStringLiteral("feeds"),
          [](QQuickWidget &, QQuickItem *root) {
              const char *pictures[] = {"qrc:/PICTURES/Sport1.svg", "qrc:/PICTURES/Kino.svg",
                                        "qrc:/PICTURES/Literatura.svg", "qrc:/PICTURES/Muzika.svg"};
              for (int i = 0; i < 4; ++i)
                  call(root, "setButton", {i, true, 0, 0, QStringLiteral("F%1").arg(i), pictures[i]});
          },
          [](const QImage &shot) {
              // The fixed pictures, each on its own colour, at half opacity over the cell.
              const QList<std::function<bool(QColor)>> tests{
                  greenish, [](QColor c) { return c.red() > 70 && c.green() < 40; }, bluish,
                  [](QColor c) { return c.red() > 50 && c.blue() > 70 && c.green() < 40; }};
              QStringList failures;
              for (int i = 0; i < 4; ++i) {
                  // Near the left edge of the picture area, off the white drawing.
                  const QPoint p(215 + 265 * i + 82 - 35, 185 + 30);
                  failures << expect(shot, QStringLiteral("feed picture %1").arg(i), p.x(), p.y(), tests[i]);
              }
              return failures;
          });
}

QTEST_MAIN(TestListScreenshots)
#include "tst_listscreenshots.moc"
