// needs: display
// A picture chosen in the cell editor through "..." under Xvfb at 1920 x 1080, in the settings
// window on its designer tab: it is imported as "Image0.png", the screen file names it, and the
// preview cell shows it (its colour in the cell's pixels). The screenshot is kept in the build tree
// as cellpicture.png beside the test.
#include <QQuickItem>
#include <QQuickWidget>
#include <QTabWidget>
#include <QtTest>

#include "applicationfonts.h"
#include "customscreendesignertab.h"
#include "customscreenfile.h"
#include "editcustombuttondialog.h"
#include "screenshotcheck.h"
#include "settingswindowfixture.h"
#include "ui_editcustombuttondialog.h"
#include "xvfbtools.h"

class TestCellPictureScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(registerApplicationFonts()); }
    void chosenPictureShows();
};

void TestCellPictureScreenshot::chosenPictureShows()
{
    SettingsScene scene;
    scene.hub->m_customScreenDisplayed = true;
    SettingsWindow *window = scene.open();
    CustomScreenDesignerTab *tab = window->form()->tabCustomScreenDesigner;
    window->setWindowFlags(Qt::FramelessWindowHint);
    window->setGeometry(QRect(0, 0, 1920, 1080));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->form()->tabWidget->setCurrentWidget(tab);
    QTRY_VERIFY(tab->previewRoot() && tab->previewRoot()->childItems().size() > 16);

    // A pure red picture from outside the screens folder.
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("red.png"));
    QImage red(64, 64, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(source));

    tab->OnButtonClicked(0);
    EditCustomButtonDialog *editor = tab->cellEditor();
    QVERIFY(editor);
    scene.hub->m_dialogs.fileNames = QStringList{source};
    editor->form()->tb_SetImagePath->click();
    QCOMPARE(editor->form()->le_ImagePath->text(), QStringLiteral("Image0.png"));
    editor->form()->pb_Save->click();
    editor->hide();
    QVERIFY(QFile::exists(tab->screensFolder() + QStringLiteral("/Images/Image0.png")));
    QCOMPARE(tab->cells().at(0).picture, QStringLiteral("Image0.png"));
    const CustomScreenFile::ReadResult file = CustomScreenFile::read(
        tab->screensFolder() + QLatin1Char('/') + CustomScreenFile::defaultScreenName(), CustomScreenInfo());
    QVERIFY(file.usable());
    QCOMPARE(file.cells.at(0).picture, QStringLiteral("Image0.png"));

    // Cell 0 of the default 4 x 4 screen lies at (200, 100), 250 x 100 on the canvas; the picture is
    // drawn at half opacity over the cell, so its pixels lean to red.
    QQuickWidget *view = tab->form()->qw_QML;
    const QString shotFile = QCoreApplication::applicationDirPath() + QStringLiteral("/cellpicture.png");
    const QStringList failures = grabUntilShown(*window, [&](const QImage &shot) {
        int reddish = 0;
        for (int y = 100; y < 200; y += 4) {
            for (int x = 200; x < 450; x += 4) {
                const QPoint at = view->mapTo(window, QPoint(x * view->width() / 1920, y * view->height() / 1080));
                const QColor c(shot.pixel(at));
                if (c.red() > 100 && c.red() > 2 * c.green() && c.red() > 2 * c.blue())
                    ++reddish;
            }
        }
        return reddish >= 20 ? QStringList() : QStringList{QStringLiteral("%1 red pixels in cell 0").arg(reddish)};
    }, shotFile);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n") + "\nscreenshot: " + shotFile));
}

QTEST_MAIN(TestCellPictureScreenshot)
#include "tst_cellpicturescreenshot.moc"
