// The classifier tab: the row text of a tested classifier, its roles and used mark, which row the
// next calibration takes, the context menu that hands a classifier to the chat, and the address and
// port fields.
#include <QMenu>
#include <QValidator>

#include "settingstabsfixture.h"

#include "adminhubfixture.h"

#include "cclassificatorlistwidgetdelegate.h"
#include "classificatorlistitem.h"
#include "classificatorrow.h"
#include "classificatortab.h"

// Checks how classifier results become list rows and how a chosen row travels back to the hub. The
// row and address helpers are called directly, while the list tests push data in through
// UpdateClassificatorsList and UpdateUsedClassificators and then read item roles, flags and the
// current row. One index is shared between the list and the hub's m_selectedClassificatorIndex,
// and the two must agree after a refill. A list has to be filled before a used mark or a context
// menu can be tested, since both act on existing rows.
Q_DECLARE_METATYPE(ClassificatorListItem)
using Items = QVector<ClassificatorListItem>;
Q_DECLARE_METATYPE(Items)

class TestClassificatorTab : public QObject
{
    Q_OBJECT
private slots:
    void rowText_data();
    void rowText();
    void rows();
    void usedMark();
    void selection_data();
    void selection();
    void openedWithNoAnswer();
    void contextMenu_data();
    void contextMenu();
    void addressValidator_data();
    void addressValidator();
    void fields();
};

// Arguments run average, minimum, maximum, then the two calibration scores, with -1 standing for a
// missing value. The default URL has to match the head string in rowText_data, which spells it out
// again.
static ClassificatorListItem item(int average, int minimum, int maximum, int cl0, int cl1,
                                  const QString &url = QStringLiteral("http://127.0.0.1:5/c"))
{
    return classifierItem(QStringLiteral("Main"), url, average, minimum, maximum, cl0, cl1);
}

// n becomes the port, so each number gives a classifier with its own URL, and the same n in two
// lists means the same classifier. No scores are set, so these rows are enabled but uncalibrated.
static ClassificatorListItem reachable(int n) { return item(10 + n, 9, 20, -1, -1, QStringLiteral("http://127.0.0.1:%1/c").arg(n)); }
// An average of -1 is what makes the row disabled; the selection must not land on it.
static ClassificatorListItem silent(int n) { return item(-1, -1, -1, -1, -1, QStringLiteral("http://127.0.0.1:%1/c").arg(n)); }

void TestClassificatorTab::rowText_data()
{
    QTest::addColumn<ClassificatorListItem>("classifier");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<bool>("disabled");
    const QString head = QStringLiteral("Main     (http://127.0.0.1:5/c)     Ping: ");
    QTest::newRow("measured and calibrated, cl0 first")
        << item(12, 9, 20, 60, 30) << head + "12 (min: 9 max: 20)     Calibration: 60/30" << true << false;
    QTest::newRow("no ping answer") << item(-1, -1, -1, -1, -1) << head + "no info" << false << true;
    // A negative average other than -1 is a time limit that was passed: -500 reads as ">500". The
    // minimum and maximum are left out, but the row stays enabled, unlike the -1 row above.
    QTest::newRow("slower than measured") << item(-500, -1, -1, -1, -1) << head + ">500" << false << false;
    QTest::newRow("scores 0 and 0 count") << item(3, 2, 4, 0, 0) << head + "3 (min: 2 max: 4)     Calibration: 0/0"
                                          << true << false;
    // Both scores are needed. With 55 and -1 the text drops the calibration part altogether
    // instead of showing half of it.
    QTest::newRow("one score missing") << item(3, 2, 4, 55, -1) << head + "3 (min: 2 max: 4)" << false << false;
}

void TestClassificatorTab::rowText()
{
    QFETCH(ClassificatorListItem, classifier);
    QFETCH(QString, text);
    QFETCH(bool, calibrated);
    QFETCH(bool, disabled);
    QCOMPARE(ClassificatorRow::text(classifier), text);
    QCOMPARE(ClassificatorRow::calibrated(classifier), calibrated);
    QCOMPARE(ClassificatorRow::disabled(classifier), disabled);
}

void TestClassificatorTab::rows()
{
    SettingsFixture f;
    // The three rows cover a calibrated, a silent and a 0/0 classifier, so a check for "score
    // above 0" would fail on the last one.
    f.window->UpdateClassificatorsList({item(12, 9, 20, 60, 30), silent(2), item(3, 2, 4, 0, 0)}, 0);
    QListWidget *list = f.widget<QListWidget>("lw_AvailableClassificators");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), ClassificatorRow::text(item(12, 9, 20, 60, 30)));
    // Three roles carry the row's state: UserRole the used mark, UserRole + 1 the URL and UserRole
    // + 2 whether it is calibrated.
    QCOMPARE(list->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("http://127.0.0.1:2/c"));
    QCOMPARE(list->item(0)->data(Qt::UserRole + 2).toInt(), 1);
    QCOMPARE(list->item(1)->data(Qt::UserRole + 2).toInt(), 0);
    QCOMPARE(list->item(2)->data(Qt::UserRole + 2).toInt(), 1);
    QVERIFY(list->item(0)->flags() & Qt::ItemIsEnabled);
    QVERIFY(!(list->item(1)->flags() & Qt::ItemIsEnabled));
    QVERIFY(qobject_cast<CClassificatorListWidgetDelegate *>(list->itemDelegate()));
    QCOMPARE(list->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestClassificatorTab::usedMark()
{
    SettingsFixture f;
    const QString url = QStringLiteral("http://127.0.0.1:5/c");
    // The same URL on a calibrated and on an uncalibrated row, and another calibrated one.
    f.window->UpdateClassificatorsList({item(3, 2, 4, 50, 40, url), item(3, 2, 4, -1, -1, url),
                                        item(3, 2, 4, 50, 40, QStringLiteral("http://127.0.0.1:6/c"))}, 0);
    // The mark needs more than the URL. Row 1 has the same URL but no scores and stays at 0; row 2
    // has the same scores but another URL and stays at 0 too.
    f.window->UpdateUsedClassificators(item(3, 2, 4, 50, 40, url));
    QListWidget *list = f.widget<QListWidget>("lw_AvailableClassificators");
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 0);
    // Another used classifier moves the mark.
    f.window->UpdateUsedClassificators(item(3, 2, 4, 50, 40, QStringLiteral("http://127.0.0.1:6/c")));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(list->item(2)->data(Qt::UserRole).toInt(), 1);
}

void TestClassificatorTab::selection_data()
{
    QTest::addColumn<Items>("before");
    QTest::addColumn<int>("current");
    QTest::addColumn<Items>("after");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("selected");
    const Items three{reachable(1), reachable(2), reachable(3)};
    QTest::newRow("negative keeps a row that still exists") << three << 2 << three << -1 << 2;
    // Row 2 does not exist in a list of two, so the choice falls back to row 0, which answered.
    QTest::newRow("negative, row gone: row 0") << three << 2 << Items{reachable(1), reachable(2)} << -1 << 0;
    // The fallback goes to row 0 and no further: row 0 is silent, so nothing is selected although
    // row 1 would be usable.
    QTest::newRow("negative, row gone, row 0 silent: none")
        << three << 2 << Items{silent(1), reachable(2)} << -1 << -1;
    QTest::newRow("empty: none") << three << 1 << Items{} << -1 << -1;
    QTest::newRow("the row asked for") << three << 0 << three << 1 << 1;
    QTest::newRow("asked beyond the list: row 0") << three << 0 << three << 5 << 0;
    // An explicit request for a silent row ends with no selection. It does not fall back to row 0,
    // even though that one answered; compare the request beyond the list above.
    QTest::newRow("asked for a silent row: none") << three << 0 << Items{reachable(1), silent(2)} << 1 << -1;
}

void TestClassificatorTab::selection()
{
    QFETCH(Items, before);
    QFETCH(int, current);
    QFETCH(Items, after);
    QFETCH(int, row);
    QFETCH(int, selected);
    SettingsFixture f;
    QListWidget *list = f.widget<QListWidget>("lw_AvailableClassificators");
    // The first fill must bring the hub to the starting index, otherwise a kept row could not be
    // told from a newly chosen one.
    f.window->UpdateClassificatorsList(before, current);
    QCOMPARE(f.hub->m_selectedClassificatorIndex, current);
    QList<int> seen;
    // Records the hub's index, not the list's row, at every row change. Qt runs slots in the order
    // they were connected, so a handler connected while the window was built has already updated
    // the hub here.
    QObject::connect(list, &QListWidget::currentRowChanged, list,
                     [&] { seen << f.hub->m_selectedClassificatorIndex; });
    f.window->UpdateClassificatorsList(after, row);
    QCOMPARE(list->currentRow(), selected);
    QCOMPARE(f.hub->m_selectedClassificatorIndex, selected);
    // Cleared, the list has no row and the hub no classifier; then the row selected at the end.
    QVERIFY(!seen.isEmpty());
    // The hub has to pass through -1 even when the same row ends up selected, because the old
    // index means nothing while the list is being refilled.
    QCOMPARE(seen.first(), -1);
    QCOMPARE(seen.last(), selected);
}

// The hub's list after a check that no classifier answered first: opening the settings must not
// choose that one for the next calibration.
void TestClassificatorTab::openedWithNoAnswer()
{
    AdminHubFixture f;
    f.windows = std::make_unique<AdminWindowFactory>();
    const ProgramConfig config = LoopbackConfig().make();
    MainWindow *hub = f.start(&config);
    QVERIFY(hub);
    // Row 0 is silent and the index is -1, so any fallback made while the window opens would show
    // up in the checks below.
    hub->m_classificators = {silent(1), reachable(2)};
    hub->m_selectedClassificatorIndex = -1;
    QVERIFY(f.show(AdminHub::SettingsWindowType));
    auto *list = hub->currentWindow()->findChild<QListWidget *>(QStringLiteral("lw_AvailableClassificators"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    // Row 1 did answer, yet it is not picked automatically either; a stored -1 stays until the
    // operator chooses.
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(hub->m_selectedClassificatorIndex, -1);
    // The operator may still choose the one that answered.
    list->setCurrentRow(1);
    QCOMPARE(hub->m_selectedClassificatorIndex, 1);
}

void TestClassificatorTab::contextMenu_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("canBeSaved");
    QTest::addColumn<bool>("menu");
    QTest::newRow("enabled, calibrated, HTTP on") << 0 << true << true;
    QTest::newRow("the hub refuses (HTTP off or not calibrated)") << 0 << false << false;
    QTest::newRow("a silent row") << 1 << true << false;
    QTest::newRow("no current row") << -1 << true << false;
}

void TestClassificatorTab::contextMenu()
{
    QFETCH(int, row);
    QFETCH(bool, canBeSaved);
    QFETCH(bool, menu);
    SettingsFixture f;
    // The second classifier has scores but an average of -1, so the missing menu on row 1 comes
    // from the disabled row and not from a missing calibration.
    const Items classifiers{item(3, 2, 4, 50, 40), item(-1, -1, -1, 50, 40, QStringLiteral("http://127.0.0.1:6/c"))};
    f.window->UpdateClassificatorsList(classifiers, 0);
    QListWidget *list = f.widget<QListWidget>("lw_AvailableClassificators");
    list->setCurrentRow(row);
    QCOMPARE(list->currentRow(), row);
    f.hub->m_canBeSaved = canBeSaved;
    // Drops the calls made while filling the list and setting the row, so the exact comparison at
    // the end sees the menu's calls alone.
    f.hub->clearCalls();
    ClassificatorTab *tab = f.window->findChild<ClassificatorTab *>();
    // The signal is sent by hand with the same point in every case, so the outcome depends on the
    // current row and the hub's answer. The menu is looked up after emit returns, which means it
    // must open without blocking and be a child of the tab.
    emit list->customContextMenuRequested(QPoint(3, 3));
    QMenu *popup = tab->findChild<QMenu *>();
    QCOMPARE(popup != nullptr, menu);
    if (!menu) {
        // Asking the hub for permission is allowed here; what must not happen is a save.
        QVERIFY(f.hub->calls(QStringList{"SaveUsedClassificator"}).isEmpty());
        return;
    }
    QCOMPARE(popup->actions().size(), 1);
    QCOMPARE(popup->actions().first()->text(), QStringLiteral("Использовать при работе в чате"));
    popup->actions().first()->trigger();
    // Permission is asked once, before the menu appears, and the save follows with the same row.
    // Triggering the action does not ask again.
    QCOMPARE(f.hub->calls(), (QStringList{"CanBeSavedByUsedClassificator(0)", "SaveUsedClassificator(0)"}));
    // The hub answers a save with the used mark.
    f.window->UpdateUsedClassificators(classifiers.at(0));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1);
}

void TestClassificatorTab::addressValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // Stored as int because the column type is int; validate's result is cast to match.
    const int ok = QValidator::Acceptable;
    const int partial = QValidator::Intermediate;
    const int refused = QValidator::Invalid;
    QTest::newRow("whole address") << "192.168.1.20" << ok;
    QTest::newRow("limits") << "0.0.0.255" << ok;
    QTest::newRow("leading zeros") << "010.001.000.099" << ok;
    QTest::newRow("while typing") << "127.0." << partial;
    // Empty text has to be Intermediate, or the operator could not clear the field to type a new
    // address.
    QTest::newRow("empty") << "" << partial;
    QTest::newRow("a fourth dot") << "1.2.3.4." << refused;
    QTest::newRow("256 first") << "256.1.1.1" << refused;
    QTest::newRow("256 last") << "1.1.1.256" << refused;
    // The value 255 would be in range, so it is the digit count that refuses this. Leading zeros
    // are accepted up to three digits.
    QTest::newRow("four digits") << "1.1.1.0255" << refused;
    QTest::newRow("letters") << "a.1.1.1" << refused;
}

void TestClassificatorTab::addressValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    // Created without a parent, so the test owns the validator and must delete it.
    std::unique_ptr<QValidator> validator(ClassificatorRow::newAddressValidator(nullptr));
    int position = input.size();
    QCOMPARE(int(validator->validate(input, position)), state);
}

void TestClassificatorTab::fields()
{
    SettingsFixture f;
    // The field's validator refuses key by key; partial text reaches the window.
    QLineEdit *address = f.widget<QLineEdit>("lineEditClassificatorIp");
    address->clear();
    QTest::keyClicks(address, "10.0.0.256");
    // "25" is accepted, then the 6 would make 256 and is dropped, leaving a complete address
    // behind.
    QCOMPARE(address->text(), QStringLiteral("10.0.0.25"));
    QCOMPARE(f.edited().classifierAddress, QStringLiteral("10.0.0.25"));
    // A fourth dot is refused as well, so neither the field nor the edited settings change.
    QTest::keyClicks(address, ".");
    QCOMPARE(f.edited().classifierAddress, QStringLiteral("10.0.0.25"));

    // A port has five digits at most: the fifth of 70000 is refused.
    for (const char *name : {"spinBoxClassifPort", "spinBoxChatPort"}) {
        QSpinBox *port = f.widget<QSpinBox>(name);
        QCOMPARE(port->maximum(), 65535);
        // Selecting the old value lets the first key replace it instead of adding to it.
        port->selectAll();
        QTest::keyClicks(port, "70000");
        QCOMPARE(port->value(), 7000);
    }
    QCOMPARE(f.edited().classifierPort, 7000);
    QCOMPARE(f.edited().clientPort, 7000);

    f.widget<QCheckBox>("checkBoxUseHTTP")->click();
    // The setting holds the check state and not a bool: 2 is Qt::Checked.
    QCOMPARE(f.edited().useHttp, 2);
    QTRY_VERIFY(f.hub->logLines().join(QString()).contains(
        "Переключен режим подключения к классификатору по HTTP, теперь: 2"));
    f.widget<QLineEdit>("lineEditClassificatorParams")->setText("k=1");
    QCOMPARE(f.edited().classifierParameters, QStringLiteral("k=1"));

    // A picked entry is the client address; one not on this machine showed the first entry unstored.
    ProgramConfig config = distinctConfig();
    // This address is reserved for documentation, so the list of the machine's own addresses
    // should not contain it.
    config.clientAddress = QStringLiteral("192.0.2.1");
    SettingsFixture other(config);
    QComboBox *client = other.widget<QComboBox>("comboBoxChatIp");
    QCOMPARE(client->currentIndex(), 0);
    // Showing entry 0 must not count as a choice, or opening the settings would silently replace
    // the configured address.
    QCOMPARE(other.edited().clientAddress, QStringLiteral("192.0.2.1"));
    // Needs a second entry: setting index 0 again would change nothing and send no signal, so on a
    // machine with one entry this part is left out.
    if (client->count() > 1) {
        client->setCurrentIndex(1);
        QCOMPARE(other.edited().clientAddress, client->itemText(1));
    }
}

QTEST_MAIN(TestClassificatorTab)
#include "tst_classificatortab.moc"
