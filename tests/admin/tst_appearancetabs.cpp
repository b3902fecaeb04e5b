// The appearance tabs ("Окна", "Кнопки", "Диалог", "Картинка вспышки"): each colour button edits its
// own colour through the chooser, the sizes reach their fields, the flash picture is stored by name.
#include "settingstabsfixture.h"

// The slots share no state: they build their own SettingsFixture and read the results from its
// scheme and signal spies. The two _data slots feed rows to the test of the same name, so one test
// body covers all the buttons or all the sizes.
class TestAppearanceTabs : public QObject
{
    Q_OBJECT
private slots:
    void colourButtons_data();
    void colourButtons();
    void colourCancelled();
    void deletionColourHidden();
    void sizes_data();
    void sizes();
    void usePicture();
    void pictureByName();
};

// Pairs a colour button with the field that shows its colour. The strings are used as widget
// names, so they must match the form letter for letter. A row's position is its identity:
// colourButtons() receives the index and uses it both here and in the list from colourTexts().
static const QList<QPair<const char *, const char *>> &colourRows()
{
    static const QList<QPair<const char *, const char *>> rows = {
        {"pushButtonBackgroundColorMainWindow", "lineEditBackgroundColorMainWindow"},
        {"pushButtonBackgroundColorChatWindow", "lineEditBackgroundColorChatWindow"},
        {"pushButtonTextColorInChatWindow", "lineEditTextColorInChatWindow"},
        {"pushButtonColorChatWindowBorder", "lineEditColorChatWindowBorder"},
        {"pushButtonSingColorAtNorma", "lineEditSingColorAtNorma"},
        {"pushButtonSingColorAtFlash", "lineEditSingColorAtFlash"},
        {"pushButtonSingColorAtDisable", "lineEditSingColorAtDisable"},
        {"pushButtonCellColorAtNormal", "lineEditCellColorAtNormal"},
        {"pushButtonCellColorAtFlash", "lineEditCellColorAtFlash"},
        {"pushButtonCellColorAtDisable", "lineEditCellColorAtDisable"},
        {"pushButtonCellShowBorderColor", "lineEditCellShowBorderColor"},
        {"pushButtonCellBorderColorDisabel", "lineEditCellBorderColorDisable"},
        {"pushButtonCellBorderColorFlash", "lineEditCellBorderColorFlash"},
        {"pushButtonCellBorderColor", "lineEditCellBorderColor"},
        {"pushButtonTextColorInDialog", "lineEditTextColorInDialog"},
        {"pushButtonColorOverlayFlashPicture", "lineEditColorOverlayFlashPicture"},
    };
    return rows;
}

// A snapshot of the colour fields in the order of colourRows(), so entry i belongs to row i.
// Comparing two snapshots reveals a button that writes into a neighbour's field.
static QStringList colourTexts(SettingsFixture &f)
{
    QStringList out;
    for (const auto &row : colourRows())
        out << f.text(row.second);
    return out;
}

void TestAppearanceTabs::colourButtons_data()
{
    QTest::addColumn<int>("row");
    // The row is tagged with the button's name, so a failure names the button although the test
    // receives just an index.
    for (int i = 0; i < colourRows().size(); ++i)
        QTest::newRow(colourRows().at(i).first) << i;
}

void TestAppearanceTabs::colourButtons()
{
    QFETCH(int, row);
    SettingsFixture f;
    // Taken before the click and then altered in one entry, so the comparison below covers the
    // untouched fields too.
    QStringList expected = colourTexts(f);
    // The answer has to be queued before the click, because click() runs the connected slots
    // before it returns.
    f.dialogs().colors << QColor(255, 0, 0);
    f.widget<QPushButton>(colourRows().at(row).first)->click();
    // Only the button's own colour changed, and it shows at once.
    expected[row] = QStringLiteral("rgb(255, 0, 0)");
    QCOMPARE(colourTexts(f), expected);
    QCOMPARE(f.schemeSpy->count(), 1);
    QCOMPARE(f.dialogs().calls.size(), 1);
}

void TestAppearanceTabs::colourCancelled()
{
    SettingsFixture f;
    const QStringList before = colourTexts(f);
    const WorkScheme scheme = f.scheme();
    // No colour was queued, which stands for a chooser closed without a choice.
    f.widget<QPushButton>("pushButtonCellColorAtFlash")->click();
    QCOMPARE(colourTexts(f), before);
    QVERIFY(f.scheme() == scheme);
    // Cancelled or not, the tabs are refreshed.
    QCOMPARE(f.schemeSpy->count(), 1);
}

void TestAppearanceTabs::deletionColourHidden()
{
    SettingsFixture f;
    f.window->show();
    // isVisibleTo() asks whether a widget would show along with the window, so the answer does not
    // hang on what the window system has mapped so far.
    for (const char *name : {"groupBoxColorTextInDelelete", "lineEditTextToDelColorInChatWindow",
                             "pushButtonTextToDelColorInChatWindow"})
        QVERIFY2(!f.widget(name)->isVisibleTo(f.window.get()), name);
    // Refilled, it stays hidden, and it is still filled.
    ProgramConfig refill = f.edited();
    // Both ways of refilling the tabs are driven, the signal and the language change, since either
    // could bring the group box back.
    emit f.window->configChanged(refill);
    f.window->updateLanguage();
    QVERIFY(!f.widget("groupBoxColorTextInDelelete")->isVisibleTo(f.window.get()));
    // A hidden field must still follow the configuration; its text is the fixture's colour.
    QCOMPARE(f.text("lineEditTextToDelColorInChatWindow"), QStringLiteral("rgb(31, 32, 33)"));
}

void TestAppearanceTabs::sizes_data()
{
    // A value must differ from the one the fixture loads: QSpinBox::setValue() emits nothing when
    // the value stays the same, and sizes() expects one refresh.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::newRow("cell text") << "spinBoxTextSzInCell" << 44;
    QTest::newRow("quick-input text") << "spinBoxTextSzInCellFast" << 12;
    QTest::newRow("demonstration border") << "spinBoxCellShowBorderWidth" << 8;
    QTest::newRow("cell border") << "spinBoxCellBorderWidth" << 9;
    QTest::newRow("countdown") << "spinBoxHideDialogDelay" << 2;
    QTest::newRow("picture margins") << "spinBoxFlashPictureMargins" << 50;
    QTest::newRow("overlay opacity") << "spinBoxFlashPictureOverlayOpacity" << 90;
}

// Ties a spin box to the scheme field it should edit. An unlisted name gives -1, which equals none
// of the values in sizes_data(). A new box needs an entry here, a row there and a place in the
// list in sizes().
static int sizeField(const WorkScheme &scheme, const QString &box)
{
    const QMap<QString, int> fields = {
        {"spinBoxTextSzInCell", scheme.captionTextSize},
        {"spinBoxTextSzInCellFast", scheme.quickTypingTextSize},
        {"spinBoxCellShowBorderWidth", scheme.shownBorderWidth},
        {"spinBoxCellBorderWidth", scheme.cellBorderWidth},
        {"spinBoxHideDialogDelay", scheme.countdown},
        {"spinBoxFlashPictureMargins", scheme.flashPictureMargins},
        {"spinBoxFlashPictureOverlayOpacity", scheme.flashPictureOpacity},
    };
    return fields.value(box, -1);
}

void TestAppearanceTabs::sizes()
{
    QFETCH(QString, box);
    QFETCH(int, value);
    SettingsFixture f;
    WorkScheme expected = f.scheme();
    f.window->findChild<QSpinBox *>(box)->setValue(value);
    QCOMPARE(sizeField(f.scheme(), box), value);
    // No other field moved.
    WorkScheme now = f.scheme();
    for (const char *other : {"spinBoxTextSzInCell", "spinBoxTextSzInCellFast", "spinBoxCellShowBorderWidth",
                              "spinBoxCellBorderWidth", "spinBoxHideDialogDelay", "spinBoxFlashPictureMargins",
                              "spinBoxFlashPictureOverlayOpacity"}) {
        // QString compares by text here, so the box under test is skipped and the other six must
        // keep their values.
        if (box != other)
            QCOMPARE(sizeField(now, other), sizeField(expected, other));
    }
    QCOMPARE(f.schemeSpy->count(), 1);
}

void TestAppearanceTabs::usePicture()
{
    ProgramConfig config = distinctConfig();
    // This is a copy, so the cleared flag reaches the configuration through
    // replaceCurrentScheme(). That must happen before the fixture is built from it.
    WorkScheme scheme = config.getCurrentScheme();
    scheme.useFlashPicture = 0;
    config.replaceCurrentScheme(scheme);
    SettingsFixture f(config);
    QCheckBox *box = f.widget<QCheckBox>("checkBoxUseFlashPicture");
    QVERIFY(!box->isChecked());
    box->click();
    // The field holds the Qt check state, not a bool: Qt::Checked is 2 and Qt::Unchecked is 0.
    QCOMPARE(f.scheme().useFlashPicture, 2);
    box->click();
    QCOMPARE(f.scheme().useFlashPicture, 0);
    // This one edit refreshes no tab.
    QCOMPARE(f.schemeSpy->count(), 0);
    QCOMPARE(f.configSpy->count(), 0);
}

void TestAppearanceTabs::pictureByName()
{
    SettingsFixture f;
    // A path in another folder shows that the folder is dropped: "/elsewhere/pictures/flower.png"
    // must be stored as "flower.png".
    f.dialogs().fileNames << QStringLiteral("/elsewhere/pictures/flower.png");
    f.widget<QPushButton>("pushButtonStimulPicture")->click();
    // The count is checked first, because first() on an empty list is not allowed.
    QCOMPARE(f.dialogs().calls.filter("information").size(), 1);
    QVERIFY(f.dialogs().calls.filter("information").first().contains(
        "Графический файл должен находиться в одной папке с исполняемым."));
    QCOMPARE(f.text("lineEditStimulPicture"), QStringLiteral("flower.png"));
    QCOMPARE(f.scheme().flashPicturePath, QStringLiteral("flower.png"));

    // No file chosen: nothing changes.
    f.clearSpies();
    f.widget<QPushButton>("pushButtonStimulPicture")->click();
    QCOMPARE(f.scheme().flashPicturePath, QStringLiteral("flower.png"));
    QCOMPARE(f.schemeSpy->count(), 0);
}

QTEST_MAIN(TestAppearanceTabs)
#include "tst_appearancetabs.moc"
