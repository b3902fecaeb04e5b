// The EEG tab: which electrode stands in for a switched-off one, and when the list locks.
#include <QtTest>

#include "electrodechoice.h"

using Enabled = std::array<bool, 8>;
using Replaces = std::array<int, 8>;
Q_DECLARE_METATYPE(Enabled)
Q_DECLARE_METATYPE(Replaces)

class TestEegTab : public QObject
{
    Q_OBJECT
private slots:
    void substitution_data();
    void substitution();
};

// Rows P3, Po7, O1, Pz, Oz, O2, Po8, P4.
static Enabled onlyOff(std::initializer_list<int> off)
{
    Enabled on;
    on.fill(true);
    for (int i : off)
        on[i] = false;
    return on;
}

void TestEegTab::substitution_data()
{
    QTest::addColumn<Enabled>("on");
    QTest::addColumn<Replaces>("replaces");
    QTest::addColumn<bool>("locked");
    QTest::newRow("all on") << onlyOff({}) << Replaces{0, 1, 2, 3, 4, 5, 6, 7} << false;
    QTest::newRow("P3 off: the first enabled below") << onlyOff({0}) << Replaces{1, 1, 2, 3, 4, 5, 6, 7} << false;
    QTest::newRow("Oz and O2 off: both Pz") << onlyOff({4, 5}) << Replaces{0, 1, 2, 3, 3, 3, 6, 7} << false;
    QTest::newRow("P4 off: the nearest above") << onlyOff({7}) << Replaces{0, 1, 2, 3, 4, 5, 6, 6} << false;
    QTest::newRow("five on") << onlyOff({0, 1, 2}) << Replaces{3, 3, 3, 3, 4, 5, 6, 7} << false;
    QTest::newRow("only Pz, Oz, O2, Po8") << onlyOff({0, 1, 2, 7}) << Replaces{3, 3, 3, 3, 4, 5, 6, 6} << true;
    QTest::newRow("three on still locked") << onlyOff({0, 1, 2, 3, 7}) << Replaces{4, 4, 4, 4, 4, 5, 6, 6} << true;
    // Never reachable through the list; the readers index channels by these entries.
    QTest::newRow("none on keeps every own signal") << onlyOff({0, 1, 2, 3, 4, 5, 6, 7})
                                                    << Replaces{0, 1, 2, 3, 4, 5, 6, 7} << true;
}

void TestEegTab::substitution()
{
    QFETCH(Enabled, on);
    QFETCH(Replaces, replaces);
    QFETCH(bool, locked);
    const ElectrodeChoice choice = ElectrodeChoice::fromEnabled(on);
    QCOMPARE(choice.replaces, replaces);
    QCOMPARE(choice.locked(), locked);
    QCOMPARE(choice.enabled, int(std::count(on.begin(), on.end(), true)));
}

QTEST_MAIN(TestEegTab)
#include "tst_eegtab.moc"
