#pragma once

#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVector>

#include "basechatwindowproceed.h"

class ChatProceedHub;

// The memory game's board: cards face down in the scheme's grid, two chosen in turn; a pair leaves
// the board, a wrong pair is shown for the second-card pause and turned back.
class MemoryGameWindowProceed : public BaseChatWindowProceed
{
public:
    // A card face and its second style.
    struct CalibPicture
    {
        QString face;
        QString second;
    };

    explicit MemoryGameWindowProceed(ChatProceedHub *hub);
    ~MemoryGameWindowProceed() override;

    int getCellsToFlashCount() override;
    bool onButtonClick(int id) override;
    void onAfterButtonClick(int id) override;
    void prepareBeforeShow() override;
    void prepareBeforeBlink() override;

    void calculateImagesForButtons();
    static void randomize(QVector<int> &list);
    static void randomizePictures(QVector<CalibPicture> &list);
    void formCalibrationPicture(QVector<CalibPicture> &list);
    void showPictureInButton(int id, bool faceUp);
    void hideButtons(int id1, int id2);

    ChatProceedHub *m_chatHub = nullptr;
    QMap<int, int> m_cardValues;
    QVector<CalibPicture> m_pictures;
    int m_firstValue = -1;
    int m_firstId = -1;
    bool m_facesShown = true;
    int m_pairsLeft = 0;
    // Milliseconds on the hub's monotonic clock when the board was shown.
    qint64 m_startTime = 0;
    int m_moves = 0;

private:
    QVariant callRoot(const char *function, const QVariantList &arguments);
    void allCards(bool faceUp);
    void styleBoard();
};
