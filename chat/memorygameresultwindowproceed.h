#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

#include "basechatwindowproceed.h"
#include "memoryresultsfile.h"

class ChatProceedHub;
class QStringListModel;

// The memory game's results: a word of praise and the two record tables, by cards turned and by
// time, kept in "attemp_results.memory" and "time_results.memory" of the working directory.
class MemoryGameResultWindowProceed : public BaseChatWindowProceed
{
public:
    explicit MemoryGameResultWindowProceed(ChatProceedHub *hub);
    ~MemoryGameResultWindowProceed() override;

    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void prepareBeforeBlink() override;

    void readResultsFromFile();
    void writeResultsToFile();
    QString secondsToMinAndSecStr(int secs) const;
    QString formListString(int place, const QString &name, const QString &value, bool highlighted) const;
    // The lines of a table of `size` records, ascending, with the current record at position i;
    // line(position, highlighted) gives one line.
    template <typename Line>
    static QStringList tableLines(int size, int i, Line line);

    ChatProceedHub *m_chatHub = nullptr;
    // Where the record files lie; empty for the working directory.
    QString m_workingDir;
    int m_prevMovesPlace;
    int m_prevTimePlace;
    int m_movesPlace;
    int m_timePlace;
    QMap<unsigned int, QString> m_movesRecords;
    QMap<int, QString> m_timeRecords;
    MemoryResultsFile::ReadStatus m_movesReadStatus = MemoryResultsFile::ReadStatus::Missing;
    MemoryResultsFile::ReadStatus m_timeReadStatus = MemoryResultsFile::ReadStatus::Missing;
    QString m_praiseBest;
    QString m_praiseTime;
    QString m_praiseMoves;
    QString m_praiseKeepOn;

private:
    QString recordsDir() const;
    void publish();

    // The game whose result is entered; a showing for the same game enters nothing again.
    int m_enteredGame = -1;
    QString m_praise;
    std::unique_ptr<QStringListModel> m_movesModel;
    std::unique_ptr<QStringListModel> m_timesModel;
};

template <typename Line>
QStringList MemoryGameResultWindowProceed::tableLines(int size, int i, Line line)
{
    static const QString separator = QStringLiteral("<font size=4><b>...</b></font>");
    QStringList out;
    const auto range = [&](int from, int to) {
        for (int p = from; p <= to && p < size; ++p)
            out << line(p, p == i);
    };
    if (size <= 10) {
        range(0, size - 1);
    } else if (i <= 2) {
        range(0, i == 2 ? 3 : 2);
        out << separator;
        range(size - 2, size - 1);
    } else if (i < size - 2) {
        range(0, 1);
        out << separator;
        range(i - 1, i + 1);
        // With the current record third from the end the groups meet: no place is shown twice.
        if (i + 1 < size - 2)
            out << separator;
        range(qMax(i + 2, size - 2), size - 1);
    } else {
        range(0, 1);
        out << separator;
        range(size - 2, size - 1);
    }
    return out;
}
